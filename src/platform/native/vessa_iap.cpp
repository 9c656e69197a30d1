#include "platform/native/vessa_iap.h"

#include <algorithm>

#include "support/strings.h"

namespace farland {
namespace {

VessaPurchaseItem ReadPurchase(VessaParamParser& answer) {
  return {.mPlayerID = answer.GetStringValue(),
          .mOrderID = answer.GetStringValue(),
          .mPackageName = answer.GetStringValue(),
          .mProductID = answer.GetStringValue(),
          .mPurchaseTime = answer.GetInt64Value(),
          .mPurchaseState = answer.GetIntValue(),
          .mToken = answer.GetStringValue(),
          .mOriginalJson = answer.GetStringValue(),
          .mSignature = answer.GetStringValue()};
}

// The SDK's two SKU answers differ in where the title stands.
template <bool kTitleBeforePrice>
VessaSkuItem ReadSku(VessaParamParser& answer) {
  VessaSkuItem sku{.mItemType = answer.GetStringValue(),
                   .mProductID = answer.GetStringValue(),
                   .mInAppCode = answer.GetStringValue(),
                   .mType = answer.GetStringValue()};
  if (kTitleBeforePrice) sku.mTitle = answer.GetStringValue();
  sku.mPriceForDisplay = answer.GetStringValue();
  sku.mPriceCent = answer.GetIntValue();
  if (!kTitleBeforePrice) sku.mTitle = answer.GetStringValue();
  sku.mDescription = answer.GetStringValue();
  sku.mJsonRawData = answer.GetStringValue();
  return sku;
}

}  // namespace

std::string VessaPurchaseItem::ToString() const {
  return "VessaPurchaseItem{ Original : " + (mToken.empty() ? mOriginalJson : Replace(mOriginalJson, mToken, "***"));
}

std::string VessaSkuItem::ToString() const {
  return fmt::format(
      "[VessSkuItem] ProductID({}), InAppCode({}), Type({}), Price({}), Title({}), Desc({}), RawData({})", mProductID,
      mInAppCode, mType, mPriceForDisplay, mTitle, mDescription, mJsonRawData);
}

VessaIAP* VessaIAP::GetInstance() {
  VessaIAP& iap = EngineLocal<VessaIAP>();
  return iap._Created ? &iap : nullptr;
}

void VessaIAP::CreateIAP(VessaStoreType eStoreType, const std::string& szPublicKey, DelegateResult callback) {
  VessaIAP& iap = EngineLocal<VessaIAP>();
  iap._Created = true;
  const DelegateResult onCreated = [callback](VessaResult result) {
    if (result == VessaResult::SUCCESS) Initialized();
    if (callback) callback(result);
  };
  if (iap.mDidInitialized) return onCreated(VessaResult::SUCCESS);
  VessaBridge::Ask("vessa_iap_createIAP", "vessa_iap_createIAP_callback", ResultOnly, callback ? onCreated : nullptr,
                   eStoreType, szPublicKey);
}

void VessaIAP::Initialized() {
  if (VessaIAP* iap = GetInstance()) iap->mDidInitialized = true;
}

void VessaIAP::StatusIAP(DelegateResult callback) {
  VessaBridge::Ask("vessa_iap_status", "vessa_iap_status_callback", ResultOnly, callback,
                   VessaConfigSetting::Instance().IAPStore);
}

void VessaIAP::StoreLogin(DelegateResult callback) {
  VessaBridge::Ask("vessa_iap_store_login", "vessa_iap_store_login_callback", ResultOnly, callback);
}

void VessaIAP::BuyItem(const std::string& szProductID, DelegateOf<VessaPurchaseItem> callback) {
  VessaBridge::Ask("vessa_iap_buy_item", "vessa_iap_buy_item_callback", SuccessAnd(ReadPurchase), callback,
                   szProductID);
}

void VessaIAP::BuyItemWithOrderID(const std::string& szProductID, const std::string& szOrderID,
                                  DelegateOf<VessaPurchaseItem> callback) {
  VessaBridge::Ask("vessa_iap_buy_item_with_orderid", "vessa_iap_buy_item_callback", SuccessAnd(ReadPurchase), callback,
                   szProductID, szOrderID);
}

void VessaIAP::BuyItemResult(const std::string& szOrderID, bool isCancel, DelegateResult callback) {
  VessaBridge::Ask("vessa_iap_buy_item_result", "vessa_iap_buy_result_item_callback", ResultOnly, callback, szOrderID,
                   isCancel);
}

void VessaIAP::ConsumeItem(const std::string& szOrderID, bool reportToServer, DelegateResult callback) {
  VessaBridge::Ask("vessa_iap_consume_item", "vessa_iap_consume_item_callback", ResultOnly, callback, szOrderID,
                   reportToServer);
}

void VessaIAP::VerifyItem(const std::string& szOrderID, DelegateOf<VessaPurchaseItem> callback) {
  VessaBridge::Ask("vessa_iap_verify_item", "vessa_iap_verify_item_callback", ResultAnd(ReadPurchase), callback,
                   szOrderID);
}

void VessaIAP::GetRemainTransaction(DelegateOf<std::vector<VessaPurchaseItem>> callback) {
  VessaBridge::Ask("vessa_iap_get_remain_transaction", "vessa_iap_get_remain_transaction_callback",
                   SuccessAnd(ListOf(ReadPurchase)), callback);
}

void VessaIAP::SetSkulList(const std::vector<VessaSkuCode>& codes, DelegateSkuList callback) {
  std::vector<std::string> pairs;
  for (const auto& [key, code] : codes) pairs.push_back(key + "$" + code);
  VessaBridge::Ask("vessa_iap_set_sku_list", "vessa_iap_set_sku_list_callback", SuccessAnd(ListOf(ReadSku<true>)),
                   _KeepingSkus(callback), Join(pairs, ","));
}

void VessaIAP::GetSkuList(DelegateSkuList callback) {
  const VessaIAP* iap = GetInstance();
  if (!iap || !iap->mDidGetSkuList) {
    VessaBridge::Ask("vessa_iap_get_sku_list", "vessa_iap_get_sku_list_callback", SuccessAnd(ListOf(ReadSku<false>)),
                     _KeepingSkus(callback));
  } else if (callback) {
    callback(VessaResult::SUCCESS, iap->mSkuList);
  }
}

VessaIAP::DelegateSkuList VessaIAP::_KeepingSkus(DelegateSkuList callback) {
  if (!callback) return nullptr;
  return [callback](VessaResult result, const std::vector<VessaSkuItem>& skus) {
    if (!GetInstance()) return;
    if (result == VessaResult::SUCCESS) GetInstance()->SetSkulItemList(skus);
    callback(result, skus);
  };
}

void VessaIAP::SetSkulItemList(std::vector<VessaSkuItem> kList) {
  mSkuList = std::move(kList);
  mDidGetSkuList = true;
}

const VessaSkuItem* VessaIAP::_FindSku(const std::string& productID) {
  const std::vector<VessaSkuItem>& skus = EngineLocal<VessaIAP>().mSkuList;
  const auto found = std::ranges::find(skus, productID, &VessaSkuItem::mProductID);
  return found == skus.end() ? nullptr : &*found;
}

std::string VessaIAP::GetSkuPriceByProductID(const std::string& szProductID, const std::string& fallbackPrice) {
  const VessaSkuItem* sku = _FindSku(szProductID);
  return sku ? sku->mPriceForDisplay : fallbackPrice;
}

int32_t VessaIAP::GetSkuPriceDigitByProductID(const std::string& szProductID) {
  const VessaSkuItem* sku = _FindSku(szProductID);
  return sku ? sku->mPriceCent : 0;
}

}  // namespace farland
