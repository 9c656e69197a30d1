// The warehouse: its list, moving stacks in and out, room and order. Each answer changes both stores even when the
// window that asked has closed.

#include <algorithm>

#include "data/state/item_manager.h"
#include "data/state/storage_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "net/client/request.h"
#include "net/dispatch/skipped.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/storage.h"
#include "rules/char_log_records.h"
#include "rules/server_clock.h"
#include "ui/features/shop/state/noticed_refusal.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/popup_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr const char* kStorageSound = "sfx_storage";

// Pairs the two lists of a move's answer by position, handing each moved stack to `take` with the record it left, as
// `source` finds that by its sequence. False, and logged, when a pair does not hold up: unequal lengths, or a stack not
// known; the warehouse is then to be listed afresh.
template <class Left, class Moved, class Source, class Take>
bool PairByPosition(const Left& left, const Moved& moved, Source source, Take take) {
  bool whole = left.size() == moved.size();
  for (int i = 0; i < moved.size(); ++i) {
    const auto from = i < left.size() ? source(left[i].ItemSeq()) : nullptr;
    if (!from) {
      whole = false;
      continue;
    }
    take(moved[i], *from);
  }
  if (!whole) {
    LogSkipped("unpaired warehouse move, listing again; stacks", std::max<int64_t>(moved.size(), left.size()));
  }
  return whole;
}

DateTime TradeLimitOf(int32_t itemIndex, int64_t unixSeconds) {
  DateTime limit = Helpers::GetNowLocaleTimeByAddSecond(unixSeconds);
  if (const auto row = TableManager::GetItem(itemIndex); row && row->TradeCheatPeriod != 0)
    limit = limit.AddSeconds(row->TradeCheatPeriod);
  return limit;
}

}  // namespace

// The pane hears StorageListed between the emptying and the filling, so that the fill lands in fresh slots.
void ShopManager::ReqStorageList() {
  Request(this, CTS_ACCOUNT_STORE_ITEM_LIST_REQT{})
      .OnAck([this](const STC_ACCOUNT_STORE_ITEM_LIST_NTF& list) {
        std::vector<const DBLoadItemInfo*> entries;
        for (const auto& entry : list.AccountStoreItemList()) entries.push_back(&entry);
        std::ranges::stable_sort(entries, {}, [](const DBLoadItemInfo* entry) { return entry->ItemSlot(); });
        StorageManager& store = *StorageManager::Instance();
        store.ResetManager();
        SetStorageExpansion(list.AccountStoreTotalExpansionSlotNum());
        StorageListed.Emit();
        for (const DBLoadItemInfo* entry : entries) {
          store.Create(entry->ItemSeq(), entry->ItemIndex(), entry->ItemCount(), entry->ItemLevel(), entry->ItemLock(),
                       TradeLimitOf(entry->ItemIndex(), entry->ItemTsTerm()));
        }
      })
      .IgnoreNak();
}

void ShopManager::ReqStorageExpand(int64_t paymentSeq, Owner owner, std::function<void(int32_t)> shown) {
  Request(this, CTS_INVEN_SLOT_EXPANSION_REQT{.InvenType = INVEN_TYPE::ACCOUNT_STORE, .NeedItemSeq = paymentSeq})
      .OnAck([this, owner = std::move(owner), shown = std::move(shown)](const STC_INVEN_SLOT_EXPANSION_ACK& ack) {
        _StorageMaxSlot.Set(_StorageMaxSlot.Get() + ack.ExpansionSlotNum());
        if (const auto paid = ack.UseItem()) {
          ItemManager::Instance()->Apply(*paid, ItemAnswer::Gain);
          char_change_inventory::send(char_change_inventory::Reason::from_extend_inven, paid->ItemSeq(),
                                      paid->ItemIndex(), paid->ItemAddCount());
        }
        if (owner) shown(ack.ExpansionSlotNum());
      })
      .OnNak([](ErrorCode code) { ShowRefusal(code); });
}

void ShopManager::ReqStorageSort(Owner owner, std::function<void()> shown) {
  Request(this, CTS_INVEN_ITEM_SORT_REQT{.InvenType = INVEN_TYPE::ACCOUNT_STORE})
      .OnAck([owner = std::move(owner), shown = std::move(shown)](const STC_INVEN_ITEM_SORT_ACK&) {
        if (owner) shown();
      })
      .OnNak([](ErrorCode code) { ShowRefusal(code); });
}

// The two lists of the answer are paired by position. A pair that does not hold up (unequal lengths, a stack the bag
// does not know) is passed over, and the warehouse is listed afresh instead of taking an item of index 0.
void ShopManager::ReqSaveItem(std::vector<MoveItemReqInfoT> items, int32_t npcIndex, Owner owner,
                              std::function<void()> shown) {
  CTS_ITEM_MOVE_INVEN_TO_ACCOUNTSTORE_REQT request;
  for (MoveItemReqInfoT& item : items) request.MoveItemInfo.emplace_back(std::move(item));
  Request(this, request)
      .OnAck([this, npcIndex, owner = std::move(owner),
              shown = std::move(shown)](const STC_ITEM_MOVE_INVEN_TO_ACCOUNTSTORE_ACK& ack) {
        SoundManager::PlayUISound(kStorageSound, kStorageSound);
        char_sell_item::send(npcIndex);
        ItemManager& bag = *ItemManager::Instance();
        const auto left = ack.MoveItemInfoInvenDelete();
        const auto stored = ack.MoveItemInfoAccountStoreAdd();
        const bool whole = PairByPosition(
            left, stored, [&bag](int64_t seq) { return bag.GetItem(seq); },
            [](const auto& moved, const auto& source) {
              StorageManager::Instance()->Create(moved.ItemSeq(), source.ItemIndex, moved.ItemTotCount(),
                                                 source.ItemLevel, source.ItemLock, source.ItemTradeLimitTime);
            });
        for (const auto& entry : left) bag.ChangeAmount(entry.ItemSeq(), entry.ItemTotCount());
        if (!whole) ReqStorageList();
        if (owner) shown();
      })
      .OnNak([](ErrorCode code) { ShowNoticedRefusal(code); });
}

void ShopManager::ReqLoadItem(std::vector<MoveItemReqInfoT> items, int32_t npcIndex, Owner owner,
                              std::function<void()> shown) {
  CTS_ITEM_MOVE_ACCOUNTSTORE_TO_INVEN_REQT request;
  for (MoveItemReqInfoT& item : items) request.MoveItemInfo.emplace_back(std::move(item));
  Request(this, request)
      .OnAck([this, npcIndex, owner = std::move(owner),
              shown = std::move(shown)](const STC_ITEM_MOVE_ACCOUNTSTORE_TO_INVEN_ACK& ack) {
        SoundManager::PlayUISound(kStorageSound, kStorageSound);
        char_sell_item::send(npcIndex);
        StorageManager& store = *StorageManager::Instance();
        ItemManager& bag = *ItemManager::Instance();
        const auto left = ack.MoveItemInfoAccountStoreDelete();
        const auto taken = ack.MoveItemInfoInvenAdd();
        const auto zen = static_cast<int32_t>(TableManager::Vars()->SellItem_RewardZenId);
        bool movedZen = false;
        const bool whole = PairByPosition(
            left, taken, [&store](int64_t seq) { return store.GetItem(seq); },
            [&](const auto& moved, const auto& source) {
              movedZen = movedZen || source.ItemIndex == zen;
              bag.Apply(moved, source);
            });
        if (const auto fee = ack.UpdateItem(); fee && !movedZen) bag.Apply(*fee, ItemAnswer::Gain);
        for (const auto& entry : left) store.ChangeAmount(entry.ItemSeq(), entry.ItemTotCount());
        if (!whole) ReqStorageList();
        if (owner) shown();
      })
      .OnNak([](ErrorCode code) { ShowNoticedRefusal(code); });
}

}  // namespace farland
