/*
 * Moves stat points between a budget, a pending list and a trial copy of the character's stats.
 * Raise and Lower change all three together, so the budget plus the pending points stays constant
 * until Restart or Clear sets a new budget. Each move ends by summing the trial's abilities again
 * for the preview.
 */
#include "ui/features/character/state/stat_allocation_store.h"

#include <algorithm>
#include <limits>

#include "data/state/character_info.h"
#include "data/tables/groups/exp_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_SESSION_STORE(StatAllocationStore, "UserInfo");

namespace {

CharacterInfo& Character() { return *CharacterInfo::Instance(); }

}  // namespace

FARLAND_COMPONENT(StatAllocationStore);

// The trial's abilities are summed again with it, or after a reset the ability list would go on previewing the
// stats that were taken back.
void StatAllocationStore::Restart(int64_t remaining) {
  Character().CharExStatsDataTest.Copy(*Character().CharExStatsData);
  Clear(remaining);
  RecomputeTrial();
}

void StatAllocationStore::Clear(int64_t remaining) {
  _pending.clear();
  _remaining = remaining;
}

StatAllocationStore::Refusal StatAllocationStore::Raise(TBL::AbilityType type) {
  // Every refusal comes before the first change, so a refused raise leaves nothing half done. With
  // 5 points left and the trial at 10, a raise gives 4 left, a trial of 11 and one more pending
  // point.
  if (_remaining <= 0) return Refusal::NoPoint;
  int32_t* trial = Character().CharExStatsDataTest.Allocated(type);
  if (!trial) return Refusal::NotAStat;
  if (*trial >= MaxStatPoint()) return Refusal::Capped;
  --_remaining;
  if (const auto pending = std::ranges::find(_pending, type, &AddStatInfo::StatType); pending != _pending.end()) {
    ++pending->StatCount;
  } else {
    _pending.push_back({.StatType = type, .StatCount = 1});
  }
  ++*trial;
  RecomputeTrial();
  return Refusal::None;
}

bool StatAllocationStore::Lower(TBL::AbilityType type) {
  const auto pending = std::ranges::find(_pending, type, &AddStatInfo::StatType);
  // Only points still pending can come back; those that the server has confirmed are out of reach.
  if (pending == _pending.end() || pending->StatCount < 1) return false;
  // An entry that reaches 0 is removed, so IsEditing turns false when the last point is taken
  // back.
  if (--pending->StatCount < 1) _pending.erase(pending);
  ++_remaining;
  // The counter needs no null test: a pending entry exists only if Raise found one for this stat.
  --*Character().CharExStatsDataTest.Allocated(type);
  RecomputeTrial();
  return true;
}

bool StatAllocationStore::CanRaise(TBL::AbilityType type) const {
  const int32_t* trial = Character().CharExStatsDataTest.Allocated(type);
  return _remaining > 0 && (trial ? *trial : 0) < MaxStatPoint();
}

bool StatAllocationStore::CanLower(TBL::AbilityType type) const {
  const auto pending = std::ranges::find(_pending, type, &AddStatInfo::StatType);
  return pending != _pending.end() && pending->StatCount >= 1;
}

void StatAllocationStore::RecomputeTrial() {
  const auto me = EntityManager::MyUnit();
  const auto character = CharacterInfo::Instance();
  if (me && character) character->SetUnitAblilityDataTest(me->EntityType, character->CharInfo.CharLv.Get());
}

int32_t StatAllocationStore::MaxStatPoint() {
  const auto row = TableManager::GetExp(Character().CharInfo.CharLv.Get());
  return row ? row->MaxStatPoint : std::numeric_limits<int32_t>::max();
}

}  // namespace farland
