#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/ref.h"
#include "support/checked_ptr.h"
#include "support/ordered_map.h"
#include "ui/features/map/state/stage_arrange.h"
#include "world/map/arrange_data.h"

namespace farland {

class SceneObject;
class WorldMapItemSlot;

// The quest mark of an NPC on a map; the higher one wins.
enum class QuestMarkState { None, Disable, Sub_Receive, Story_Receive, Sub_Complete, Story_Complete, Main_Complete };

// What the minimap and the map window know about every stage. The markers that they draw are in mini_map_markers.h.
namespace MiniMapHelper {

using StageRow = Checked<const TBL::FLM_Stage::Stage>;

struct MapQuestMarkInfo {
  void Add(QuestMarkState state);

  int32_t unitIndex = 0;
  QuestMarkState questMarkState = QuestMarkState::None;
  std::vector<QuestMarkState> questMarkStateList;  // In the order found.
};

// Minimap units to a world unit.
constexpr float GetMiniMapScale() { return 5; }

// Arrange data.

// Learns which units each stage has. Only the first call that finds any reads the files.
void LoadArrangeUnits();
// The stages that have this unit.
std::vector<uint32_t> GetStageArrangeUnit(uint32_t unitIndex);
// The distinct units of a stage.
std::vector<int32_t> GetArrangedUnits(uint32_t mapIndex);

// Quest marks.

void CalculateQuestMarkMap(uint32_t mapIndex);
void AllCalculateQuestMarkMap();
// As last calculated; null for a stage without arrange data.
Checked<const std::vector<MapQuestMarkInfo>> GetQuestMarks(uint32_t mapIndex);
QuestMarkState GetQuestMarkState(int32_t npcIndex, uint32_t mapIndex);
// Gives each area of the world map the marks of its stage, for the stages that have arrange data.
void ShowWorldMapQuestMark(const OrderedMap<uint32_t, Ref<WorldMapItemSlot>>& slots);

// Sprites of the common atlas; empty for no mark. The second is the world map's.
std::string GetQuestIconName(QuestMarkState state);
std::string GetQuestIconNameOther(QuestMarkState state);
std::string GetQuestIconName(TBL::QuestType questType, bool isEnable, bool isComplete);

// The picture.

// For when the player's unit has entered a field.
void LoadMiniMap(StageRow stage);
// Loads the stage's picture into the image of `miniMapObj`, or shows `alertText` in its place.
void AlertNotExistMinimapImage(SceneObject& miniMapObj, StageRow stage, Text& alertText);
void ClearMinimapImage();

}  // namespace MiniMapHelper
}  // namespace farland
