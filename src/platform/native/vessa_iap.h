#pragma once

#include <string>
#include <vector>

#include "foundation/vessa_config_setting.h"
#include "platform/native/vessa_bridge.h"

namespace farland {

struct VessaSkuCode {
  std::string Key;
  std::string Code;
};

struct VessaPurchaseItem {
  std::string mPlayerID;
  std::string mOrderID;
  std::string mPackageName;
  std::string mProductID;
  int64_t mPurchaseTime = 0;
  int32_t mPurchaseState = 0;
  std::string mToken;
  std::string mOriginalJson;  // the store's own record, the token included
  std::string mSignature;

  // For logs, so the token is masked.
  std::string ToString() const;
};

struct VessaSkuItem {
  std::string mItemType;
  std::string mProductID;
  std::string mInAppCode;
  std::string mType;
  std::string mPriceForDisplay;
  int32_t mPriceCent = 0;
  std::string mTitle;
  std::string mDescription;
  std::string mJsonRawData;

  std::string ToString() const;
  bool operator==(const VessaSkuItem&) const = default;
};

// Purchases through the native SDK. The game's own go through StoreIAPHelper.
class VessaIAP {
 public:
  using DelegateSkuList = DelegateOf<std::vector<VessaSkuItem>>;

  // Null before CreateIAP.
  static VessaIAP* GetInstance();
  // Once that has succeeded it answers at once.
  static void CreateIAP(VessaStoreType eStoreType, const std::string& szPublicKey, DelegateResult callback);
  static void StatusIAP(DelegateResult callback);
  static void StoreLogin(DelegateResult callback);

  static void BuyItem(const std::string& szProductID, DelegateOf<VessaPurchaseItem> callback);
  static void BuyItemWithOrderID(const std::string& szProductID, const std::string& szOrderID,
                                 DelegateOf<VessaPurchaseItem> callback);
  static void BuyItemResult(const std::string& szOrderID, bool isCancel, DelegateResult callback);
  static void ConsumeItem(const std::string& szOrderID, bool reportToServer, DelegateResult callback);
  static void VerifyItem(const std::string& szOrderID, DelegateOf<VessaPurchaseItem> callback);
  static void VerifyItem(const VessaPurchaseItem& kItem, DelegateOf<VessaPurchaseItem> callback) {
    VerifyItem(kItem.mOrderID, callback);
  }
  static void GetRemainTransaction(DelegateOf<std::vector<VessaPurchaseItem>> callback);

  static void SetSkulList(const std::vector<VessaSkuCode>& codes, DelegateSkuList callback);
  // Once a list has been fetched it answers at once.
  static void GetSkuList(DelegateSkuList callback);
  static std::string GetSkuPriceByProductID(const std::string& szProductID, const std::string& fallbackPrice);
  // In cents; 0 when it is not known.
  static int32_t GetSkuPriceDigitByProductID(const std::string& szProductID);

  static void Initialized();
  void SetSkulItemList(std::vector<VessaSkuItem> kList);

 private:
  static DelegateSkuList _KeepingSkus(DelegateSkuList callback);
  static const VessaSkuItem* _FindSku(const std::string& productID);

  bool _Created = false;
  std::vector<VessaSkuItem> mSkuList;
  bool mDidInitialized = false;
  bool mDidGetSkuList = false;
};

}  // namespace farland
