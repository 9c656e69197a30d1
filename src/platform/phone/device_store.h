#pragma once

#include <string>
#include <vector>

#include "engine/rx/subject.h"

namespace farland {

struct StoreProduct {
  std::string id;
  std::string localizedTitle;
  std::string localizedPriceString;
  std::string receipt;  // JSON; empty unless a purchase of it waits to be confirmed
};

enum class PurchaseFailureReason { ProductUnavailable, UserCancelled, DuplicateTransaction, Unknown };

// The phone's shop for consumable products. A purchase is delivered again after every start until it is confirmed.
class DeviceStore {
 public:
  virtual ~DeviceStore() = default;

  // These two answer through the notices below, on a later frame.
  virtual void Start(std::vector<StoreProduct> wanted) = 0;
  virtual void Purchase(const std::string& id, const std::string& payload) = 0;
  virtual void Confirm(const std::string& id) = 0;
  // Null for a product that the store does not know.
  virtual const StoreProduct* Find(const std::string& id) const = 0;

  Subject<bool> Started;
  Subject<StoreProduct> Delivered;
  Subject<StoreProduct, PurchaseFailureReason> Failed;
};

// Sells whatever it is asked for, free of charge, and keeps unconfirmed purchases in the preferences.
class DesktopStore : public DeviceStore, public Lifetime {
 public:
  void Start(std::vector<StoreProduct> wanted) override;
  void Purchase(const std::string& id, const std::string& payload) override;
  void Confirm(const std::string& id) override;
  const StoreProduct* Find(const std::string& id) const override;

 private:
  void _SetReceipt(const std::string& id, const std::string& receipt);

  std::vector<StoreProduct> _Products;
};

}  // namespace farland
