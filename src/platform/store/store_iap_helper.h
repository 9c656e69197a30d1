#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "platform/phone/device_store.h"
#include "platform/store/store_records.h"

namespace farland {

// The only road to paid purchases. A purchase stays unconfirmed in the device's store, and so comes back at every
// start, until the game server has credited it and ConsumeItem is called.
// Every callback may be empty, may be answered at once, and is dropped with its owner.
class StoreIAPHelper : public SingletonClass<StoreIAPHelper> {
 public:
  using CreateCallback = std::function<void(const StoreIAPResult&)>;
  using CodeCallback = std::function<void(VessaCode)>;
  using BuyCallback = std::function<void(VessaCode, const ConsumableItem&)>;
  template <class T>
  using ListCallback = std::function<void(VessaCode, const std::vector<T>&)>;

  // Made on first use.
  static Ref<StoreIAPHelper> Instance() { return MakeInstance(); }

  // Fetches the products from the billing service at `address` and starts the store with them. Once that has been
  // done it only answers SUCCESS.
  static void CreateIAP(Owner owner, std::string address, StoreType storeType, CreateCallback callback);
  static std::string GetSkuPrice(const std::string& product_id, const std::string& table_price);

  StoreType Store() const { return m_eStoreType; }
  // Whether the shop is open.
  void StatusIAP(Owner owner, CodeCallback callback);
  // One at a time.
  void BuyItem(Owner owner, const std::string& product_id, const std::string& payload, BuyCallback callback);

  // These three answer at once.
  void ConsumeItem(const std::string& product_id, const CodeCallback& callback = {});
  // The unconfirmed purchases of every character; each item's payload names its buyer.
  void GetConsumableItems(const ListCallback<ConsumableItem>& callback) const;
  void GetSkuList(const ListCallback<SkuItem>& callback) const;

  // The code itself when no product has it.
  std::string GetProductID(const std::string& in_app_code) const;
  bool IsValidInAppCode(const std::string& in_app_code) const;

 protected:
  void OnCreate() override;

 private:
  struct Purchase {
    std::string InAppCode;
    BuyCallback Callback;
  };

  Routine SetUp(CreateCallback callback);
  RoutineOf<StoreIAPResult_SkuList> Post(std::string path);
  RoutineOf<bool> InitializeStoreIAP();
  void RemovePendingList(const std::string& in_app_code);

  const SkuItem* _FindSku(std::string SkuItem::*field, const std::string& value) const;
  Routine _AskStatus(CodeCallback callback);
  VessaCode _Consume(const std::string& product_id);
  void _OnDelivered(const StoreProduct& product);
  void _OnFailed(const StoreProduct& product, PurchaseFailureReason reason);
  void _AnswerBuyer(const StoreProduct& product, VessaCode code, bool withReceipt);

  DeviceStore* storeController = nullptr;  // null until the store is ready
  std::vector<StoreProduct> pendingList;
  bool m_created = false;
  bool m_storeIAPNotInitialized = false;
  std::string m_address;
  StoreType m_eStoreType = StoreType::AppStore;
  std::vector<SkuItem> m_skuList;
  std::optional<Purchase> _Purchase;
};

}  // namespace farland
