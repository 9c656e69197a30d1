// The shop lists that follow a login, and the notices that keep them. They add and update, and never remove.

#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/register.h"
#include "net/dispatch/skipped.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/shop.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

// A product that the table lacks is passed over alone; the entries after it still count.
template <class Entries>
void AddLimits(const Entries& entries) {
  for (const auto& entry : entries) {
    const auto row = KnownRow(TableManager::GetShop, "product", entry.ShopIndex());
    if (!row) continue;
    ShopManager::Instance()->AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = entry.ShopIndex(),
                                                              .buyAmount = entry.BuyCount(),
                                                              .charSeq = entry.CharSeq(),
                                                              .ResetType = row->ResetTimeType}));
  }
}

template <class Entries>
void AddUnlocked(const Entries& entries) {
  for (const auto& entry : entries) {
    const auto row = TableManager::GetShop(entry.ShopIndex());
    ShopManager::Instance()->AddHideInfo(Share(
        ShopHideInfo{.ShopIndex = entry.ShopIndex(), .ResetType = row ? row->ResetTimeType : TBL::ResetTimeType{}}));
  }
}

}  // namespace

FARLAND_HANDLER(STC_SHOP_AUTO_LIST_NTF, packet) {
  ShopManager& shops = *ShopManager::Instance();
  for (const auto& entry : packet.InfoList()) {
    const auto count = static_cast<int32_t>(entry.ItemCount());
    switch (entry.AutoType()) {
      case ShopAutoType::AutoBuy: shops.AddAutoInfo(entry.ItemIndex(), count); break;
      case ShopAutoType::AutoSell: shops.AddAutoSellInfo(entry.ItemIndex(), count, false); break;
      case ShopAutoType::AutoDismantle: shops.AddAutoDecomposeInfo(entry.ItemIndex(), count, false); break;
      default: break;
    }
  }
}

FARLAND_HANDLER(STC_SHOP_BUY_LIMIT_LIST_NTF, packet) {
  ShopManager& shops = *ShopManager::Instance();
  AddLimits(packet.ShopBuyLimitList());
  if (const auto hot = packet.CashShopViewHot(); hot.size() > 1) shops.AddBestProduct(hot[0], hot[1]);
  for (const int32_t index : packet.CashShopViewMonth()) shops.AddMontlyProduct(index);
}

FARLAND_HANDLER(STC_SHOP_HIDE_OPEN_BUY_LIST_NTF, packet) { AddUnlocked(packet.ShopHideOpenBuyList()); }

// After a purchase: a limited product's new count, and the product that the purchase unlocked. An entry already
// unlocked stays as it was.
FARLAND_HANDLER(STC_SHOP_BUY_LIMIT_USE_NTF, packet) { AddLimits(packet.ShopBuyLimitList()); }
FARLAND_HANDLER(STC_SHOP_HIDE_OPEN_BUY_ADD_NTF, packet) { AddUnlocked(packet.ShopHideOpenBuyList()); }

FARLAND_HANDLER(STC_SHOP_BUY_LIMIT_RESET_NTF, packet) {
  ShopManager::Instance()->ResetLimit(static_cast<TBL::ResetTimeType>(packet.ResetType()), packet.AllDelete());
}

FARLAND_HANDLER(STC_REBUY_ITEM_LIST_NTF, packet) {
  const auto sold = packet.ReBuyInfoList();
  for (int i = sold.size() - 1; i >= 0; --i) {
    const auto item = sold[i].ReBuyItem();
    if (!item) {
      LogSkipped("buy-back entry", sold[i].Seq());
      continue;
    }
    ShopManager::Instance()->AddRebuyInfo(Share(ShopRebuyInfo{.ShopSeq = sold[i].Seq(),
                                                              .ItemIndex = item->ItemIndex(),
                                                              .ItemLevel = item->ItemLevel(),
                                                              .ItemCount = item->ItemCount()}));
  }
}

// The "new" marks of the trade shop's tabs.
FARLAND_HANDLER(STC_TRADE_SHOP_COUNT_NTF, packet) {
  ShopManager& shops = *ShopManager::Instance();
  shops.NewSellingCount.Set(packet.NewSellingCount());
  shops.NewBuyEndCount.Set(packet.NewBuyEndCount());
  shops.NewSellEndCount.Set(packet.NewSellEndCount());
}

FARLAND_EMPTY_HANDLER(STC_SHOP_FREE_BUY_LIST_NTF);
// These matter only to the request that they answer.
FARLAND_EMPTY_HANDLER(STC_ACCOUNT_STORE_ITEM_LIST_NTF);
FARLAND_EMPTY_HANDLER(STC_ACCOUNT_STORE_ITEM_LIST_NAK);
FARLAND_EMPTY_HANDLER(STC_SHOP_INFO_LIST_NAK);
FARLAND_EMPTY_HANDLER(STC_REBUY_ITEM_LIST_NAK);

}  // namespace farland
