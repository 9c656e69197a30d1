/*
 * Keeps item records by sequence and derives from them the number of used slots and the currency
 * values. A new record passes through SettingItem, which fills its type from the item table,
 * counts its slot and starts a watch if it is a currency. Later changes are written into the same
 * shared record and announced through `_Changed`. Currency values do not move with those changes:
 * SampleCurrencies has to run regularly to publish them.
 */
#include "data/state/item_store.h"

#include <utility>

#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"

namespace farland {

void ItemStore::Create(Shared<ItemInfo> itemInfo) {
  const Shared<ItemInfo> stored = _Items.ValueOr(itemInfo->ItemSeq);
  if (!stored) return Add(std::move(itemInfo));

  // Copied into the stored record instead of replacing it, so that everyone who holds the shared
  // pointer, the currency watches included, sees the new values.
  stored->ItemIndex = itemInfo->ItemIndex;
  stored->ItemAmount = itemInfo->ItemAmount;
  stored->ItemLevel = itemInfo->ItemLevel;
  stored->ItemLock = itemInfo->ItemLock;
  stored->ItemEquipType = itemInfo->ItemEquipType;
  NoteChange(*stored, stored->ItemAmount);
  _Changed.Emit(stored);
}

int64_t ItemStore::ChangeAmount(int64_t itemSeq, int64_t amount) {
  const Shared<ItemInfo> item = _Items.ValueOr(itemSeq);
  if (!item) return 0;

  // std::exchange stores the new total and hands back the old one: from 10 to 7 the change is -3.
  const int64_t change = amount - std::exchange(item->ItemAmount, amount);
  NoteChange(*item, change);
  // Observers are told while an emptied record is still in the store, so they can look it up with
  // its amount of 0. Items without a slot, such as currencies, stay in the store at 0.
  _Changed.Emit(item);
  // An observer may have removed it already.
  if (amount < 1 && TakesSlot(*item) && _Items.Remove(itemSeq)) _ItemCount.Set(_ItemCount.Get() - 1);
  return change;
}

Shared<ItemInfo> ItemStore::GetItem(int64_t itemSeq) const { return itemSeq < 0 ? nullptr : _Items.ValueOr(itemSeq); }

Shared<ItemInfo> ItemStore::GetItem(TBL::ItemType itemType) const {
  return _Items.First([&](const auto& item) { return item->ItemType == itemType; });
}

Shared<ItemInfo> ItemStore::GetItemByIndex(int32_t itemIndex) const {
  return _Items.First([&](const auto& item) { return item->ItemIndex == itemIndex; });
}

int64_t ItemStore::GetItemCountByIndex(int32_t itemIndex) const {
  const Shared<ItemInfo> item = GetItemByIndex(itemIndex);
  return item ? item->ItemAmount : 0;
}

// One stack must hold the whole count: stacks of 3 and 4 do not satisfy a count of 5. Without
// `includeLock` locked stacks are passed over.
bool ItemStore::HasItem(uint32_t itemIndex, int32_t count, bool includeLock) const {
  return nullptr != _Items.First([&](const auto& item) {
    return std::cmp_equal(item->ItemIndex, itemIndex) && item->ItemAmount >= count &&
           (includeLock || item->ItemLock < 1);
  });
}

bool ItemStore::TakesSlot(const ItemInfo& item) {
  const auto row = TableManager::GetItem(item.ItemIndex);
  return row && row->IsViewInventory;
}

Observable<int64_t>* ItemStore::CurrencyOf(const ItemInfo& item) {
  return item.ItemType == TBL::ItemType_Zen ? &_Zen : nullptr;
}

void ItemStore::Add(Shared<ItemInfo> item) {
  // Must come before the map gets the record, so that whoever finds it there sees its type and the
  // slot count already set.
  SettingItem(item);
  _Items.Add(item->ItemSeq, item);
}

void ItemStore::SettingItem(const Shared<ItemInfo>& item) {
  if (const auto row = TableManager::GetItem(item->ItemIndex)) {
    item->ItemType = row->ItemType;
    if (row->IsViewInventory) _ItemCount.Set(_ItemCount.Get() + 1);
  }
  // Needs the type set above, since CurrencyOf may choose by it. The empty last amount makes the
  // first sample publish even an amount of 0.
  if (Observable<int64_t>* value = CurrencyOf(*item)) _Watches.push_back({item, value, std::nullopt});
}

void ItemStore::SampleCurrencies() {
  // By position: an observer may add or remove watches.
  for (size_t i = 0; i < _Watches.size(); ++i) {
    CurrencyWatch& watch = _Watches[i];
    const int64_t amount = watch.item->ItemAmount;
    // The last amount is stored before observers run, and `watch` must not be used after Set: an
    // observer that adds a watch may make the vector move its elements.
    if (std::exchange(watch.lastAmount, amount) != amount) watch.value->Set(amount);
  }
  // A stack that has left the store is watched until its last amount has been shown.
  std::erase_if(_Watches, [this](const CurrencyWatch& watch) {
    // Compares the record itself, not just its sequence, so the watch of an old record also ends
    // when another one has taken its sequence.
    return watch.lastAmount == watch.item->ItemAmount && _Items.ValueOr(watch.item->ItemSeq) != watch.item;
  });
}

void ItemStore::RemoveAll() {
  // Dropped with the records, or the next sample could publish the amount of an item that is gone.
  _Watches.clear();
  _Items.Clear();
  _ItemCount.Set(0);
  _Zen.Set(0);
}

}  // namespace farland
