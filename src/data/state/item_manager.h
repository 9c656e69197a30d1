#pragma once

#include <cstdint>
#include <vector>

#include "data/state/item_store.h"
#include "foundation/singleton.h"

namespace farland {

// The character's inventory, mirroring the server's. Currencies and point counters are items too.
class ItemManager : public SingletonClassWithoutDontDestroy<ItemManager>, public ItemStore {
 public:
  // A new item arrived with the request to equip it.
  const Subject<Shared<ItemInfo>>& ItemAutoEquipSubject() const { return _AutoEquip; }
  const Observable<int64_t>& Cash() const { return _Cash; }
  const Observable<int64_t>& Mileage() const { return _Mileage; }
  const Observable<int64_t>& PkCoin() const { return _PkCoin; }
  const Observable<int64_t>& StatPoint() const { return _StatPoint; }
  const Observable<int64_t>& StatResetPoint() const { return _StatResetPoint; }
  const Observable<int64_t>& ReturnScroll() const { return _ReturnScroll; }

  // Makes the store match a full list from the server.
  void Refresh(const std::vector<Shared<ItemInfo>>& listed);

  using ItemStore::Create;
  // Adds an item, or only sets the amount of a known one. Returns the amount gained.
  int64_t Create(int64_t itemSeq, int32_t itemIndex, int64_t itemAmount, int32_t itemLevel, int32_t itemLock,
                 bool autoEquip = false, DateTime tradeLimitTime = {});
  void Delete(int64_t itemSeq) { ChangeAmount(itemSeq, 0); }
  void EnchantItem(int64_t itemSeq, int32_t level);
  void EquipItem(int64_t itemSeq, TBL::EquipType equipType);
  void LockItem(int64_t itemSeq, int32_t lockType);

  // For results that a window reveals only after its effect has played.
  void ChangeAmountDelay(int64_t itemSeq, int64_t amount, float delay);
  void EnchantItemDelay(int64_t itemSeq, int32_t level, float delay);

  Shared<ItemInfo> GetItemBySeq(int64_t itemSeq) const { return _Items.ValueOr(itemSeq); }
  int32_t GetItemLv(int64_t itemSeq) const;
  // Usable as an ingredient: neither locked nor worn.
  Shared<ItemInfo> GetItemUseable(int32_t itemIndex, int32_t itemLevel, int64_t itemCount,
                                  const std::vector<Shared<ItemInfo>>& exclusionList = {}) const;
  int64_t GetItemUseableTotal(int32_t itemIndex, int32_t itemLevel) const;
  // Whether an item of that type is worn.
  bool IsItemEquipType(TBL::ItemType type) const;

 private:
  void OnFrame() override { SampleCurrencies(); }
  Observable<int64_t>* CurrencyOf(const ItemInfo& item) override;
  void NoteChange(ItemInfo& item, int64_t change) override { item.ChangeItemAmount = change; }

  template <class Field>
  void SetField(int64_t itemSeq, Field ItemInfo::*field, Field value);

  Subject<Shared<ItemInfo>> _AutoEquip;
  Observable<int64_t> _Cash;
  Observable<int64_t> _Mileage;
  Observable<int64_t> _PkCoin;
  Observable<int64_t> _StatPoint;
  Observable<int64_t> _StatResetPoint;
  Observable<int64_t> _ReturnScroll;
};

}  // namespace farland
