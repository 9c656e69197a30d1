/*
 * Fills the planet map with one slot for each world map group and moves a marker to the group that
 * a stage belongs to. LoadMapIconInfo builds the slots and records them by group index, and
 * SelectMapIcon looks them up there, so it finds nothing until the slots are loaded.
 */
#include "ui/features/map/planet_map_controller.h"

#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/map/mini_map_markers.h"

namespace farland {
namespace {

constexpr uint32_t kHomeGroup = 6;

}  // namespace

FARLAND_COMPONENT(PlanetMapItemSlot);
FARLAND_COMPONENT(PlanetMapController);

void PlanetMapItemSlot::Init(const TBL::FLM_Stage::WorldMapGroup& row) {
  Object().SetName(std::to_string(row.Index));
  _Text->SetKey(row.Name);
  MiniMapHelper::LoadMapAreaImage(row.IconImage, row.IsUse, *_Icon);
  Object().SetLocalPosition(MiniMapHelper::GetPosition(row.Location));
}

void PlanetMapController::Configure(LayoutReader& reader) { _ItemSlotPrefab = reader.Require("itemSlot"); }

// Each call creates a new set of slots under the content object, while the dictionary keeps the
// first slot recorded for an index.
void PlanetMapController::LoadMapIconInfo() {
  for (const auto& row : TBL::FLM_Stage::RootObject::root().WorldMapGroup) {
    auto& slot = Instantiate<PlanetMapItemSlot>(_ItemSlotPrefab, _PlanetMapItemContentMain.Get());
    slot.Init(row);
    if (!planetMapItemSlotInfoDic.contains(row.Index)) planetMapItemSlotInfoDic[row.Index] = &slot;
  }
}

// The group of the first area that stands for the stage, else the first group that does; else the home group.
void PlanetMapController::SelectMapIcon(uint32_t stageIndex) {
  uint32_t key = kHomeGroup;
  if (const auto area = TableManager::GetWorldMapFromStageIndex(stageIndex)) {
    key = area->GroupIndex;
  } else if (const auto group = TableManager::GetWorldMapGroupFromStageIndex(stageIndex)) {
    key = group->Index;
  }
  // A row may carry group 0, which also falls back to the home group, 6.
  _planetMapIndex = key == 0 ? kHomeGroup : key;
  const Ref<PlanetMapItemSlot> slot = planetMapItemSlotInfoDic.ValueOr(_planetMapIndex);
  // Without a slot for the group the marker is hidden rather than left on the former one.
  _CurrentPoint->SetActive(static_cast<bool>(slot));
  if (!slot) return;
  // The marker becomes a child of the slot's second child, at its origin. A slot with fewer than
  // two children lends only its position, and the marker keeps its parent.
  if (const auto& children = slot->Object().Children(); children.size() > 1) {
    _CurrentPoint->SetParent(children[1]);
    _CurrentPoint->SetLocalPosition(Vec3(0));
  } else {
    _CurrentPoint->SetLocalPosition(slot->Object().LocalPosition());
  }
}

}  // namespace farland
