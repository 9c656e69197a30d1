// The room and the load of the bag: the facts that pick-ups, rewards and the weight levels go by.

#include <algorithm>
#include <utility>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"

namespace farland {
namespace {

// Without a character the capacity is 0, which PreCalculateWeight reads as no load, while
// GetRemainWeight then gives the carried weight as a negative number.
float Capacity() {
  const auto character = CharacterInfo::Instance();
  return character ? static_cast<float>(character->GetAbility(TBL::AbilityType_Weight)) : 0;
}

bool IsImmediateBoost(const ReceiveItemInfo& reward) {
  return std::cmp_equal(reward.ItemIndex, TableManager::Vars()->ImmediatelyBoost_ItemIndex);
}

}  // namespace

// Takes the total expansion, not a step: a call with 10 after one with 5 leaves the default plus
// 10.
void ItemManager::SetSlotExpansion(int32_t expansionSlots) {
  _MaxSlot.Set(static_cast<int32_t>(TableManager::Vars()->Inventory_DefaultSlotsCnt) + expansionSlots);
}

// Sums the load afresh rather than following differences, so no error can build up. A stack of 200
// at weight 3 adds 600, multiplied in 64 bits.
void ItemManager::OnStockChanged() {
  _ItemWeight = 0;
  for (const auto& item : _Items.Values()) {
    const auto row = TableManager::GetItem(item->ItemIndex);
    // Hidden items such as currencies weigh nothing here, nor do records without a positive
    // sequence.
    if (row && row->IsViewInventory && item->ItemSeq > 0) _ItemWeight += int64_t{row->Weight} * item->ItemAmount;
  }
  CalculateWeight();
}

void ItemManager::CalculateWeight() {
  // Until the first full list is in, the sum is kept but the ratio is not published, so observers
  // never see the load of a half-filled bag.
  if (_Loaded) _WeightRatio.Set(PreCalculateWeight(0));
}

float ItemManager::PreCalculateWeight(float addWeight) const {
  const float capacity = Capacity();
  // A load of 600 with 150 more against a capacity of 1000 gives 0.75. The test keeps a capacity
  // of 0 from being a divisor.
  return capacity > 0 ? (static_cast<float>(GetItemWeight()) + addWeight) / capacity : 0;
}

// Negative when the bag is overloaded.
float ItemManager::GetRemainWeight() const { return Capacity() - static_cast<float>(GetItemWeight()); }

int ItemManager::WeightPercent() const {
  // The product must be taken in double: 0.7f lies just under 0.7 and truncates to 69, while a
  // float product would round up to 70. The upper bound keeps the cast within int.
  return static_cast<int>(std::clamp(static_cast<double>(_WeightRatio.Get()) * 100, 0.0, 1e9));
}

bool ItemManager::IsEnablePickItem(int32_t itemIndex) const {
  if (FreeSlots() > 0) return true;
  const auto row = TableManager::GetItem(itemIndex);
  // In a full bag only a stackable item with a stack already there fits; equipment needs a slot
  // for each piece.
  return row && row->ItemUseType != TBL::ItemUseType_Equip && GetItemByIndex(itemIndex);
}

bool ItemManager::IsCanGetRewards_SlotCount(std::span<const ReceiveItemInfo> rewards) const {
  const auto needsSlot = [this](const ReceiveItemInfo& reward) {
    const auto row = TableManager::GetItem(reward.ItemIndex);
    // An item without a row is counted as needing a slot, which errs towards refusing.
    if (!row) return true;
    if (!row->IsViewInventory || IsImmediateBoost(reward)) return false;
    return row->ItemUseType == TBL::ItemUseType_Equip || !GetItemByIndex(reward.ItemIndex);
  };
  // With 2 free slots, a sword, a new potion and a potion already held need 2 and fit.
  return FreeSlots() >= std::ranges::count_if(rewards, needsSlot);
}

bool ItemManager::IsCanGetRewards_Weight(std::span<const ReceiveItemInfo> rewards) const {
  int64_t total = 0;
  for (const ReceiveItemInfo& reward : rewards) {
    if (const auto row = TableManager::GetItem(reward.ItemIndex)) total += row->Weight * reward.ItemCount;
  }
  // Weightless rewards pass even when the bag is already overloaded.
  return total <= 0 || GetRemainWeight() >= static_cast<float>(total);
}

bool ItemManager::FitsWeight(int32_t itemIndex, int64_t count) const {
  const auto row = TableManager::GetItem(itemIndex);
  const auto character = CharacterInfo::Instance();
  if (!row || !character) return false;
  // Reaching the capacity exactly still fits: with 900 carried of 1000, 10 pieces of weight 10 fit
  // and 11 do not.
  return GetItemWeight() + count * row->Weight <= character->GetAbility(TBL::AbilityType_Weight);
}

bool ItemManager::IsCanGetRewards_Booster(std::span<const ReceiveItemInfo> rewards) const {
  const auto character = CharacterInfo::Instance();
  int64_t total = character ? character->CharInfo.Boost.Get() : 0;
  // Only rewards that turn into boost at once count, on top of the boost the character has; a sum
  // equal to the maximum is allowed.
  for (const ReceiveItemInfo& reward : rewards) total += IsImmediateBoost(reward) ? reward.ItemCount : 0;
  return std::cmp_less_equal(total, TableManager::Vars()->ExpBoost_MaxCnt);
}

}  // namespace farland
