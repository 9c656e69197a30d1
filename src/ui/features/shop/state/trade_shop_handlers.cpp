// The market's notice: one of the player's listings has sold, whether the market window is open or not.

#include "net/dispatch/register.h"
#include "protocol/messages/trade_shop.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {

FARLAND_HANDLER(STC_TRADE_SHOP_ITEM_SELL_NTF, packet) { ShopManager::Instance()->PlusSellEndCount(); }

}  // namespace farland
