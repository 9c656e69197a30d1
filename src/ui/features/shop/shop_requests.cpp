// Buying from and selling to a merchant. Limits and buy-back records change only through the server's notices.

#include "data/state/item_manager.h"
#include "net/client/request.h"
#include "protocol/messages/shop.h"
#include "rules/char_log_records.h"
#include "ui/features/shop/shop_manager.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr const char* kTradeSound = "sfx_shop_zen";

}  // namespace

// The purchase is answered as a plain buy is.
void ShopManager::ReqNpcBuyItem(std::vector<BuyShopInfoT> products, int32_t entityId, int32_t npcIndex, Owner owner,
                                std::function<void()> shown) {
  CTS_NPC_BUY_ITEM_REQT request{.EntityID = entityId};
  for (BuyShopInfoT& product : products) request.ShopList.emplace_back(std::move(product));
  Request(this, request)
      .OnAck([npcIndex, owner = std::move(owner), shown = std::move(shown)](const STC_BUY_ITEM_ACK& ack) {
        SoundManager::PlayUISound(kTradeSound, kTradeSound);
        char_buy_item::send(npcIndex);
        ItemManager& items = *ItemManager::Instance();
        items.ApplyAll(ack.ItemList(), ItemAnswer::Gain);
        items.ApplyAll(ack.DelItemList(), ItemAnswer::Update);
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

}  // namespace farland
