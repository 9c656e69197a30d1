#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "platform/desktop/vessa_http_util.h"

namespace farland::VessaDesktop {

enum class StoreType { AppStore, GooglePlay, CafeBazaar, Steam, Facebook, Onetore };

struct VessaSkuItem {
  std::string mItemType;
  std::string mProductID;
  std::string mInAppCode;
  std::string mType;
  std::string mPrice;  // as the player reads it
  int32_t mPriceCent = 0;
  std::string mTitle;
  std::string mDescription;
  std::string mJsonRawData;

  std::string Tostring() const;
};

struct VessaPurchaseItem {
  enum State : int32_t { Registered, Completed };

  std::string mPlayerID;
  std::string mOrderID;
  std::string mProductID;
  std::string mToken;  // none until it is completed
  State mPurchaseState = Registered;
};

// A store's driver. Every step is a request to the billing server; the store's own payment step, between BuyItem and
// BuyResultItem, is the caller's. Nothing here outlives the process: GetRemainTransaction brings it back.
class VessaIAPBase {
 public:
  using DelegateBuyItem = Delegate<std::optional<VessaPurchaseItem>>;
  using DelegateGetSkuList = Delegate<std::vector<VessaSkuItem>>;
  using DelegateGetRemainTransaction = Delegate<std::vector<VessaPurchaseItem>>;

  virtual ~VessaIAPBase() = default;
  virtual StoreType GetStoreType() const = 0;

  void GetSkuList(DelegateGetSkuList callback);
  void BuyItem(const std::string& productKey, DelegateBuyItem callback);
  // Takes over an order that was placed elsewhere.
  virtual void BuyItemWithOrderID(const std::string& productKey, const std::string& orderID, DelegateBuyItem callback);
  virtual void BuyResultItem(const std::string& orderID, bool isCancel, DelegateResult callback) = 0;
  void VerifyItem(const std::string& orderID, DelegateResult callback);
  void ConsumeItem(const std::string& orderID, bool reportToServer, DelegateResult callback);
  void GetRemainTransaction(DelegateGetRemainTransaction callback);
  void StoreLogin(DelegateResult callback) { callback(VessaResult::SUCCESS); }

  // Null when there is none; good until the lists change.
  const VessaPurchaseItem* GetPurchaseItemByOrderID(const std::string& orderID) const;
  const VessaPurchaseItem* GetPurchaseItemByToken(const std::string& token) const;
  const VessaSkuItem* GetSkuItemByProductID(const std::string& productID) const;

 protected:
  // Reads the answer to an order's registration.
  virtual VessaPurchaseItem TakeOrder(const std::string& productKey, const Json& answer);
  void ReportPurchase(const std::string& orderID, const std::string& token, bool isCancel, DelegateResult callback);
  const VessaPurchaseItem& AddPurchaseItem(VessaPurchaseItem item) {
    return mPurchasedItems.emplace_back(std::move(item));
  }

 private:
  std::string StoreNumber() const { return std::to_string(static_cast<int>(GetStoreType())); }
  void ReadSkuList(const Json& answer);
  void ReadTransactions(const Json& answer);
  void UpdatePurchaseItem(VessaPurchaseItem item);
  void RemovePurchaseItem(const std::string& orderID);

  std::vector<VessaPurchaseItem> mPurchasedItems;
  std::vector<VessaSkuItem> mSkuList;
};

class VessaIAPForSteam : public VessaIAPBase {
 public:
  StoreType GetStoreType() const override { return StoreType::Steam; }
  void BuyResultItem(const std::string& orderID, bool isCancel, DelegateResult callback) override {
    ReportPurchase(orderID, "", isCancel, std::move(callback));
  }
};

// Stricter: it knows every order from its start, and sells only what its product list holds.
class VessaIAPForFBGameRoom : public VessaIAPBase {
 public:
  StoreType GetStoreType() const override { return StoreType::Facebook; }
  void BuyItemWithOrderID(const std::string& productKey, const std::string& orderID, DelegateBuyItem callback) override;
  void BuyResultItem(const std::string& orderID, bool isCancel, DelegateResult callback) override;

 private:
  VessaPurchaseItem TakeOrder(const std::string& productKey, const Json& answer) override;
};

}  // namespace farland::VessaDesktop
