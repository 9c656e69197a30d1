#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "data/tables/table_fwd.h"
#include "support/checked_ptr.h"
#include "world/map/arrange_data.h"

namespace farland::MiniMapHelper {

// Where a stage's arrange file of this name and extension is installed.
std::filesystem::path GetArrangeDataPath(std::string_view arrangeData, std::string_view ext);
std::filesystem::path GetEditorArrangePath();
// Nothing for a stage without an arrange file, or one that is missing or malformed.
std::optional<NPCDataSave> ReadArrange(const TBL::FLM_Stage::Stage& stage);
// Empty when the file is missing or malformed.
std::vector<NPCData> LoadArrangeData(Checked<const TBL::FLM_Stage::Stage> stage);

}  // namespace farland::MiniMapHelper
