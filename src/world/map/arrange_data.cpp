/*
 * Reads a map's arrange JSON into placements and spawn points, and answers questions about a
 * placement or a random choice of unit. Load reads the file and hands its text to Parse, which
 * checks the shape of both record lists before it converts a single entry. Names and types are not
 * stored with a placement but looked up in the unit table by npcIndex.
 */
#include "world/map/arrange_data.h"

#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/random.h"
#include "support/files.h"
#include "support/json.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {
namespace {

// Positions are floats, so equality allows a gap below 0.00001; finding, adding and removing
// points all rely on this same test.
bool IsSamePoint(Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-5f; }

// A null list passes, but one entry that is no object fails the list and with it the whole text.
bool IsListOfRecords(const Json& list) {
  return list.is_null() || (list.is_array() && std::ranges::all_of(list, &Json::is_object));
}

NPCData ReadPlacement(const Json& json) {
  NPCData placement;
  JsonRead(json, "rotation", placement.rotation);
  JsonRead(json, "npcIndex", placement.npcIndex);
  JsonRead(json, "npcCount", placement.npcCount);
  JsonRead(json, "groupIndex", placement.groupIndex);
  JsonRead(json, "groupSpawnCount", placement.groupSpawnCount);
  JsonRead(json, "groupAutoSpawn", placement.groupAutoSpawn);
  placement.SetBasePosition({JsonGet<float>(json, "x"), JsonGet<float>(json, "y"), JsonGet<float>(json, "z")});
  for (const auto& numbers : JsonGet<std::vector<std::vector<float>>>(json, "multiplePos")) {
    // An entry with fewer than three numbers is skipped and numbers after the third are ignored:
    // [1, 2] adds nothing, [1, 2, 3, 4] adds (1, 2, 3). Points go in directly, without the
    // duplicate test of AddMultiplePos.
    if (numbers.size() >= 3) placement.multiplePos.emplace_back(numbers[0], numbers[1], numbers[2]);
  }
  return placement;
}

SpawnPointData ReadSpawnPoint(const Json& json) {
  return {JsonGet<int32_t>(json, "index"), JsonGet<int32_t>(json, "groupIndex"), JsonGet<float>(json, "x"),
          JsonGet<float>(json, "z"), JsonGet<float>(json, "radius")};
}

Checked<const TBL::FLM_Unit::Unit> UnitRow(int32_t index) {
  TableManager::LoadTable();
  return TableManager::GetUnit(index);
}

}  // namespace

NPCData NPCData::Create(int32_t npcIndex, Vec3 pos) {
  return {.npcIndex = npcIndex, .x = pos.x, .y = pos.y, .z = pos.z};
}

bool NPCData::IsExistMultiplePos(Vec3 pos) const {
  return IsSamePoint(pos, basePosition()) ||
         std::ranges::any_of(multiplePos, [pos](Vec3 other) { return IsSamePoint(pos, other); });
}

void NPCData::AddMultiplePos(Vec3 pos) {
  if (!IsExistMultiplePos(pos)) multiplePos.push_back(pos);
}

void NPCData::RemoveMultiplePos(Vec3 pos) {
  const auto found = std::ranges::find_if(multiplePos, [pos](Vec3 other) { return IsSamePoint(pos, other); });
  // A point equal to the base position is left in the list; otherwise the first match is erased.
  if (found != multiplePos.end() && !IsSamePoint(pos, basePosition())) multiplePos.erase(found);
}

std::optional<std::string> NPCData::GetNpcName() const {
  const auto unit = UnitRow(npcIndex);
  return unit ? std::optional(unit->Name) : std::nullopt;
}

std::optional<std::string> NPCData::GetNpcType() const {
  constexpr std::string_view kPrefix = "UnitType_";
  const auto unit = UnitRow(npcIndex);
  if (!unit) return std::nullopt;
  const std::string name = EnumName(unit->UnitType);
  // A name without the prefix is returned whole; with it, UnitType_Abc becomes Abc.
  return name.starts_with(kPrefix) ? name.substr(kPrefix.size()) : name;
}

std::optional<NPCDataSave> NPCDataSave::Parse(std::string_view json) {
  const std::optional<Json> root = ParseJson(json);
  if (!root || !root->is_object()) return std::nullopt;
  const Json& placements = JsonMember(*root, "npcSpawnDatas");
  const Json& spawnPoints = JsonMember(*root, "spawnPoints");
  if (!IsListOfRecords(placements) || !IsListOfRecords(spawnPoints)) return std::nullopt;

  NPCDataSave save;
  for (const Json& placement : placements) save.npcSpawnDatas.push_back(ReadPlacement(placement));
  for (const Json& point : spawnPoints) save.spawnPoints.push_back(ReadSpawnPoint(point));
  // The list stays without a value when the member is no array, which a caller can tell from an
  // empty list.
  if (const Json& used = JsonMember(*root, "mapUsedNpcList"); used.is_array()) {
    save.mapUsedNpcList = JsonAs<std::vector<int32_t>>(used);
  }
  return save;
}

std::optional<NPCDataSave> NPCDataSave::Load(const std::filesystem::path& path) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text) {
    LogWarning("The arrange file {} is missing", path.filename().string());
    return std::nullopt;
  }
  std::optional<NPCDataSave> save = Parse(*text);
  if (!save) LogError("The arrange file {} is malformed", path.filename().string());
  return save;
}

ArrangeInfo::ObjectType ArrangeInfo::objType() const { return ParseEnum<ObjectType>(Type).value_or(ObjectType::None); }

int32_t ArrangeInfo::GetRandomIndex() const {
  const std::vector<std::string> parts = Split(Index, '|');
  const int count = static_cast<int>(parts.size());
  // With 101|102|103 there are three parts, so the drawn position has to lie from 0 to 2; a text
  // without '|' is parsed as it stands.
  return ParseNumber<int32_t>(count > 1 ? parts[Random().Range(0, count)] : Index).value_or(0);
}

}  // namespace farland
