/*
 * Describes special dungeons on two levels. A DungeonGroup holds the play time, entry items and
 * opening windows, and a DungeonDifficulty points back to its group through GroupId and to its map
 * through StageIndex. Both lists are keyed by their own Index, so finding a group's difficulties
 * means comparing GroupId row by row.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_StageDungeon {

// A special dungeon.
struct DungeonGroup {
  uint32_t Index = 0;
  TBL::StageDungeonTab DungeonTab{};
  uint32_t PlayTime = 0;  // Seconds.
  uint32_t AddTime = 0;
  uint32_t LimiteAddTimeCount = 0;
  std::vector<std::string> ConsumeItem;  // Item entries.
  uint32_t ViewItem = 0;
  uint32_t DungeonOrder = 0;
  bool IsUse = false;
  std::string NameLocale;
  std::string GroupImage;
  uint32_t OpenLevel = 0;
  bool IsAllDayOpen = false;
  bool IsAllDayReset = false;
  // An entry pairs a start with an end and may cross midnight: the example runs from Monday 10:00
  // to Tuesday 22:00, 36 hours.
  std::vector<std::string> OpenDay;  // Open windows such as "Mon:10:Tue:22".
};

// One difficulty of a special dungeon.
struct DungeonDifficulty {
  uint32_t Index = 0;
  uint32_t GroupId = 0;
  uint32_t Difficulty = 0;
  uint32_t OpenLevel = 0;
  uint32_t StageIndex = 0;
  uint32_t ApplyAbilityCnt = 0;
  std::vector<uint32_t> MonsterApplyAbility;
  uint32_t TeleportId = 0;
  uint32_t EnterZenCost = 0;
  std::vector<std::string> NeedCostList;  // Item entries.
  std::string Image;
  std::vector<uint32_t> ViewDropItem;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_StageDungeon";

  KeyedList<&FLM_StageDungeon::DungeonGroup::Index> DungeonGroup;
  KeyedList<&FLM_StageDungeon::DungeonDifficulty::Index> DungeonDifficulty;
};

}  // namespace farland::TBL::FLM_StageDungeon
