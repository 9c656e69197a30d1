// Purchase limits and unlocked products, as the server announces them, and the answers to a store purchase that reach
// no request (a purchase finished at the next login, or granted by notice); the cash shop's store takes those.

#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/refusal.h"
#include "net/dispatch/register.h"
#include "net/dispatch/skipped.h"
#include "protocol/messages/shop.h"
#include "ui/features/cash_shop/cash_shop_manager.h"
#include "ui/features/shop/shop_manager.h"
#include "ui/framework/global_popup.h"

namespace farland {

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

FARLAND_HANDLER(STC_PROCESS_INAPP_ITEM_ACK, packet) {
  CashShopManager::Instance()->OnProcessAck(packet.ProductID(), packet.CashShopIndex());
}

FARLAND_HANDLER(STC_PROCESS_INAPP_ITEM_NAK, packet) {
  ShowRefusal(packet.Code());
  CashShopManager::Instance()->OnProcessNak(packet.ProductID(), packet.BillingErrorCode());
}

FARLAND_HANDLER(STC_PROCESS_INAPP_ITEM_REWARD_NTF, packet) {
  CashShopManager::Instance()->OnProcessReward(packet.ProductID(), packet.CashShopIndex(), packet.Popup() == 1);
}

// A prepared purchase was called off; only the spinner was waiting for it.
FARLAND_HANDLER(STC_PREPARE_INAPP_ITEM_CANCEL_ACK, packet) {
  if (const auto popup = GlobalPopup::Instance()) popup->OnServerProgress(false);
}

FARLAND_HANDLER(STC_PREPARE_INAPP_ITEM_CANCEL_NAK, packet) {
  if (const auto popup = GlobalPopup::Instance()) popup->OnServerProgress(false);
}

}  // namespace farland
