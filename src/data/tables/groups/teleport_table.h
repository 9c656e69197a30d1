/*
 * Holds the destinations of teleports, keyed by Index, each with its item cost, level range, guild
 * conditions and the quests that affect whether it is shown.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Teleport {

// A destination, with its price and conditions.
struct Teleport {
  uint32_t Index = 0;
  uint32_t Group = 0;
  TBL::TeleportType TeleportType{};
  std::string ImgName;
  uint32_t ItemIndex = 0;
  uint32_t ItemCost = 0;
  uint32_t StageIndex = 0;
  // Order matters: with "1:0:5" before "9:0:5", walking heads for 1:0:5.
  std::vector<std::string> Point;  // "x:y:z"; walking heads for the first.
  std::string Name;                // Text key.
  int32_t Order = 0;
  bool IsWorldView = false;
  uint8_t Level = 0;
  uint8_t MaxLevel = 0;
  uint32_t ClearQuestIndex = 0;
  // A type and the quest number after it form a pair; the HideOff fields below form a second one.
  TBL::HideQuestType HideOnQuestType{};
  uint32_t HideOnQuest = 0;
  TBL::HideQuestType HideOffQuestType{};
  uint32_t HideOffQuest = 0;
  uint8_t GuildLevel = 0;
  bool IsGuildOccupy = false;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Teleport";

  KeyedList<&FLM_Teleport::Teleport::Index> Teleport;
};

}  // namespace farland::TBL::FLM_Teleport
