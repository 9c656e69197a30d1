// The answers to a store purchase's process request that reach no callback, and the reward notice.

#include "net/dispatch/refusal.h"
#include "net/dispatch/register.h"
#include "protocol/messages/shop.h"
#include "ui/features/cash_shop/cash_shop_manager.h"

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

FARLAND_EMPTY_HANDLER(STC_PREPARE_INAPP_ITEM_CANCEL_ACK);
FARLAND_EMPTY_HANDLER(STC_PREPARE_INAPP_ITEM_CANCEL_NAK);

}  // namespace farland
