#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/state/ability_data.h"
#include "data/tables/table_fwd.h"

namespace farland {

// One entry of a collection's slot: the wanted item, or an alternative to it.
struct CollectionEntry {
  int32_t Index = 0;
  int32_t Level = 0;
  int64_t Count = 0;
};

// How far the character is with the collections of the book, by all and by grade (normal, high rank, rare, event).
struct CollectionProgress {
  int32_t FilledSlots = 0;
  int32_t Slots = 0;
  int32_t Rewarded = 0;
  int32_t Collections = 0;
  std::array<int32_t, 4> RewardedByGrade{};
  std::array<int32_t, 4> CollectionsByGrade{};
};

// The facts of the item collections, read from the character's lists in UserInfo (which the collection commands of
// ItemManager keep) and from the collection table.
namespace ItemCollections {

CollectionEntry ReadEntry(const std::string& text);
// The wanted item of that slot (0 to 3).
CollectionEntry Wanted(const TBL::FLM_Collection::CollectionItem& row, int slot);

bool IsComplete(int32_t index);
// Its reward was taken.
bool IsRewarded(int32_t index);
// How many items are registered in that slot (0 to 3) of a running collection.
int16_t Registered(int32_t index, int slot);

// What an applied ability gives, or nothing without its row.
AblilityData AbilityOf(uint32_t applyAbilityIndex);
// The sum of the abilities of the collections whose reward was taken.
AblilityData RewardedAbilities();
CollectionProgress Progress();

}  // namespace ItemCollections
}  // namespace farland
