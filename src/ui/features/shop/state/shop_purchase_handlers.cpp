// The answers to a store purchase that reach no request (a purchase finished at the next login, or granted by notice);
// the cash shop's store takes them.

#include "net/dispatch/refusal.h"
#include "net/dispatch/register.h"
#include "protocol/messages/shop.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/framework/global_popup.h"

namespace farland {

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
