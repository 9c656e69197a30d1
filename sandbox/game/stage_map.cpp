/*
 * Builds a stage's map from its installed files: the walking graph out of a bundle, then zone
 * types and unit placements out of JSON. Load reads the graph first, because PaintZones writes the
 * zones into its nodes. After that the map holds the graph as const, and ZoneAt reads the painted
 * values back.
 */
#include "sandbox/game/stage_map.h"

#include "data/tables/groups/stage_table.h"
#include "engine/resources/bundle.h"
#include "support/files.h"
#include "support/json.h"

namespace farland::sandbox {
namespace {

namespace fs = std::filesystem;

Json ReadData(const fs::path& installed, const std::string& name) {
  const std::optional<Json> json = ParseJson(ReadFile(installed / (name + ".json")).value_or(""));
  if (!json) throw std::runtime_error("cannot read the map data " + name);
  return *json;
}

std::shared_ptr<GridGraph> ReadGraph(const fs::path& installed, const std::string& name) {
  const auto bundle = Bundle::Open(name, installed / (name + ".bundle"));
  const std::optional<std::string> text = bundle ? bundle->Read(name + "/graph.txt") : std::nullopt;
  if (!text) throw std::runtime_error("cannot read the graph of " + name);
  return std::make_shared<GridGraph>(GridGraph::Parse(name, *text));
}

// The default goes onto the nodes first, so that the listed points can override it. Where two
// points share a nearest node, the later one wins.
void PaintZones(GridGraph& graph, const Json& zones) {
  for (GridNode& node : graph.Nodes()) node.FarlandAreaType = JsonGet<int32_t>(zones, "defaultArea");
  for (const Json& point : JsonMember(zones, "Data")) {
    const glm::vec3 position(JsonGet<float>(point, "x"), 0, JsonGet<float>(point, "y"));
    graph.Nearest(position).FarlandAreaType = JsonGet<int32_t>(point, "type");
  }
}

}  // namespace

StageMap StageMap::Load(const fs::path& installed, const TBL::FLM_Stage::Stage& stage) {
  const std::shared_ptr<GridGraph> graph = ReadGraph(installed, stage.MapFileName);
  PaintZones(*graph, ReadData(installed, stage.ZoneSettingFileName));

  StageMap map{.graph = graph};
  const Json arrange = ReadData(installed, stage.ArrangedFileName);
  for (const Json& entry : JsonMember(arrange, "npcSpawnDatas")) {
    if (!JsonGet(entry, "groupAutoSpawn", true)) continue;
    // The file counts rotation in eighths of a turn: 3 becomes 135 degrees.
    const Placement placement{JsonGet<int32_t>(entry, "npcIndex"),
                              {JsonGet<float>(entry, "x"), 0, JsonGet<float>(entry, "z")},
                              JsonGet<int32_t>(entry, "rotation") * 45};
    // A missing count means one unit, and a negative one means none.
    map.placements.insert(map.placements.end(), std::max(JsonGet(entry, "npcCount", 1), 0), placement);
  }
  return map;
}

}  // namespace farland::sandbox
