// The collection book: items registered into slots, completion, and the one reward of each collection.

#include <map>

#include "data/tables/groups/collection_table.h"
#include "data/tables/row_item_entries.h"
#include "protocol/messages/collection.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {
namespace {

// Progress of one character. A collection is in running while its slots fill, with one count per
// slot, and moves to complete when the last one is full; registration keeps it from being in both.
struct CollectionBook {
  std::map<int32_t, std::array<int16_t, 4>> running;
  std::map<int32_t, bool> complete;  // Whether the reward is taken.
};

ItemCollectionRunInfoT Describe(int32_t index, const std::array<int16_t, 4>& counts) {
  return {.CollectionIndex = index, .Count1 = counts[0], .Count2 = counts[1], .Count3 = counts[2], .Count4 = counts[3]};
}

}  // namespace

SANDBOX_HOOK(Login, world, character) {
  // Both messages are sent even when their lists are empty.
  const CollectionBook& book = character.Get<CollectionBook>();
  STC_ITEM_COLLECTION_RUN_NTFT running;
  for (const auto& [index, counts] : book.running) running.InfoList.push_back(Describe(index, counts));
  character.Send(running);
  STC_ITEM_COLLECTION_COM_NTFT complete;
  for (const auto& [index, reward] : book.complete) {
    complete.InfoList.push_back(ItemCollectionComInfoT{.CollectionIndex = index, .Reward = reward});
  }
  character.Send(complete);
}

SANDBOX_HANDLER(CTS_ITEM_COLLECTION_REGISTE_REQ, call, request) {
  Character& character = call.Player();
  CollectionBook& book = character.Get<CollectionBook>();
  const int32_t index = request.ItemCollectionIndex();
  const auto row = call.world.Table<TBL::FLM_Collection::RootObject>().CollectionItem.Find(index);
  // The client counts slots from 1, so 1 to 4 become 0 to 3, and an order of 0 becomes -1 and is
  // refused.
  const int slot = request.RegisteItemOrder() - 1;
  Require(row && slot >= 0 && slot < 4 && IsCollectionSlotUsed(*row, slot) && !book.complete.contains(index),
          ErrorCode::State_Error);
  const Item item = character.inventory.At(request.RegisteItemSeq());
  Require(item.ItemLock == 0 && item.EquipType == 0, ErrorCode::eFailure_Item_NotUsable);
  const auto& entries = CollectionSlotEntries(*row, slot);
  // A slot may accept several items, but the first entry alone sets the amount. If that entry
  // cannot be parsed the need is 0, and no count of 1 or more passes the check below.
  const int64_t need = ParseItemEntry(entries.front()) ? ParseItemEntry(entries.front())->Count : 0;
  // Index and level must both match one entry exactly; a higher level does not stand in for a
  // lower one.
  const bool fits = std::ranges::any_of(entries, [&](const std::string& text) {
    const auto entry = ParseItemEntry(text);
    return entry && std::cmp_equal(entry->Index, item.ItemIndex) && entry->Level == item.ItemLevel;
  });
  // A collection not yet begun starts with four zero counts.
  std::array<int16_t, 4>& counts = book.running[index];
  const int64_t count = request.RegisteItemCount();
  // With 10 needed and 7 registered, 3 more pass and 4 are refused. Nothing is taken from the bag
  // before this check.
  Require(fits && count >= 1 && counts[slot] + count <= need && count <= item.ItemCount, ErrorCode::State_Error);

  STC_ITEM_COLLECTION_REGISTE_ACKT answer{.DelItem = character.inventory.Take(item.ItemSeq, count)};
  counts[slot] = static_cast<int16_t>(counts[slot] + count);
  // Slots the row does not use cannot hold up completion.
  bool done = true;
  for (int each = 0; each < 4; ++each) {
    const auto entry =
        IsCollectionSlotUsed(*row, each) ? ParseItemEntry(CollectionSlotEntries(*row, each).front()) : std::nullopt;
    if (entry && counts[each] < entry->Count) done = false;
  }
  // Has to come before the erase below, since counts refers into the running map and would dangle
  // afterwards.
  answer.UpdateItemCollectionInfo = Describe(index, counts);
  answer.ItemCollectionColplete = done;
  if (done) {
    book.running.erase(index);
    book.complete[index] = false;
  }
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_ITEM_COLLECTION_COMPLETE_REQ, call, request) {
  Character& character = call.Player();
  CollectionBook& book = character.Get<CollectionBook>();
  const int32_t index = request.ItemCollectionIndex();
  const auto row = call.world.Table<TBL::FLM_Collection::RootObject>().CollectionItem.Find(index);
  const auto taken = book.complete.find(index);
  // The collection must be complete and its reward still untaken, so a repeated request fails once
  // the flag is set.
  Require(row && taken != book.complete.end() && !taken->second, ErrorCode::State_Error);
  taken->second = true;
  call.Reply(STC_ITEM_COLLECTION_COMPLETE_ACKT{
      .ItemCollectionIndex = index,
      .AddItem = character.inventory.Add(call.world, static_cast<int32_t>(row->ClearReward))});
}

}  // namespace farland::sandbox
