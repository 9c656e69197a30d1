/*
 * Keeps the bag in step with what the server reports and answers what is held, worn or usable. The
 * Apply overloads turn the different server records into Create or ChangeAmount calls, keyed by
 * ItemSeq. Level, lock and equip changes run through SetField, which writes the shared record and
 * then emits _Changed. Refresh replaces the whole content, with _Loaded false until the new list
 * is in. Queries walk the held items and leave them unchanged.
 */
#include "data/state/item_manager.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"
#include "protocol/messages/storage.h"

namespace farland {
namespace {

// The level must match exactly, so a higher one doesn't do. Locked and worn pieces are never
// offered for use.
bool IsUseable(const ItemInfo& item, int32_t itemIndex, int32_t itemLevel) {
  return item.ItemIndex == itemIndex && item.ItemLevel == itemLevel && item.ItemLock == 0 && !item.IsEquipped();
}

}  // namespace

void ItemManager::OnCreate() {
  // A component that did not become the instance stops here and subscribes to nothing.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  // Subscribed first, so that the bag's own observers already see the new load.
  _Items.Added.Subscribe(this, [this] { OnStockChanged(); });
  _Items.Removed.Subscribe(this, [this] { OnStockChanged(); });
  _Changed.Subscribe(this, [this] { OnStockChanged(); });
}

void ItemManager::Refresh(const std::vector<Shared<ItemInfo>>& listed) {
  // While this is false the store is only partly filled; it turns true again before the weight is
  // calculated once for the whole load.
  _Loaded = false;
  // The list shares its records with the store, so it may hold stacks that have been used up since it arrived.
  std::vector<Shared<ItemInfo>> held = listed;
  // Only entries that take a slot are dropped at zero; the others stay listed with an amount of 0.
  // The erasing is done on a copy, so the caller's list keeps its entries.
  std::erase_if(held, [](const auto& item) { return item->ItemAmount < 1 && TakesSlot(*item); });

  std::unordered_set<int64_t> heldSeqs;
  for (const auto& item : held) heldSeqs.insert(item->ItemSeq);
  // What the new list lacks goes first, before the listed items are created.
  for (const int64_t itemSeq : _Items.Keys()) {
    if (!heldSeqs.contains(itemSeq)) Delete(itemSeq);
  }
  for (const auto& item : held) Create(item);
  _Loaded = true;
  CalculateWeight();
}

int64_t ItemManager::Create(int64_t itemSeq, int32_t itemIndex, int64_t itemAmount, int32_t itemLevel, int32_t itemLock,
                            bool autoEquip, DateTime tradeLimitTime) {
  // A known ItemSeq only has its amount changed, to the new total and not by it; the level, lock,
  // trade limit and autoEquip passed along are ignored then.
  if (_Items.Contains(itemSeq)) return ChangeAmount(itemSeq, itemAmount);

  const auto item = Share(ItemInfo{.ItemSeq = itemSeq,
                                   .ItemIndex = itemIndex,
                                   .ItemAmount = itemAmount,
                                   .ChangeItemAmount = itemAmount,
                                   .ItemLevel = itemLevel,
                                   .ItemLock = itemLock,
                                   .ItemTradeLimitTime = tradeLimitTime});
  Add(item);
  // Emitted after Add, so a follower that equips the item finds it in the store; EquipItem ignores
  // an item that isn't held.
  if (autoEquip) _AutoEquip.Emit(item);
  return itemAmount;
}

int64_t ItemManager::ApplyStack(int64_t itemSeq, int32_t itemIndex, int64_t total, ItemAnswer answer) {
  // An update names a stack by ItemSeq alone and leaves its level and lock untouched. Any other
  // answer creates the stack at level 0, unlocked and offered for auto-equip.
  if (answer == ItemAnswer::Update) return ChangeAmount(itemSeq, total);
  return Create(itemSeq, itemIndex, total, 0, 0, true);
}

int64_t ItemManager::Apply(const UpdateItemInfo& stack, ItemAnswer answer) {
  return ApplyStack(stack.ItemSeq(), stack.ItemIndex(), stack.ItemTotCount(), answer);
}

int64_t ItemManager::Apply(const UpdateItemInfoT& stack, ItemAnswer answer) {
  return ApplyStack(stack.ItemSeq, stack.ItemIndex, stack.ItemTotCount, answer);
}

int64_t ItemManager::Apply(const ServerItemInfo& gained) {
  return Create(gained.ItemSeq(), gained.ItemIndex(), gained.ItemCount(), gained.ItemLevel(), 0, true);
}

int64_t ItemManager::Apply(const ServerItemInfo& bought, DateTime tradeLimit) {
  // A bought item carries its trade limit and, unlike a gained one, isn't offered for auto-equip.
  return Create(bought.ItemSeq(), bought.ItemIndex(), bought.ItemCount(), bought.ItemLevel(), 0, false, tradeLimit);
}

int64_t ItemManager::Apply(const MoveItemInfo& moved, const ItemInfo& stored) {
  // The move tells only the ItemSeq and the total; index, level, lock and trade limit come from
  // the record of the stored item, so they survive the move.
  return Create(moved.ItemSeq(), stored.ItemIndex, moved.ItemTotCount(), stored.ItemLevel, stored.ItemLock, false,
                stored.ItemTradeLimitTime);
}

template <class Field>
void ItemManager::SetField(int64_t itemSeq, Field ItemInfo::*field, Field value) {
  // An unknown ItemSeq changes nothing and emits nothing. The record is shared, so everyone who
  // holds it sees the new value, and it is written before _Changed is emitted so that followers
  // read the new state.
  const Shared<ItemInfo> item = _Items.ValueOr(itemSeq);
  if (!item) return;
  (*item).*field = value;
  _Changed.Emit(item);
}

void ItemManager::EnchantItem(int64_t itemSeq, int32_t level) { SetField(itemSeq, &ItemInfo::ItemLevel, level); }

// The server says nothing of the piece that has to make room, so the store takes it off after the new one is on.
void ItemManager::EquipItem(int64_t itemSeq, TBL::EquipType equipType) {
  // A piece that the bag does not hold moves nothing, the worn one included.
  if (!_Items.Contains(itemSeq)) return;
  // Looked up before the new piece takes the place; afterwards two pieces would stand there and
  // the search could return the new one. For EquipType_Slots_None this is null, so the call simply
  // takes the piece off.
  const Shared<ItemInfo> previous = GetEquippedItem(equipType);
  SetField(itemSeq, &ItemInfo::ItemEquipType, equipType);
  // Equipping a piece where it already sits finds that same piece as the previous one; without the
  // ItemSeq check it would be taken off again.
  if (previous && previous->ItemSeq != itemSeq)
    SetField(previous->ItemSeq, &ItemInfo::ItemEquipType, TBL::EquipType_Slots_None);
}

void ItemManager::LockItem(int64_t itemSeq, int32_t lockType) { SetField(itemSeq, &ItemInfo::ItemLock, lockType); }

void ItemManager::ChangeAmountDelay(int64_t itemSeq, int64_t amount, float delay) {
  // The values are captured by copy and the item is looked up by ItemSeq only when the delay ends,
  // so no record is held in between.
  After(this, delay, [=, this] { ChangeAmount(itemSeq, amount); });
}

void ItemManager::EnchantItemDelay(int64_t itemSeq, int32_t level, float delay) {
  After(this, delay, [=, this] { EnchantItem(itemSeq, level); });
}

int32_t ItemManager::GetItemLv(int64_t itemSeq) const {
  const Shared<ItemInfo> item = GetItem(itemSeq);
  return item ? item->ItemLevel : 0;
}

Shared<ItemInfo> ItemManager::GetItemUseable(int32_t itemIndex, int32_t itemLevel, int64_t itemCount,
                                             const std::vector<Shared<ItemInfo>>& exclusionList) const {
  // One stack must cover the whole itemCount. Exclusions compare ItemSeq, so a caller can pick
  // several different stacks in turn, and null entries in the list are skipped.
  return _Items.First([&](const auto& item) {
    return IsUseable(*item, itemIndex, itemLevel) && item->ItemAmount >= itemCount &&
           std::ranges::none_of(exclusionList,
                                [&](const auto& excluded) { return excluded && excluded->ItemSeq == item->ItemSeq; });
  });
}

// Adds up all usable stacks: stacks of 3 and 4 give 7, although GetItemUseable finds none for a
// count of 5.
int64_t ItemManager::GetItemUseableTotal(int32_t itemIndex, int32_t itemLevel) const {
  int64_t total = 0;
  for (const auto& item : _Items.Values()) {
    if (IsUseable(*item, itemIndex, itemLevel)) total += item->ItemAmount;
  }
  return total;
}

bool ItemManager::IsItemEquipType(TBL::ItemType type) const {
  return nullptr != _Items.First([&](const auto& item) { return item->IsEquipped() && item->ItemType == type; });
}

Shared<ItemInfo> ItemManager::GetEquippedItem(TBL::EquipType place) const {
  // Every unworn item carries this value, so searching for it would return some item from the bag.
  if (place == TBL::EquipType_Slots_None) return nullptr;
  return _Items.First([&](const auto& item) { return item->ItemEquipType == place; });
}

Shared<ItemInfo> ItemManager::GetEquippedItemByIndex(int32_t itemIndex) const {
  // One walk; of several pieces of that index (rings), the one at the first place.
  Shared<ItemInfo> found;
  (void)_Items.First([&](const auto& item) {
    if (item->ItemIndex == itemIndex && item->IsEquipped() && (!found || item->ItemEquipType < found->ItemEquipType)) {
      found = item;
    }
    // Never reports a match, so the walk reaches the last item and the lowest place wins.
    return false;
  });
  return found;
}

bool ItemManager::HasEquipItemTypes(std::span<const TBL::ItemType> types) const {
  // No types, or None alone, means no requirement, and this holds even with every place taken.
  if (types.empty() || (types.size() == 1 && types[0] == TBL::ItemType_None)) return true;
  return std::ranges::any_of(types, [this](TBL::ItemType type) {
    // Beside other types, None asks for an empty place: one free place from Slots_Weapon up to,
    // but not including, EquipType_Max is enough. One fulfilled type satisfies the whole list.
    if (type != TBL::ItemType_None) return IsItemEquipType(type);
    for (int32_t place = static_cast<int32_t>(TBL::EquipType_Slots_Weapon);
         place < static_cast<int32_t>(TBL::EquipType_Max); ++place) {
      if (!GetEquippedItem(TBL::EquipType{place})) return true;
    }
    return false;
  });
}

Observable<int64_t>* ItemManager::CurrencyOf(const ItemInfo& item) {
  switch (item.ItemType) {
    case TBL::ItemType_Cash: return &_Cash;
    case TBL::ItemType_Mileage: return &_Mileage;
    case TBL::ItemType_Pkcoin: return &_PkCoin;
    case TBL::ItemType_StatPoint: return &_StatPoint;
    case TBL::ItemType_StatPointReset: return &_StatResetPoint;
    case TBL::ItemType_ReturnScroll:
      // Only the scroll that the variables table names has this counter; a return scroll of
      // another index gets null. The index types differ in sign, hence cmp_equal.
      return std::cmp_equal(item.ItemIndex, TableManager::Vars()->SleepMode_ReturnScroll) ? &_ReturnScroll : nullptr;
    // Types without a case here are left to the base store to decide.
    default: return ItemStore::CurrencyOf(item);
  }
}

FARLAND_COMPONENT(ItemManager);

}  // namespace farland
