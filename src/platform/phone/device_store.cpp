#include "platform/phone/device_store.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/rx/timers.h"
#include "foundation/safe_player_prefs.h"
#include "support/crypto.h"
#include "support/json.h"

namespace farland {
namespace {

std::string ReceiptKey(const std::string& id) { return "DesktopStore." + id; }

// In the form of the phone's own store: JSON texts, one inside the other.
std::string MakeReceipt(const std::string& id, const std::string& payload) {
  const std::string order = "DESK." + ToHex(SecureRandomBytes(8));
  const Json purchase{{"orderId", order},
                      {"packageName", Device::Facts().AppIdentifier},
                      {"productId", id},
                      {"purchaseState", 0},
                      {"developerPayload", WriteJson({{"developerPayload", ToBase64(payload)}})},
                      {"purchaseToken", ToHex(SecureRandomBytes(24))}};
  return WriteJson({{"Store", "GooglePlay"},
                    {"TransactionID", order},
                    {"Payload", WriteJson({{"json", WriteJson(purchase)}, {"signature", ""}})}});
}

}  // namespace

void DesktopStore::Start(std::vector<StoreProduct> wanted) {
  _Products = std::move(wanted);
  for (StoreProduct& product : _Products) product.receipt = SafePlayerPrefs::GetString(ReceiptKey(product.id), "");
  const auto report = [this, products = _Products] {
    Started.Emit(true);
    for (const StoreProduct& product : products) {
      if (!product.receipt.empty()) Delivered.Emit(product);
    }
  };
  After(this, 0, report, TimeKind::Unscaled);
}

void DesktopStore::Purchase(const std::string& id, const std::string& payload) {
  const auto sell = [=, this] {
    const StoreProduct* product = Find(id);
    if (!product) return Failed.Emit({.id = id}, PurchaseFailureReason::ProductUnavailable);
    if (!product->receipt.empty())
      return Failed.Emit(StoreProduct(*product), PurchaseFailureReason::DuplicateTransaction);
    _SetReceipt(id, MakeReceipt(id, payload));
    Delivered.Emit(StoreProduct(*product));
  };
  After(this, 0, sell, TimeKind::Unscaled);
}

void DesktopStore::Confirm(const std::string& id) { _SetReceipt(id, ""); }

const StoreProduct* DesktopStore::Find(const std::string& id) const {
  const auto found = std::ranges::find(_Products, id, &StoreProduct::id);
  return found == _Products.end() ? nullptr : &*found;
}

void DesktopStore::_SetReceipt(const std::string& id, const std::string& receipt) {
  const auto found = std::ranges::find(_Products, id, &StoreProduct::id);
  if (found == _Products.end()) return;
  found->receipt = receipt;
  SafePlayerPrefs::SetString(ReceiptKey(id), receipt);
  SafePlayerPrefs::Save();
}

}  // namespace farland
