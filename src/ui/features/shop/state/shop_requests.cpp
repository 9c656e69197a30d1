// Buying from and selling to a merchant. Limits and buy-back records change only through the server's notices.

#include "data/state/item_manager.h"
#include "net/client/request.h"
#include "protocol/messages/shop.h"
#include "protocol/messages/targeting.h"
#include "rules/char_log_records.h"
#include "support/enum_names.h"
#include "ui/features/shop/state/noticed_refusal.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/popup_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr const char* kTradeSound = "sfx_shop_zen";

}  // namespace

// The purchase is answered as a plain buy is.
void ShopManager::ReqNpcBuyItem(std::vector<BuyShopInfoT> products, int32_t entityId, int32_t npcIndex, Owner owner,
                                std::function<void()> shown) {
  // Each row is moved out of `products`, which is this function's own copy, so the caller's list
  // is not affected.
  CTS_NPC_BUY_ITEM_REQT request{.EntityID = entityId};
  for (BuyShopInfoT& product : products) request.ShopList.emplace_back(std::move(product));
  Request(this, request)
      .OnAck([npcIndex, owner = std::move(owner), shown = std::move(shown)](const STC_BUY_ITEM_ACK& ack) {
        SoundManager::PlayUISound(kTradeSound, kTradeSound);
        char_buy_item::send(npcIndex);
        ItemManager& items = *ItemManager::Instance();
        items.ApplyAll(ack.ItemList(), ItemAnswer::Gain);
        items.ApplyAll(ack.DelItemList(), ItemAnswer::Update);
        // The bag has already changed by now; `owner` guards only the window's callback, so a
        // purchase still counts when the window has gone.
        if (owner) shown();
      });
}

// What was sold leaves before the money arrives.
void ShopManager::ReqSellItem(std::vector<SellItemInfoT> items, int32_t npcIndex, Owner owner,
                              std::function<void()> shown) {
  CTS_SELL_ITEM_REQT request;
  for (SellItemInfoT& item : items) request.ItemList.emplace_back(std::move(item));
  Request(this, request)
      .OnAck([npcIndex, owner = std::move(owner), shown = std::move(shown)](const STC_SELL_ITEM_ACK& ack) {
        SoundManager::PlayUISound(kTradeSound, kTradeSound);
        char_sell_item::send(npcIndex);
        ItemManager& bag = *ItemManager::Instance();
        bag.ApplyAll(ack.DelItemList(), ItemAnswer::Update);
        bag.ApplyAll(ack.ItemList(), ItemAnswer::Gain);
        if (owner) shown();
      });
}

void ShopManager::ReqAutoBuyChange(const std::vector<std::pair<int32_t, int32_t>>& counts) {
  CTS_SHOP_AUTO_CHANGE_REQT request;
  // Taken before the loop below changes the list, since a refusal rebuilds the list from it.
  const auto before = _AutoBuy.Entries();
  for (const auto& [itemIndex, count] : counts) {
    request.ChangeInfo.emplace_back(
        ShopAutoInfoT{.AutoType = ShopAutoType::AutoBuy, .ItemIndex = itemIndex, .ItemCount = count});
    // An index below 1 is sent but not recorded here: the pairs (0, 5) and (12, 20) both go out,
    // and only 12 is added to the local list.
    if (itemIndex >= 1) AddAutoInfo(itemIndex, count);
  }
  // The list already shows the new counts, so an acceptance has nothing left to do. A refusal
  // empties the list first, because setting the old counts alone would leave items that this
  // request had added.
  Request(this, request).OnAck([] {}).OnNak([this, before](ErrorCode code) {
    _AutoBuy.Clear();
    for (const auto& [itemIndex, count] : before) _AutoBuy.Set(itemIndex, count);
    ShowNoticedRefusal(code);
  });
}

void ShopManager::ReqAutoSellChange(const std::vector<std::pair<int32_t, int32_t>>& values) {
  std::vector<std::pair<int32_t, AutoSetInfo>> before;
  // The entries are held through pointers, so their values are copied out before the list is
  // cleared; the refusal handler builds new entries from these copies.
  for (const auto& [itemIndex, entry] : _AutoSell.Entries()) before.emplace_back(itemIndex, *entry);
  ClearAutoSell();
  for (const auto& [itemIndex, value] : values) AddAutoSellInfo(itemIndex, value, true);
  if (GetAutoSellSaveCount() < 1) return;
  CTS_SHOP_AUTO_CHANGE_REQT request;
  // Built from the list, not from `values`, so only entries marked Save go out, with the count
  // that the list holds.
  for (const auto& [itemIndex, entry] : _AutoSell.Entries()) {
    if (entry->Save)
      request.ChangeInfo.emplace_back(
          ShopAutoInfoT{.AutoType = ShopAutoType::AutoSell, .ItemIndex = itemIndex, .ItemCount = entry->ItemCount});
  }
  Request(this, request).OnAck([] {}).OnNak([this, before](ErrorCode code) {
    ClearAutoSell();
    for (const auto& [itemIndex, entry] : before) _AutoSell.Add(itemIndex, Share(entry));
    ShowNoticedRefusal(code);
  });
}

void ShopManager::ReqAutoDismantleChange(const std::vector<int32_t>& switches) {
  ClearAutoDecompose();
  CTS_SHOP_AUTO_CHANGE_REQT request;
  // The position in `switches` is itself the key: {1, 0, 1} is sent as (0, 1), (1, 0), (2, 1).
  // Switches that are off are sent too. `std::cmp_less` compares the signed key with the unsigned
  // size without converting either.
  for (int32_t key = 0; std::cmp_less(key, switches.size()); ++key) {
    AddAutoDecomposeInfo(key, switches[key], true);
    request.ChangeInfo.push_back(
        ShopAutoInfoT{.AutoType = ShopAutoType::AutoDismantle, .ItemIndex = key, .ItemCount = switches[key]});
  }
  Request(this, std::move(request)).OnAck([] {}).OnNak([](ErrorCode code) {
    PopupController::Instance()->OnYesWindow(true, RefusalText(code));
    ShowRefusal(code);
  });
}

}  // namespace farland
