#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Stage {

struct Tower {
  uint32_t Index = 0;
  uint32_t StageIndex = 0;
  uint32_t TowerUnitIndex = 0;
  std::vector<std::string> TowerPosition;
  std::vector<std::string> RedUnitSpawnPosition;
  std::vector<std::string> BlueUnitSpawnPosition;
  uint32_t RedSpawnUnitIndex = 0;
  uint32_t BlueSpawnUnitIndex = 0;
  bool IsOccupy = false;
  bool IsResurrection = false;
  std::vector<uint32_t> TeleportIndex;
};

// The windows look a colosseum up by its stage, so `Index` must equal `StageIndex`.
struct Colosseum {
  uint32_t Index = 0;
  std::string ColosseumName;  // Text key.
  std::string ImgName;
  uint32_t Level = 0;
  uint32_t MaxLevel = 0;
  uint32_t StageIndex = 0;
  uint32_t TeleportIndex = 0;
  uint32_t TeleportNpcIndex = 0;
  std::vector<std::string> OpenDay;
  std::vector<uint32_t> OpenTime;  // Hours of the day.
  uint32_t JoinCnt = 0;
  uint32_t NpcId = 0;
  uint32_t PreEnterance = 0;
  uint32_t ActiveChannel = 0;
  uint32_t MaxChannel = 0;
  uint32_t Correction = 0;
  std::vector<uint32_t> EnterNoti;  // Minutes of notice before it opens.
};

// A match in which two teams race for a boss.
struct BossCompetition {
  uint32_t Index = 0;
  std::string BossCompetitionName;
  uint32_t Level = 0;
  uint32_t MaxLevel = 0;
  uint32_t StageIndex = 0;
  uint32_t TeleportIndex = 0;
  uint32_t StartTime = 0;
  uint32_t EndTime = 0;
  uint32_t TotalPalyTime = 0;
  std::vector<uint32_t> Ticket;
  uint32_t ApplyAbilityCnt = 0;
  std::vector<uint32_t> MonsterApplyAbility;
  std::vector<uint32_t> BossKillApplyAbility;
  uint32_t VictoryRewardZen = 0;
  uint32_t VictoryRewardExp = 0;
  std::vector<uint32_t> VictoryRewardItem;
  uint32_t LoseRewardZen = 0;
  uint32_t LoseRewardExp = 0;
  std::vector<uint32_t> LoseRewardItem;
  uint32_t DrawRewardZen = 0;
  uint32_t DrawRewardExp = 0;
  std::vector<uint32_t> DrawRewardItem;
  uint32_t RedTeamTeleport = 0;
  uint32_t BlueTeamTeleport = 0;
  std::string SelectImgName;
  std::string MainImgName;
  std::string MatchingImgName;
};

// A boss that appears at set times.
struct OpenBoss {
  uint32_t Index = 0;
  TBL::UnitType UnitType{};
  uint32_t OpenBossId = 0;
  uint32_t StageIndex = 0;
  uint32_t BossCnt = 0;
  TBL::SpawnType SpawnType{};
  std::vector<uint32_t> BossStartSponTime;
  std::string SpawnMsgLocale;
};

// A map and the rules that hold on it.
struct Stage {
  uint32_t Index = 0;
  uint32_t WorldMapGroup = 0;
  std::string MapNameImg;
  bool IsGuild = false;
  TBL::ModeType ModeType{};
  uint32_t Level = 0;
  std::string ArrangedFileName;
  std::string ZoneSettingFileName;
  std::string TriggerFileName;
  std::string MapFileName;
  std::string BGMSound;
  std::string Locale;
  std::string LoadingGroupKeyId;
  bool IsTeleport = false;
  bool IsReturn = false;
  bool IsParty = false;
  bool IsDeathTown = false;
  TBL::MiniMapType MiniMapType{};
  std::vector<uint32_t> ReturnTeleportIndex;
  bool IsReturnLastTown = false;
  bool IsRevenge = false;
  bool IsTargetRevenge = false;
  bool IsLockSPDungeon = false;
  bool IsExit = false;
  std::string WeatherEffect;
};

// One floor of the snake tower.
struct SnakeTower {
  uint32_t Index = 0;
  std::string SnakeTowerName;  // Text key.
  uint32_t Level = 0;
  uint32_t StageIndex = 0;
  uint32_t TeleportIndex = 0;
  uint32_t PlayTime = 0;  // Seconds.
  uint32_t Floor = 0;
  std::vector<std::string> ClearRewardItem;  // Item entries.
  std::vector<std::string> RetryRewardItem;  // Item entries.
  std::vector<std::string> SweepRewardItem;  // Item entries.
  std::string Tip;                           // Text key.
  std::string FloorType;                     // Text key.
  uint32_t RecommendCombatPower = 0;
  std::string MissionType;
};

// One planet of the world map.
struct WorldMapGroup {
  uint32_t Index = 0;
  std::string Name;  // Text key.
  bool IsUse = false;
  bool IsTown = false;
  std::string Location;  // "(x,y,z)".
  std::string IconImage;
  std::string WorldBgImage;
  uint32_t TeleportIndex = 0;
  uint32_t StageIndex = 0;
};

// One area of a planet.
struct WorldMap {
  uint32_t Index = 0;
  uint32_t Order = 0;
  uint32_t GroupIndex = 0;
  bool IsUse = false;
  std::string Location_1;  // "(x,y,z)".
  std::string Location_2;
  std::string Location_3;
  std::string Location_4;
  std::string IconImage;
  uint32_t TeleportIndex = 0;
  uint32_t StageIndex = 0;
};

// The power that a class should bring to a stage.
struct RecommendStage {
  TBL::ClassType ClassType{};
  uint32_t StageIndex = 0;
  uint32_t DmgTotal = 0;
  uint32_t HitTotal = 0;
  uint32_t EvadeNearTotal = 0;
  uint32_t RecommendCombatPower = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Stage";

  KeyedList<&FLM_Stage::Tower::Index> Tower;
  KeyedList<&FLM_Stage::Colosseum::Index> Colosseum;
  KeyedList<&FLM_Stage::BossCompetition::Index> BossCompetition;
  KeyedList<&FLM_Stage::OpenBoss::Index> OpenBoss;
  KeyedList<&FLM_Stage::Stage::Index> Stage;
  KeyedList<&FLM_Stage::SnakeTower::Index> SnakeTower;
  KeyedList<&FLM_Stage::WorldMapGroup::Index> WorldMapGroup;
  KeyedList<&FLM_Stage::WorldMap::Index> WorldMap;
  RowList<FLM_Stage::RecommendStage> RecommendStage;
};

}  // namespace farland::TBL::FLM_Stage
