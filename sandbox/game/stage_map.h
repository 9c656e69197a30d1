#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/navigation/grid_graph.h"

namespace farland::sandbox {

// The server's copy of a stage's map, read from the same files as the client's.
struct StageMap {
  struct Placement {
    int32_t unitIndex = 0;
    glm::vec3 position{0};
    int32_t yaw = 0;  // Degrees.
  };

  // `installed` is a fully patched folder. Throws std::runtime_error, naming the file that is missing or malformed.
  static StageMap Load(const std::filesystem::path& installed, const TBL::FLM_Stage::Stage& stage);

  TBL::ZoneType ZoneAt(glm::vec3 position) const { return TBL::ZoneType{graph->Nearest(position).FarlandAreaType}; }

  std::shared_ptr<const GridGraph> graph;
  // One for each unit that is there from the start.
  std::vector<Placement> placements;
};

}  // namespace farland::sandbox
