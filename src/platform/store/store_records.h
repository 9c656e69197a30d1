#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web_api/vessa_code.h"

// The ToString forms are for logs, so they mask whatever proves a purchase.
namespace farland {

struct StoreProduct;

// As the billing service and the game server number them.
FARLAND_ENUM(StoreType, int8_t, GooglePlay = 1, AppStore = 2, Onetore = 8);

struct StoreIAPResult {
  VessaCode code = VessaCode::SUCCESS;
  std::string error_message;  // set only when the billing service gave no usable answer

  std::string ToString() const;
};

struct SkuItem {
  std::string title;
  std::string product_id;   // the game's code
  std::string in_app_code;  // the store's code
  std::string price_display;
  int64_t price_cent = 0;

  std::string ToString() const;
};

struct StoreIAPResult_SkuList : StoreIAPResult {
  std::vector<SkuItem> sku_list;

  static StoreIAPResult_SkuList Parse(std::string_view reply);
};

// A member that cannot be read stays empty, in this and in the next two.
struct StoreIAPReceipt {
  std::string Store;
  std::string TransactionID;
  std::string Payload;

  static StoreIAPReceipt Parse(std::string_view text);
  std::string ToString() const;
};

struct StoreIAPPayload_Google {
  std::string json;
  std::string signature;

  static StoreIAPPayload_Google Parse(std::string_view text);
};

struct StoreIAPPurchaseData_Google {
  std::string orderId;
  std::string packageName;
  std::string productId;
  std::string purchaseState;
  std::string autoRenewing;
  std::string developerPayload;
  std::string purchaseToken;

  static StoreIAPPurchaseData_Google Parse(std::string_view text);
  std::string ToString() const;
};

// A purchase as the cash shop sees it.
struct ConsumableItem {
  std::string product_id;
  std::string title;
  std::string price_display;
  std::string payload;  // what the buyer gave: the character's name
  std::string receipt;  // for the game server to check

  static ConsumableItem Create(std::string productID) { return {.product_id = std::move(productID)}; }
  static ConsumableItem Create(const StoreProduct& product, std::string productID, bool receipt);
  // Nothing when the product has no receipt.
  static std::optional<ConsumableItem> IsConsumableWithPayload(const StoreProduct& product, std::string product_id);
  std::string ToString() const;
};

// Unwraps the buyer's payload from a purchase's "developerPayload"; empty when that fails.
std::string ToGooglePayload(std::string_view payload);

}  // namespace farland
