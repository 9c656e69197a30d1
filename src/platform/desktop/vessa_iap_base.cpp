#include "platform/desktop/vessa_iap_base.h"

#include "platform/desktop/strict_json.h"
#include "platform/desktop/vessa_config.h"
#include "platform/desktop/vessa_meta_data.h"
#include "platform/desktop/vessa_session.h"

namespace farland::VessaDesktop {
namespace {

using namespace VessaMetaData;

void PostToBilling(std::string_view path, VessaHttpUtil::Parameters parameters, std::function<void(const Json&)> read,
                   DelegateResult callback) {
  parameters.emplace_back("GameToken", VessaSession::GetGameToken());
  VessaSession::Post(VessaConfig::GetBillingAPIServer(path), parameters, std::move(read), std::move(callback));
}

// Reports a copy of `list` as it stands when the answer has been read, or an empty one on failure.
template <class T>
DelegateResult WithList(const std::vector<T>& list, Delegate<std::vector<T>> callback) {
  return [&list, callback](VessaResult result) {
    callback(result, result == VessaResult::SUCCESS ? list : std::vector<T>());
  };
}

template <class T>
const T* FirstWith(const std::vector<T>& list, std::string T::*field, const std::string& value) {
  const auto found = std::ranges::find(list, value, field);
  return found == list.end() ? nullptr : &*found;
}

VessaPurchaseItem Completed(std::string orderID, const Json& record) {
  return {VessaSession::GetPlayerID(), std::move(orderID), RequireText(record, "ProductID"),
          RequireText(record, "PurchaseToken"), VessaPurchaseItem::Completed};
}

}  // namespace

std::string VessaSkuItem::Tostring() const {
  return fmt::format("[VessSkuItem] ID({}), InAppCode({}), Type({}), Price({}), Title({}), Desc({}), RawData({})",
                     mProductID, mInAppCode, mType, mPrice, mTitle, mDescription, mJsonRawData);
}

void VessaIAPBase::GetSkuList(DelegateGetSkuList callback) {
  VessaSession::Post(
      VessaConfig::GetBillingAPIServer(API_IAP_SKU_LIST), {{"StoreType", StoreNumber()}},
      [this](const Json& answer) { ReadSkuList(answer); }, WithList(mSkuList, std::move(callback)));
}

void VessaIAPBase::ReadSkuList(const Json& answer) {
  if (!RequireMember(answer, "SkuList").is_null()) mSkuList.clear();
  for (const Json& record : RequireRecords(answer, "SkuList", "ProductID")) {
    mSkuList.push_back({.mProductID = RequireText(record, "ProductID"),
                        .mInAppCode = RequireText(record, "InAppCode"),
                        .mPrice = RequireText(record, "PriceForDisplay"),
                        .mPriceCent = RequireNumber(record, "PriceCent"),
                        .mTitle = RequireText(record, "Title"),
                        .mDescription = RequireText(record, "Title"),
                        .mJsonRawData = WriteJson(record)});
  }
}

void VessaIAPBase::BuyItem(const std::string& productKey, DelegateBuyItem callback) {
  const auto order = std::make_shared<std::optional<VessaPurchaseItem>>();
  PostToBilling(
      API_IAP_REGISTER,
      {{"StoreType", StoreNumber()}, {"PlayerID", VessaSession::GetPlayerID()}, {"ProductID", productKey}},
      [=, this](const Json& answer) { *order = TakeOrder(productKey, answer); },
      [=](VessaResult result) { callback(result, *order); });
}

VessaPurchaseItem VessaIAPBase::TakeOrder(const std::string& productKey, const Json& answer) {
  return {VessaSession::GetPlayerID(), RequireText(answer, "OrderID"), productKey};
}

void VessaIAPBase::BuyItemWithOrderID(const std::string& productKey, const std::string& orderID,
                                      DelegateBuyItem callback) {
  callback(VessaResult::SUCCESS, AddPurchaseItem({VessaSession::GetPlayerID(), orderID, productKey}));
}

void VessaIAPBase::ReportPurchase(const std::string& orderID, const std::string& token, bool isCancel,
                                  DelegateResult callback) {
  const auto read = [=, this](const Json& answer) {
    if (!isCancel) UpdatePurchaseItem(Completed(orderID, answer));
  };
  PostToBilling(API_IAP_BUY, {{"OrderID", orderID}, {"PurchaseToken", token}, {"IsCancel", isCancel ? "1" : "0"}}, read,
                std::move(callback));
}

void VessaIAPBase::VerifyItem(const std::string& orderID, DelegateResult callback) {
  PostToBilling(API_IAP_VERIFY, {{"OrderID", orderID}}, {}, std::move(callback));
}

void VessaIAPBase::ConsumeItem(const std::string& orderID, bool reportToServer, DelegateResult callback) {
  if (reportToServer) {
    const auto remove = [=, this](const Json&) { RemovePurchaseItem(orderID); };
    return PostToBilling(API_IAP_CONSUME, {{"OrderID", orderID}}, remove, std::move(callback));
  }
  RemovePurchaseItem(orderID);
  callback(VessaResult::SUCCESS);
}

void VessaIAPBase::GetRemainTransaction(DelegateGetRemainTransaction callback) {
  PostToBilling(
      API_IAP_REMAIN_TRANSACTION, {{"StoreType", StoreNumber()}, {"PlayerID", VessaSession::GetPlayerID()}},
      [this](const Json& answer) { ReadTransactions(answer); }, WithList(mPurchasedItems, std::move(callback)));
}

void VessaIAPBase::ReadTransactions(const Json& answer) {
  const std::vector<Json> records = RequireRecords(answer, "Transactions", "OrderID");
  mPurchasedItems.clear();
  for (const Json& record : records) AddPurchaseItem(Completed(RequireText(record, "OrderID"), record));
}

const VessaPurchaseItem* VessaIAPBase::GetPurchaseItemByOrderID(const std::string& orderID) const {
  return FirstWith(mPurchasedItems, &VessaPurchaseItem::mOrderID, orderID);
}

const VessaPurchaseItem* VessaIAPBase::GetPurchaseItemByToken(const std::string& token) const {
  return FirstWith(mPurchasedItems, &VessaPurchaseItem::mToken, token);
}

const VessaSkuItem* VessaIAPBase::GetSkuItemByProductID(const std::string& productID) const {
  return FirstWith(mSkuList, &VessaSkuItem::mProductID, productID);
}

void VessaIAPBase::UpdatePurchaseItem(VessaPurchaseItem item) {
  const auto pending = std::ranges::find(mPurchasedItems, item.mOrderID, &VessaPurchaseItem::mOrderID);
  (pending == mPurchasedItems.end() ? mPurchasedItems.emplace_back() : *pending) = std::move(item);
}

void VessaIAPBase::RemovePurchaseItem(const std::string& orderID) {
  std::erase_if(mPurchasedItems, [&](const VessaPurchaseItem& item) { return item.mOrderID == orderID; });
}

VessaPurchaseItem VessaIAPForFBGameRoom::TakeOrder(const std::string& productKey, const Json& answer) {
  RequireMember(answer, "InAppCode");
  return AddPurchaseItem(VessaIAPBase::TakeOrder(productKey, answer));
}

void VessaIAPForFBGameRoom::BuyItemWithOrderID(const std::string& productKey, const std::string& orderID,
                                               DelegateBuyItem callback) {
  if (!GetSkuItemByProductID(productKey)) return callback(VessaResult::IAP_NOT_EXIST_ITEM, {});
  VessaIAPBase::BuyItemWithOrderID(productKey, orderID, std::move(callback));
}

void VessaIAPForFBGameRoom::BuyResultItem(const std::string& orderID, bool isCancel, DelegateResult callback) {
  const VessaPurchaseItem* order = GetPurchaseItemByOrderID(orderID);
  if (!order) return callback(VessaResult::IAP_NOT_EXIST_PURCHASE);
  ReportPurchase(orderID, order->mToken, isCancel, std::move(callback));
}

}  // namespace farland::VessaDesktop
