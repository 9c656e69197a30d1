#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/tables/table_enums.h"

namespace farland {

struct AreaNode {
  TBL::ZoneType type{};
  float x = 0;
  float y = 0;  // The world's z.
};

// A map's zones: one for all of its ground, and the points painted over that.
struct AreaNodeList {
  // Nothing for a text that is no such record.
  static std::optional<AreaNodeList> Parse(std::string_view json);

  // Gives every node of the loaded graph its zone, if that graph is the map's.
  void ApplyTo(std::string_view mapName) const;

  TBL::ZoneType defaultArea{};
  int32_t nodeSize = 0;
  std::vector<AreaNode> Data;
};

// Malformed data is logged under the map's name, and the nodes keep their zones.
void ApplyZoneData(std::string_view json, std::string_view mapName);
// The same for a downloaded file, a stage's ZoneSettingFileName. A map may have none, so its absence is only a warning.
void ApplyZoneFile(std::string_view fileName, std::string_view mapName);

}  // namespace farland
