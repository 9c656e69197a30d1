#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/state/item_info.h"
#include "engine/rx/observable.h"
#include "engine/rx/observable_map.h"

namespace farland {

// What the inventory and the warehouse have in common: shared item records by sequence. Amounts given are always new
// totals, never differences. Observers are told inside the changing call and may call back into the store.
class ItemStore {
 public:
  using Dictionary = ObservableMap<int64_t, Shared<ItemInfo>>;

  const Dictionary& ItemInfoDictionary() const { return _Items; }
  // A stored record was changed in place.
  const Subject<Shared<ItemInfo>>& ItemSubject() const { return _Changed; }
  // How many records take a slot. Currencies and other hidden items take none.
  const Observable<int32_t>& ItemCount() const { return _ItemCount; }
  // Like every currency, it follows its item once a frame.
  const Observable<int64_t>& Zen() const { return _Zen; }

  // Keeps `itemInfo` itself, or refreshes from it the record already stored under its sequence.
  void Create(Shared<ItemInfo> itemInfo);
  // Returns the difference; 0 for an unknown item. An emptied slot item leaves the store.
  int64_t ChangeAmount(int64_t itemSeq, int64_t amount);

  Shared<ItemInfo> GetItem(int64_t itemSeq) const;
  // These give the first match in the dictionary's order.
  Shared<ItemInfo> GetItem(TBL::ItemType itemType) const;
  Shared<ItemInfo> GetItemByIndex(int32_t itemIndex) const;
  // These two look at one stack; they do not add stacks up.
  int64_t GetItemCountByIndex(int32_t itemIndex) const;
  bool HasItem(uint32_t itemIndex, int32_t count, bool includeLock) const;

 protected:
  ~ItemStore() = default;

  static bool TakesSlot(const ItemInfo& item);

  // The value that mirrors this item's amount, if any.
  virtual Observable<int64_t>* CurrencyOf(const ItemInfo& item);
  virtual void NoteChange(ItemInfo& /*item*/, int64_t /*change*/) {}

  void Add(Shared<ItemInfo> item);
  void SampleCurrencies();
  void RemoveAll();

  Dictionary _Items;
  Subject<Shared<ItemInfo>> _Changed;

 private:
  struct CurrencyWatch {
    Shared<ItemInfo> item;
    Observable<int64_t>* value;
    std::optional<int64_t> lastAmount;
  };

  void SettingItem(const Shared<ItemInfo>& item);

  Observable<int32_t> _ItemCount;
  Observable<int64_t> _Zen;
  std::vector<CurrencyWatch> _Watches;
};

}  // namespace farland
