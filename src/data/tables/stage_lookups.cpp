/*
 * Answers lookups about stages, towers, bosses, zones, teleports, world maps, dungeons and
 * colosseums from the currently loaded tables. Key lookups use the list's index; those by stage,
 * unit, group or floor scan the rows and take the first match or collect all. Some functions
 * return bare indexes instead of rows, and these differ in whether they drop repeats. Nothing is
 * cached, so each result reflects the tables at the time of the call.
 */
#include <algorithm>

#include "data/tables/groups/dungeon_section_table.h"
#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/table_manager.h"

namespace farland {

using namespace TBL;

Checked<const FLM_Stage::Stage> TableManager::GetStage(int64_t key) {
  return FLM_Stage::RootObject::root().Stage.Find(key);
}

Checked<const FLM_Stage::Tower> TableManager::GetTower(int64_t key) {
  return FLM_Stage::RootObject::root().Tower.Find(key);
}

Checked<const FLM_Stage::OpenBoss> TableManager::GetStageOpenBoss(int64_t key) {
  return FLM_Stage::RootObject::root().OpenBoss.Find(key);
}

// Identifies the row by its stage and boss together, whereas the overload above takes the row's
// own key.
Checked<const FLM_Stage::OpenBoss> TableManager::GetStageOpenBoss(int64_t stageIndex, int64_t unitIndex) {
  return FLM_Stage::RootObject::root().OpenBoss.First(
      [&](const auto& row) { return row.StageIndex == stageIndex && row.OpenBossId == unitIndex; });
}

// A boss that appears in several stages yields the row that comes first, whatever stage the caller
// has in mind.
Checked<const FLM_Stage::OpenBoss> TableManager::GetOpenBoss(int64_t unitIndex) {
  return FLM_Stage::RootObject::root().OpenBoss.First([&](const auto& row) { return row.OpenBossId == unitIndex; });
}

// A row for ClassType_All suits any class, and the scan stops at the first suitable row. If a
// stage's All row stands before the row for one class, that class gets the All row too, so a
// specific row has to come earlier to take effect.
Checked<const FLM_Stage::RecommendStage> TableManager::GetRecommendStage(int64_t stageIndex, ClassType classType) {
  return FLM_Stage::RootObject::root().RecommendStage.First([&](const auto& row) {
    return row.StageIndex == stageIndex && (row.ClassType == ClassType_All || row.ClassType == classType);
  });
}

// A type without a row of its own falls back to the normal zone. The result is empty only if the
// table lacks that one as well.
Checked<const FLM_System::Zone> TableManager::GetZone(ZoneType type) {
  const auto& zones = FLM_System::RootObject::root().Zone;
  const auto zone = zones.Find(type);
  return zone ? zone : zones.Find(ZoneType_Normal);
}

Checked<const FLM_Teleport::Teleport> TableManager::GetTeleport(int64_t key) {
  return FLM_Teleport::RootObject::root().Teleport.Find(key);
}

// Many teleports can belong to one group; the first in the table stands for it.
Checked<const FLM_Teleport::Teleport> TableManager::GetTeleportGroup(int64_t group) {
  return FLM_Teleport::RootObject::root().Teleport.First([&](const auto& row) { return row.Group == group; });
}

Checked<const FLM_Teleport::Teleport> TableManager::GetTeleportStageIndex(int64_t stageIndex) {
  return FLM_Teleport::RootObject::root().Teleport.First([&](const auto& row) { return row.StageIndex == stageIndex; });
}

Checked<const FLM_Stage::WorldMap> TableManager::GetWorldMap(int64_t key) {
  return FLM_Stage::RootObject::root().WorldMap.Find(key);
}

Checked<const FLM_Stage::WorldMap> TableManager::GetWorldMapFromStageIndex(int64_t stageIndex) {
  return FLM_Stage::RootObject::root().WorldMap.First([&](const auto& row) { return row.StageIndex == stageIndex; });
}

Checked<const FLM_Stage::WorldMapGroup> TableManager::GetWorldMapGroup(int64_t key) {
  return FLM_Stage::RootObject::root().WorldMapGroup.Find(key);
}

Checked<const FLM_Stage::WorldMapGroup> TableManager::GetWorldMapGroupFromStageIndex(int64_t stageIndex) {
  return FLM_Stage::RootObject::root().WorldMapGroup.First(
      [&](const auto& row) { return row.StageIndex == stageIndex; });
}

Checked<const FLM_StageDungeon::DungeonGroup> TableManager::GetDungeonGroup(int64_t key) {
  return FLM_StageDungeon::RootObject::root().DungeonGroup.Find(key);
}

Rows<FLM_StageDungeon::DungeonDifficulty> TableManager::GetDungeonDifficultyGroup(int64_t group) {
  return FLM_StageDungeon::RootObject::root().DungeonDifficulty.Where(
      [&](const auto& row) { return row.GroupId == group; });
}

Checked<const FLM_Stage::Colosseum> TableManager::GetStageColosseum(int64_t key) {
  return FLM_Stage::RootObject::root().Colosseum.Find(key);
}

// One index for each row in table order, with repeats kept, unlike the two lists further down.
std::vector<int32_t> TableManager::GetStageColosseumList() {
  std::vector<int32_t> indexes;
  for (const auto& row : FLM_Stage::RootObject::root().Colosseum) {
    indexes.push_back(row.StageIndex);
  }
  return indexes;
}

Checked<const FLM_Stage::BossCompetition> TableManager::GetStageBossCompetition(int64_t key) {
  return FLM_Stage::RootObject::root().BossCompetition.Find(key);
}

// FLM_DungeonSection and FLM_Stage each have a Colosseum list with its own row type, so this is
// not the row that GetStageColosseum gives.
Checked<const FLM_DungeonSection::Colosseum> TableManager::GetSectionColosseum(int64_t key) {
  return FLM_DungeonSection::RootObject::root().Colosseum.Find(key);
}

// Gives whole rows rather than indexes.
Rows<FLM_DungeonSection::Colosseum> TableManager::GetColosseumIndexList() {
  return FLM_DungeonSection::RootObject::root().Colosseum.All();
}

// Each reward is listed once, in order of first appearance: RewardItemId 5, 7, 5 gives 5, 7. The
// check for repeats searches the result so far, which suits short lists.
std::vector<int32_t> TableManager::GetColosseumRewardList(int64_t stageIndex) {
  std::vector<int32_t> indexes;
  for (const auto& row : FLM_DungeonSection::RootObject::root().Colosseum) {
    if (row.StageIndex == stageIndex && std::ranges::count(indexes, row.RewardItemId) == 0)
      indexes.push_back(row.RewardItemId);
  }
  return indexes;
}

Checked<const FLM_Stage::SnakeTower> TableManager::GetSnakeTower(int64_t floor) {
  return FLM_Stage::RootObject::root().SnakeTower.First([&](const auto& row) { return row.Floor == floor; });
}

// Floors can share a stage, so StageIndex 300, 300, 301 gives 300, 301. A position in the result
// is therefore not a floor number.
std::vector<uint32_t> TableManager::GetSnakeTowerStageIndexList() {
  std::vector<uint32_t> indexes;
  for (const auto& row : FLM_Stage::RootObject::root().SnakeTower) {
    if (std::ranges::count(indexes, row.StageIndex) == 0) indexes.push_back(row.StageIndex);
  }
  return indexes;
}

// One floor can have several section rows, and all are returned, whereas GetSnakeTower gives a
// single row for the floor.
Rows<FLM_DungeonSection::SnakeTower> TableManager::GetSnakeTowerDungeonSectionList(int64_t floor) {
  return FLM_DungeonSection::RootObject::root().SnakeTower.Where([&](const auto& row) { return row.Floor == floor; });
}

}  // namespace farland
