/*
 * Reads a map's zones from JSON and writes them into the nodes of the loaded walk graph. Parsing
 * finishes before a node is touched, so a malformed text changes nothing.
 */
#include "world/map/zone_data.h"

#include "data/tables/table_text.h"
#include "engine/navigation/navigation.h"
#include "rules/device_rules.h"
#include "support/files.h"
#include "support/json.h"
#include "support/log.h"

namespace farland {

std::optional<AreaNodeList> AreaNodeList::Parse(std::string_view json) {
  const std::optional<Json> root = ParseJson(json);
  if (!root || !root->is_object()) return std::nullopt;
  const Json& points = JsonMember(*root, "Data");
  // A null `Data` counts as a map without painted points; another value that is no array rejects
  // the text.
  if (!points.is_null() && !points.is_array()) return std::nullopt;

  AreaNodeList list{JsonGet<TBL::ZoneType>(*root, "defaultArea"), JsonGet<int32_t>(*root, "nodeSize")};
  for (const Json& point : points) {
    // One bad entry rejects the whole list, not just itself.
    if (!point.is_object()) return std::nullopt;
    list.Data.push_back(
        {JsonGet<TBL::ZoneType>(point, "type"), JsonGet<float>(point, "x"), JsonGet<float>(point, "y")});
  }
  return list;
}

void AreaNodeList::ApplyTo(std::string_view mapName) const {
  GridGraph* graph = Navigation::Graph();
  if (!graph || graph->Name() != mapName) return;
  // The default has to come first, as the points overwrite it. Where two points share a nearest
  // node, the later one in `Data` wins.
  for (GridNode& node : graph->Nodes()) node.FarlandAreaType = static_cast<int32_t>(defaultArea);
  for (const AreaNode& point : Data)
    graph->Nearest({point.x, 0, point.y}).FarlandAreaType = static_cast<int32_t>(point.type);
}

void ApplyZoneData(std::string_view json, std::string_view mapName) {
  if (const auto zones = AreaNodeList::Parse(json)) return zones->ApplyTo(mapName);
  LogError("The zone data of {} is malformed", mapName);
}

void ApplyZoneFile(std::string_view fileName, std::string_view mapName) {
  // A table text that stands for no file ends here without the warning.
  if (IsNoneText(fileName)) return;
  if (const auto text = ReadFile(FLM_Extentions::GetZoneDataPath(fileName, ".json"))) {
    return ApplyZoneData(*text, mapName);
  }
  LogWarning("The zone file {} of {} is missing", fileName, mapName);
}

}  // namespace farland
