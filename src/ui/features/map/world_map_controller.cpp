/*
 * Builds a slot for each `WorldMap` row on the world picture and marks and selects the area of a
 * given stage. Configure has to run before LoadWorldMapIconInfo, which makes the slots from the
 * layout it stores and indexes them by representative stage. SelectWorldMapIcon finds its slot in
 * that index, while a touch goes from the slot to the map window.
 */
#include "ui/features/map/world_map_controller.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/map/difficulty_guider.h"
#include "ui/features/map/map_ui.h"
#include "ui/features/map/mini_map_markers.h"

namespace farland {
FARLAND_COMPONENT(WorldMapItemSlot);
FARLAND_COMPONENT(WorldMapController);

// The slot keeps the row's address, so the row has to outlive it; UpdateDifficulty comes last
// because it reads that address.
void WorldMapItemSlot::Init(const TBL::FLM_Stage::WorldMap& row) {
  _worldInfo = &row;
  Object().SetName(std::to_string(row.StageIndex));
  if (row.StageIndex == 0) {
    _Text->SetKey("Map_Etc");
  } else if (const auto stage = TableManager::GetStage(row.StageIndex)) {
    _Text->SetKey(stage->Locale);
  }
  MiniMapHelper::LoadMapAreaImage(row.IconImage, row.IsUse, *_Icon);
  Object().SetLocalPosition(MiniMapHelper::GetPosition(row.Location_1));
  // A row in use but without a stage is not touchable either, as it has no minimap to open.
  _IconBtn->SetInteractable(row.IsUse && row.StageIndex != 0);
  UpdateDifficulty();
}

// Unrated stages keep their colour.
void WorldMapItemSlot::UpdateDifficulty() {
  const auto guider = DifficultyGuider::Instance();
  if (!_worldInfo || !guider) return;
  guider->Calculate(_worldInfo->StageIndex);
  if (const Difficulty rating = guider->GetDifficulty(_worldInfo->StageIndex); rating != Difficulty::NONE) {
    _Text->SetColor(DifficultyColor(rating));
  }
}

void WorldMapItemSlot::OnClick_IconBtn() {
  if (!_worldInfo || !_worldInfo->IsUse) return;
  if (const auto map = MapUI::Instance()) map->SetWorldMapIconInfo(*_worldInfo);
}

void WorldMapController::Configure(LayoutReader& reader) { _ItemSlotPrefab = reader.Require("itemSlot"); }

void WorldMapController::LoadWorldMapIconInfo() {
  VessaAddressableManager::SetImageSprite(_WorldMapBG, "atlas_worldmap", "BG_worldmap");
  for (const auto& row : TBL::FLM_Stage::RootObject::root().WorldMap) {
    auto& slot = Instantiate<WorldMapItemSlot>(_ItemSlotPrefab, _WorldMapItemContentMain.Get());
    slot.Init(row);
    // The first row of a stage keeps the key: rows for stages 101, 0 and 0 make three slots but
    // two entries.
    if (!WorldMapItemSlotInfoDic.contains(row.StageIndex)) WorldMapItemSlotInfoDic[row.StageIndex] = &slot;
  }
}

// A stage 1203 in group 12, whose row has stage 1201, gives 1201. An unknown stage, group 0 or a
// missing row gives 0.
uint32_t WorldMapController::GetWorldMapGroupIndex(uint32_t mapIndex) {
  const auto stage = TableManager::GetStage(mapIndex);
  if (!stage || stage->WorldMapGroup == 0) return 0;
  const auto row = TableManager::GetWorldMap(stage->WorldMapGroup);
  return row ? row->StageIndex : 0;
}

void WorldMapController::SelectWorldMapIcon(uint32_t stageIndex) {
  _worldMapIndex = GetWorldMapGroupIndex(stageIndex);
  const Ref<WorldMapItemSlot> slot = WorldMapItemSlotInfoDic.ValueOr(_worldMapIndex);
  // Without a slot the marker is hidden, while the earlier selection keeps its highlight.
  _WorldMapImagePoint->SetActive(static_cast<bool>(slot));
  if (!slot) return;
  SetSelectWorldIconSlot(slot);
  // The local position is copied unchanged, so the marker's parent has to share the origin and
  // scale of the slots' parent.
  _WorldMapImagePoint->SetLocalPosition(slot->Object().LocalPosition());
  // The row needs no null test, since a slot enters the dictionary after Init has set it.
  if (const auto map = MapUI::Instance()) map->UpdateTeleportInfo(slot->GetWorldMapInfo()->TeleportIndex);
}

void WorldMapController::SetSelectWorldIconSlot(Ref<WorldMapItemSlot> slot) {
  // Off before on, so that selecting the same slot again leaves it highlighted.
  if (_selectWorldIconSlot) _selectWorldIconSlot->ShowSelected(false);
  if (!slot) return;
  _selectWorldIconSlot = std::move(slot);
  _selectWorldIconSlot->ShowSelected(true);
}

void WorldMapController::SetWorldMapIconInfo(const TBL::FLM_Stage::WorldMap& row) {
  const auto map = MapUI::Instance();
  if (row.StageIndex == 0 || !map) return;
  map->LoadTeleportMiniMap(TableManager::GetStage(row.StageIndex));
  map->UpdateTeleportInfo(row.TeleportIndex);
}

void WorldMapController::UpdateWorldMapDifficulty() {
  for (const auto& [stage, slot] : WorldMapItemSlotInfoDic) {
    if (slot) slot->UpdateDifficulty();
  }
}

}  // namespace farland
