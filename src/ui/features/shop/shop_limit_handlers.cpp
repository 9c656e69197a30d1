// Purchase limits and unlocked products, as the server announces them. The store purchases' answers stand beside the
// cash shop's store.

#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/register.h"
#include "net/dispatch/skipped.h"
#include "protocol/messages/shop.h"
#include "ui/features/shop/shop_manager.h"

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

}  // namespace farland
