#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/geometry.h"
#include "rules/entity_enums.h"
#include "support/enum_names.h"

namespace farland {

// One placement of a monster or an NPC.
struct NPCData {
  static NPCData Create(int32_t npcIndex, Vec3 pos);

  Vec3 basePosition() const { return {x, y, z}; }
  void SetBasePosition(Vec3 pos) { x = pos.x, y = pos.y, z = pos.z; }
  int32_t DirectionToRotation() const { return static_cast<int32_t>(rotation) * 45; }

  // Where it may come back besides its base position.
  const std::vector<Vec3>& MultiplePos() const { return multiplePos; }
  bool IsExistMultiplePos(Vec3 pos) const;
  void AddMultiplePos(Vec3 pos);
  void RemoveMultiplePos(Vec3 pos);
  void SetGroupIndex(int32_t index) { groupIndex = index; }

  // Nothing when the unit has no row.
  std::optional<std::string> GetNpcName() const;
  std::optional<std::string> GetNpcType() const;

  Direction rotation = Direction::Up;
  int32_t npcIndex = 0;
  int32_t npcCount = 1;
  int32_t groupIndex = 0;  // Negative for none.
  int32_t groupSpawnCount = 0;
  bool groupAutoSpawn = true;  // It is there when the map starts.
  float x = 0, y = 0, z = 0;
  std::vector<Vec3> multiplePos;
};

// The circle in which the group `index` spawns.
struct SpawnPointData {
  int32_t index = 0;
  int32_t groupIndex = 0;
  float x = 0, z = 0;
  float radius = 0;
};

// A map's arrange data: who stands where.
struct NPCDataSave {
  // Nothing for a text that is no such record.
  static std::optional<NPCDataSave> Parse(std::string_view json);
  // Nothing, and a line in the log, when the file is missing or malformed.
  static std::optional<NPCDataSave> Load(const std::filesystem::path& path);

  std::vector<NPCData> npcSpawnDatas;
  std::vector<SpawnPointData> spawnPoints;
  std::optional<std::vector<int32_t>> mapUsedNpcList;  // Unit indexes; they may repeat.
};

struct GroupData {
  int32_t groupIndex = 0;
  std::vector<NPCData> groupedNpcs;
};

struct TimeBossInfo {
  void Init() { *this = {}; }

  bool enable = false;
  int32_t unitIndex = 0;
  std::vector<Vec3> positionList;
};

// A placement that leaves the choice of its unit to chance.
struct ArrangeInfo {
  FARLAND_NESTED_ENUM(ObjectType, int32_t, None, Player, NPC, Max);

  Vec2 position() const { return {X, Y}; }
  ObjectType objType() const;
  // 0 for a part that is no number.
  int32_t GetRandomIndex() const;

  std::string Type;
  std::string Index;  // One unit index, or several joined by '|'.
  float X = 0, Y = 0, Radius = 0;
};

}  // namespace farland
