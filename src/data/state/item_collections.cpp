/*
 * Answers how far the character's item collections have come, by matching the completed and
 * running lists in UserInfo against the collection table. Nothing is cached: each call walks the
 * lists again, so results follow them at once. Progress combines the single questions for every
 * table row, and RewardedAbilities sums what the taken rewards grant.
 */
#include "data/state/item_collections.h"

#include <algorithm>

#include "data/state/user_info.h"
#include "data/tables/groups/collection_table.h"
#include "data/tables/row_item_entries.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"

namespace farland::ItemCollections {
namespace {

// The grade's place in CollectionProgress, or nothing for a grade that it does not count.
std::optional<size_t> GradePlace(int32_t grade) {
  switch (grade) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 99: return 3;
    default: return std::nullopt;
  }
}

}  // namespace

CollectionEntry ReadEntry(const std::string& text) {
  // Text that doesn't parse gives an entry of zeros instead of an error.
  const auto entry = ParseItemEntry(text);
  return entry ? CollectionEntry{static_cast<int32_t>(entry->Index), entry->Level, entry->Count} : CollectionEntry{};
}

CollectionEntry Wanted(const TBL::FLM_Collection::CollectionItem& row, int slot) {
  // The first entry of a slot is the wanted item and the ones after it are alternatives. The list
  // must not be empty, since front() has no result then.
  return ReadEntry(CollectionSlotEntries(row, slot).front());
}

bool IsComplete(int32_t index) {
  const auto& complete = UserInfo::Instance()->ItemCollectionComInfoList;
  return std::ranges::any_of(complete, [&](const auto& each) { return each.CollectionIndex == index; });
}

bool IsRewarded(int32_t index) {
  for (const auto& each : UserInfo::Instance()->ItemCollectionComInfoList) {
    // The first record of that index decides. A collection that isn't complete has no record here
    // and counts as not rewarded.
    if (each.CollectionIndex == index) return each.Reward;
  }
  return false;
}

int16_t Registered(int32_t index, int slot) {
  // The slot indexes a four-element array below, so anything outside 0 to 3 must be turned away
  // first.
  if (slot < 0 || slot > 3) return 0;
  for (const auto& each : UserInfo::Instance()->ItemCollectionRunInfoList) {
    if (each.CollectionIndex != index) continue;
    return std::array{each.Count_1, each.Count_2, each.Count_3, each.Count_4}[slot];
  }
  return 0;
}

AblilityData AbilityOf(uint32_t applyAbilityIndex) {
  AblilityData data;
  if (TableManager::GetApplyAbility(applyAbilityIndex)) data.AddApplyAbilityFamily(applyAbilityIndex);
  return data;
}

AblilityData RewardedAbilities() {
  AblilityData sum;
  for (const auto& each : UserInfo::Instance()->ItemCollectionComInfoList) {
    const auto row = TableManager::GetCollectionItem(each.CollectionIndex);
    // A completed collection whose reward is still waiting adds nothing, nor does one whose row is
    // gone from the table.
    if (each.Reward && row) sum.AddAblilityTy(AbilityOf(row->ApplyAbilityIndex));
  }
  return sum;
}

CollectionProgress Progress() {
  CollectionProgress progress;
  for (const auto& row : TBL::FLM_Collection::RootObject::root().CollectionItem) {
    const int32_t index = static_cast<int32_t>(row.Index);
    const bool complete = IsComplete(index);
    const bool rewarded = IsRewarded(index);
    for (int slot = 0; slot < 4; ++slot) {
      if (!IsCollectionSlotUsed(row, slot)) continue;
      ++progress.Slots;
      // A complete collection counts all its used slots as filled, whatever the running list says
      // of them. Otherwise a slot that wants 5 items is filled at 5 registered and not at 4;
      // partial counts add nothing.
      progress.FilledSlots += complete || Registered(index, slot) >= Wanted(row, slot).Count;
    }
    ++progress.Collections;
    progress.Rewarded += rewarded;
    // A row of another grade still counts in the overall totals, so the four grade counts may add
    // up to less than Collections.
    if (const auto place = GradePlace(row.Grade)) {
      ++progress.CollectionsByGrade[*place];
      progress.RewardedByGrade[*place] += rewarded;
    }
  }
  return progress;
}

}  // namespace farland::ItemCollections
