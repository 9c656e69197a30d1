#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_DungeonSection {

// One round of a colosseum. A stage's rounds run in file order.
struct Colosseum {
  uint32_t Index = 0;
  uint32_t StageIndex = 0;
  uint32_t Round = 0;
  uint32_t RunTime = 0;
  TBL::ColosseumType ColosseumType{};
  std::string SystemMessage;  // Text key.
  std::vector<std::string> GroupArranged;
  bool IsDropItem = false;
  std::vector<std::string> DropItemGroup;
  bool IsReward = false;
  uint32_t RewardGuildExp = 0;
  uint32_t RewardItemId = 0;
};

// One phase of a boss competition.
struct BossCompetition {
  TBL::BossCompetitionType BossCompetitionType{};
  TBL::EnemyGroupType EnemyGroupType{};
  TBL::BossCompetitionType NextBossCompetitionType{};
  std::string NextSystemMessage;  // Text key.
};

// One wave of a floor, or its end. A floor's rows run in file order.
struct SnakeTower {
  uint32_t Index = 0;
  uint32_t SnakeTowerIndex = 0;
  uint32_t Floor = 0;
  uint32_t RunTime = 0;  // Seconds after the previous wave began.
  TBL::SnakeTowerType SnakeTowerType{};
  std::string SystemMessage;               // Text key.
  std::vector<std::string> GroupArranged;  // "arrange group:unit:count".
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_DungeonSection";

  KeyedList<&FLM_DungeonSection::Colosseum::Index> Colosseum;
  KeyedList<&FLM_DungeonSection::BossCompetition::BossCompetitionType> BossCompetition;
  KeyedList<&FLM_DungeonSection::SnakeTower::Index> SnakeTower;
};

}  // namespace farland::TBL::FLM_DungeonSection
