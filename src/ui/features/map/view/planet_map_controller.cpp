/*
 * Shows the planet's groups of areas as slots and puts one point on the group that a stage belongs
 * to. The slots are made from the table when the controller is created, and SelectMapIcon later
 * searches those same items, so it finds nothing to mark before the list is filled.
 */
#include "ui/features/map/view/planet_map_controller.h"

#include <algorithm>
#include <ranges>

#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/map/view/mini_map_markers.h"

namespace farland {
namespace {

constexpr uint32_t kHomeGroup = 6;

}  // namespace

FARLAND_COMPONENT(PlanetMapItemSlot);
FARLAND_COMPONENT(PlanetMapController);

// The row must not be null. Its location text gives the slot's place, and a text that cannot be
// read puts the slot at zero.
void PlanetMapItemSlot::SettingView(const TBL::FLM_Stage::WorldMapGroup* group) {
  const TBL::FLM_Stage::WorldMapGroup& row = *group;
  Object().SetName(std::to_string(row.Index));
  _Text->SetKey(row.Name);
  MiniMapHelper::LoadMapAreaImage(row.IconImage, row.IsUse, *_Icon);
  Object().SetLocalPosition(MiniMapHelper::GetPosition(row.Location));
}

void PlanetMapController::Configure(LayoutReader& reader) {
  _PlanetMapItemContentMain.SetRowLayout(reader.Require("itemSlot"));
}

void PlanetMapController::LoadMapIconInfo() {
  using Group = TBL::FLM_Stage::WorldMapGroup;
  // The list is given pointers to the table's own rows, not copies, so those rows must outlive it.
  _PlanetMapItemContentMain.Show(TBL::FLM_Stage::RootObject::root().WorldMapGroup |
                                 std::views::transform([](const Group& row) { return &row; }));
}

// The group of the first area that stands for the stage, else the first group that does; else the home group.
void PlanetMapController::SelectMapIcon(uint32_t stageIndex) {
  uint32_t key = kHomeGroup;
  if (const auto area = TableManager::GetWorldMapFromStageIndex(stageIndex)) {
    key = area->GroupIndex;
  } else if (const auto group = TableManager::GetWorldMapGroupFromStageIndex(stageIndex)) {
    key = group->Index;
  }
  // A row may also carry 0 as its group, which falls back to the home group just as a stage
  // without a match does.
  _planetMapIndex = key == 0 ? kHomeGroup : key;
  // The first slot of the group.
  const auto& groups = _PlanetMapItemContentMain.Items();
  // Items and rows share one order, so the offset of the group found is also its row number: the
  // third item leads to RowAt(2).
  const auto found = std::ranges::find(groups, _planetMapIndex, &TBL::FLM_Stage::WorldMapGroup::Index);
  const Ref<PlanetMapItemSlot> slot =
      found == groups.end() ? nullptr : _PlanetMapItemContentMain.RowAt(static_cast<int>(found - groups.begin()));
  _CurrentPoint->SetActive(static_cast<bool>(slot));
  if (!slot) return;
  // The second child is taken as the point's new parent, so there must be at least two. The zero
  // position then centres the point on that child's origin, whatever offset it had under its
  // former parent.
  if (const auto& children = slot->Object().Children(); children.size() > 1) {
    _CurrentPoint->SetParent(children[1]);
    _CurrentPoint->SetLocalPosition(Vec3(0));
  } else {
    _CurrentPoint->SetLocalPosition(slot->Object().LocalPosition());
  }
}

}  // namespace farland
