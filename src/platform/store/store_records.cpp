#include "platform/store/store_records.h"

#include "platform/phone/device_store.h"
#include "support/crypto.h"
#include "support/json.h"
#include "support/text_format.h"

namespace farland {
namespace {

std::string_view Masked(std::string_view secret) { return secret.empty() ? "" : "***"; }

Json ParseOrNull(std::string_view text) { return ParseJson(text).value_or(Json()); }

std::string TextOf(const Json& object, std::string_view name) { return JsonGet<std::string>(object, name); }

}  // namespace

std::string StoreIAPResult::ToString() const {
  return FormatText(error_message.empty() ? "Code[{0}]" : "Code[{0}], Error[{1}]", code, error_message);
}

std::string SkuItem::ToString() const {
  return FormatText("Title[{0}], ProductID[{1}], InAppCode[{2}], PriceDisplay[{3}], PriceCent[{4}]", title, product_id,
                    in_app_code, price_display, price_cent);
}

StoreIAPResult_SkuList StoreIAPResult_SkuList::Parse(std::string_view reply) {
  const Json object = ParseOrNull(reply);
  if (!object.is_object()) return {{VessaCode::SERVER_ERROR, "The billing service's answer is unreadable."}};
  StoreIAPResult_SkuList result;
  JsonRead(object, "code", result.code);
  for (const Json& sku : JsonMember(object, "sku_list")) {
    result.sku_list.push_back({TextOf(sku, "title"), TextOf(sku, "product_id"), TextOf(sku, "in_app_code"),
                               TextOf(sku, "price_display"), JsonGet<int64_t>(sku, "price_cent")});
  }
  return result;
}

StoreIAPReceipt StoreIAPReceipt::Parse(std::string_view text) {
  const Json object = ParseOrNull(text);
  return {TextOf(object, "Store"), TextOf(object, "TransactionID"), TextOf(object, "Payload")};
}

std::string StoreIAPReceipt::ToString() const {
  return FormatText("Store[{0}], TransactionID[{1}], Payload[{2}]", Store, TransactionID, Masked(Payload));
}

StoreIAPPayload_Google StoreIAPPayload_Google::Parse(std::string_view text) {
  const Json object = ParseOrNull(text);
  return {TextOf(object, "json"), TextOf(object, "signature")};
}

StoreIAPPurchaseData_Google StoreIAPPurchaseData_Google::Parse(std::string_view text) {
  const Json object = ParseOrNull(text);
  return {TextOf(object, "orderId"),       TextOf(object, "packageName"),  TextOf(object, "productId"),
          TextOf(object, "purchaseState"), TextOf(object, "autoRenewing"), TextOf(object, "developerPayload"),
          TextOf(object, "purchaseToken")};
}

std::string StoreIAPPurchaseData_Google::ToString() const {
  return FormatText("orderID[{0}], packageName[{1}], developerPayload[{2}], purchaseToken[{3}]", orderId, packageName,
                    developerPayload, Masked(purchaseToken));
}

ConsumableItem ConsumableItem::Create(const StoreProduct& product, std::string productID, bool receipt) {
  ConsumableItem item{std::move(productID), product.localizedTitle, product.localizedPriceString};
  if (!receipt) return item;
  const auto envelope = StoreIAPReceipt::Parse(product.receipt);
  if (envelope.Store == "iOS") {
    item.receipt = envelope.Payload;
  } else if (envelope.Store == "GooglePlay") {
    const auto purchase = StoreIAPPurchaseData_Google::Parse(StoreIAPPayload_Google::Parse(envelope.Payload).json);
    item.receipt = purchase.purchaseToken;
    item.payload = ToGooglePayload(purchase.developerPayload);
  }
  return item;
}

std::optional<ConsumableItem> ConsumableItem::IsConsumableWithPayload(const StoreProduct& product,
                                                                      std::string product_id) {
  if (product.receipt.empty()) return std::nullopt;
  return Create(product, std::move(product_id), true);
}

std::string ConsumableItem::ToString() const {
  return FormatText("Title[{0}], ProductID[{1}], PriceDisplay[{2}], Payload[{3}], Receipt[{4}]", title, product_id,
                    price_display, payload, Masked(receipt));
}

std::string ToGooglePayload(std::string_view payload) {
  return FromBase64(TextOf(ParseOrNull(payload), "developerPayload")).value_or("");
}

}  // namespace farland
