#include "ui/features/mission/mission_helper.h"

#include <algorithm>

#include "data/tables/groups/quest_table.h"

namespace farland {

bool MissionHelper::IsFixedMissionType(TBL::QuestType type, uint32_t questIndex) {
  return type >= TBL::QuestType_Mission_Day && type <= TBL::QuestType_Mission_Month && !IsCompleteIdMission(questIndex);
}

bool MissionHelper::IsCompleteIdMission(uint32_t completeQuestId) {
  return std::ranges::any_of(TBL::FLM_Quest::RootObject::root().Mission,
                             [&](const auto& mission) { return mission.CompleteQuestId == completeQuestId; });
}

}  // namespace farland
