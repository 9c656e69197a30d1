#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"

namespace farland {

// Rules that the mission screens and the quest store share. Missions are rows of the quest table.
class MissionHelper {
 public:
  static constexpr bool IsMissionType(TBL::QuestType type) {
    return type >= TBL::QuestType_Mission_Random_Day && type <= TBL::QuestType_Mission_Month;
  }
  static constexpr bool IsPeriodMissionType(TBL::QuestType type) {
    return type >= TBL::QuestType_Mission_Random_Day && type <= TBL::QuestType_Mission_Random_Month;
  }
  static constexpr bool IsGuildMissionType(TBL::QuestType type) { return type == TBL::QuestType_Mission_Random_Guild; }
  static constexpr bool IsRepeatMissionType(TBL::QuestType type) { return type == TBL::QuestType_Mission_Repeat; }
  static bool IsFixedMissionType(TBL::QuestType type, uint32_t questIndex);
  // The bonus of a tab, which is met by finishing a number of its other missions.
  static bool IsCompleteIdMission(uint32_t completeQuestId);
};

}  // namespace farland
