// Purchase limits, unlocked products and the end of a store purchase, as the server announces them.

#include <string>

#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/refusal.h"
#include "net/dispatch/register.h"
#include "net/dispatch/skipped.h"
#include "platform/store/store_iap_helper.h"
#include "protocol/messages/shop.h"
#include "ui/features/shop/shop_manager.h"
#include "ui/framework/global_popup.h"

namespace farland {
namespace {

void ConsumeStorePurchase(const std::string& productId) {
  if (const auto store = StoreIAPHelper::Instance()) store->ConsumeItem(productId);
}

// Names the goods when the product is known, and takes the spinner down in any case.
void ShowGranted(int32_t cashShopIndex) {
  const auto popup = GlobalPopup::Instance();
  if (!popup) return;
  if (const auto row = TableManager::GetShop(cashShopIndex))
    popup->OnYesPopup(ToLocales("CashShop_Text_18", ToLocales(row->ItemName)));
  popup->OnServerProgress(false);
}

void HideServerProgress() {
  if (const auto popup = GlobalPopup::Instance()) popup->OnServerProgress(false);
}

}  // namespace

// An entry already unlocked stays as it was.
FARLAND_HANDLER(STC_SHOP_HIDE_OPEN_BUY_ADD_NTF, packet) {
  for (const auto& entry : packet.ShopHideOpenBuyList()) {
    const auto row = TableManager::GetShop(entry.ShopIndex());
    ShopManager::Instance()->AddHideInfo(Share(
        ShopHideInfo{.ShopIndex = entry.ShopIndex(), .ResetType = row ? row->ResetTimeType : TBL::ResetTimeType{}}));
  }
}

// A product that the table lacks is passed over alone; the entries after it still count.
FARLAND_HANDLER(STC_SHOP_BUY_LIMIT_USE_NTF, packet) {
  for (const auto& entry : packet.ShopBuyLimitList()) {
    const auto row = KnownRow(TableManager::GetShop, "limited product", entry.ShopIndex());
    if (!row) continue;
    ShopManager::Instance()->AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = entry.ShopIndex(),
                                                              .buyAmount = entry.BuyCount(),
                                                              .charSeq = entry.CharSeq(),
                                                              .ResetType = row->ResetTimeType}));
  }
}

FARLAND_HANDLER(STC_SHOP_BUY_LIMIT_RESET_NTF, packet) {
  ShopManager::Instance()->ResetLimit(static_cast<TBL::ResetTimeType>(packet.ResetType()), packet.AllDelete());
}

// The server has credited a store purchase: the store may forget it.
FARLAND_HANDLER(STC_PROCESS_INAPP_ITEM_ACK, packet) {
  // TODO(cash_shop): call CashShopUI::EnableCashStoreNewFlag when the window exists.
  ConsumeStorePurchase(packet.ProductID());
  ShowGranted(packet.CashShopIndex());
  // TODO(cash_shop): call CashShopUI::OnClick_BuyCancel when the window exists.
}

FARLAND_HANDLER(STC_PROCESS_INAPP_ITEM_REWARD_NTF, packet) {
  ConsumeStorePurchase(packet.ProductID());
  if (packet.Popup() == 1) ShowGranted(packet.CashShopIndex());
  // TODO(cash_shop): call CashShopUI::OnClick_BuyCancel when the window exists.
}

// Billing code 502 is a purchase the store must forget all the same; any other stays pending there.
FARLAND_HANDLER(STC_PROCESS_INAPP_ITEM_NAK, packet) {
  if (packet.BillingErrorCode() == 502) ConsumeStorePurchase(packet.ProductID());
  ShowRefusal(packet.Code());
  if (const auto popup = GlobalPopup::Instance()) popup->OnYesPopup(ToLocales("CashShop_Text_20"));
  HideServerProgress();
}

FARLAND_HANDLER(STC_PREPARE_INAPP_ITEM_CANCEL_ACK, packet) { HideServerProgress(); }
FARLAND_HANDLER(STC_PREPARE_INAPP_ITEM_CANCEL_NAK, packet) { HideServerProgress(); }

}  // namespace farland
