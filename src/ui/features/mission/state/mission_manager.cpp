/*
 * Stores mission records by index and emits on `_Updated` when a stored record is overwritten or
 * reset; a first add changes only the map.
 */
#include "ui/features/mission/state/mission_manager.h"

#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout_registry.h"

namespace farland {

FARLAND_KEPT_COMPONENT(MissionManager, "a second store of missions, which nothing fills or reads");

void MissionManager::OnCreate() {
  // The base call settles which object is the instance, so a duplicate leaves before Init.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  Init();
}

void MissionManager::AddQuestInfo(std::shared_ptr<MissionInfo> missionInfo) {
  if (!missionInfo) return;
  // Copying into the stored object keeps pointers handed out earlier valid and current.
  if (const std::shared_ptr<MissionInfo> stored = _Missions.ValueOr(missionInfo->MissionIndex)) {
    *stored = *missionInfo;
    _Updated.Emit(stored);
    return;
  }
  _Missions.Set(missionInfo->MissionIndex, std::move(missionInfo));
}

std::shared_ptr<MissionInfo> MissionManager::GetQuestInfo(int32_t missionIndex) const {
  return missionIndex < 0 ? nullptr : _Missions.ValueOr(missionIndex);
}

void MissionManager::MissionReset(TBL::ResetTimeType type) {
  for (const std::shared_ptr<MissionInfo>& mission : _Missions.Values()) {
    const auto row = TableManager::GetQuest(mission->MissionIndex);
    // Missions of other types stay untouched even when their reset time matches.
    if (!row || row->QuestType != TBL::QuestType_Mission_Random_Day || row->ResetTimeType != type) continue;
    mission->ProgresValue = 0;
    mission->CompletedType = 0;
    mission->CompletedState = false;
    mission->Reward = false;
    _Updated.Emit(mission);
  }
}

}  // namespace farland
