/*
 * Finds a stage's arrange file and reads the NPC placements from it, turning a file that cannot be
 * read into an empty list for callers that need no distinction.
 */
#include "ui/features/map/state/stage_arrange.h"

#include "assets/vessa_bundle_util.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_text.h"
#include "engine/device/device.h"

namespace farland::MiniMapHelper {

std::filesystem::path GetArrangeDataPath(std::string_view arrangeData, std::string_view ext) {
  return VessaBundleUtil::GetLocalBundleFilePath(arrangeData, ext);
}

std::filesystem::path GetEditorArrangePath() {
  // Climbs two levels from the data folder: /work/game/Assets leads to
  // /work/Table/Data/Dev/PathData.
  return Device::DataFolder().parent_path().parent_path() / "Table" / "Data" / "Dev" / "PathData";
}

std::optional<NPCDataSave> ReadArrange(const TBL::FLM_Stage::Stage& stage) {
  if (IsNoneText(stage.ArrangedFileName)) return std::nullopt;
  return NPCDataSave::Load(GetArrangeDataPath(stage.ArrangedFileName, ".json"));
}

std::vector<NPCData> LoadArrangeData(Checked<const TBL::FLM_Stage::Stage> stage) {
  if (!stage) return {};
  // The default save stands in when ReadArrange returns nothing.
  return ReadArrange(*stage).value_or(NPCDataSave()).npcSpawnDatas;
}

}  // namespace farland::MiniMapHelper
