#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/scene/ref.h"
#include "support/date_time.h"

namespace farland {

class SceneObject;
struct QuestInfo;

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
  // The tab of a mission's class: 0 period, 1 guild, 2 repeat, 3 fixed; -1 for none (a fixed board's bonus too).
  static int TabOf(TBL::QuestType type, uint32_t questIndex);

  // The rank of a mission's row in its list: waiting reward 1, running 2, on offer 3, rewarded 4.
  static int32_t Order(int32_t completedType);

  // Seconds from `now` to the next daily reset, which `resetToday` is on the day of `now`.
  static double GetTotalSeconds(DateTime now, DateTime resetToday);
  // Whole days left before the weekly reset, on Monday at the reset hour.
  static int32_t GetRemainDayOfWeekCount(DateTime now);
  // Whole days left before the monthly reset, on the first at the reset hour.
  static int32_t GetRemainDay(DateTime now);
  static int32_t ResetHour();

  // Asks the player to pay `resetResourceCount` of the item for new missions of a tab; on yes, runs `confirmed`.
  static void ResetMission(int32_t missionCount, int64_t resetResourceCount, int32_t resetItemIndex,
                           std::function<void()> confirmed);

  // Offers the repeat missions whose conditions are now met, and says so (after a level-up only on reaching
  // the mission level).
  static void CheckRepeatMission(bool isLevelup);
  static void RefreshRepeatMission();

  // "{0}%", or "({0}/{1})" with thousands separators; P of a goal of 0 shows 0.
  static std::string CountText(bool isPer, int64_t progress, uint32_t goal);
  static int64_t Percent(int64_t progress, uint32_t goal);
};

}  // namespace farland
