/*
 * Fills the world map tab with one slot for each `WorldMap` row and a second list of slots for the
 * rows in use, and keeps the selection, the area marker and the party's markers on them. Item
 * slots are indexed here once they are built, while icon slots report themselves to the map window
 * as they are filled. GetWorldMapGroupIndex turns a stage into the key under which both
 * dictionaries hold its area, and party members are recorded by that key too. Touches go from a
 * slot to the map window. Selecting an area before the slots exist just stores its key.
 */
#include "ui/features/map/view/world_map_controller.h"

#include "assets/vessa_addressable_manager.h"
#include "data/state/social_records.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "protocol/messages/party_records.h"
#include "ui/features/map/view/difficulty_guider.h"
#include "ui/features/map/view/map_dragger.h"
#include "ui/features/map/view/map_ui.h"

namespace farland {
namespace {

// A row with stage 0 has no stage to name it and takes a fixed label; a stage that the table does
// not know leaves the label's text as it was.
void LabelArea(Text& label, const TBL::FLM_Stage::WorldMap& row) {
  if (row.StageIndex == 0) return label.SetKey("Map_Etc");
  if (const auto stage = TableManager::GetStage(row.StageIndex)) label.SetKey(stage->Locale);
}

}  // namespace

FARLAND_KEPT_COMPONENT(MapPartyGrid, "the base of the world map's slots, placed through them");
FARLAND_COMPONENT(WorldMapItemSlot);
FARLAND_COMPONENT(WorldMapIconSlot);
FARLAND_COMPONENT(WorldMapController);

void MapPartyGrid::Configure(LayoutReader& reader) {
  _partyPositionPrefab = {Template::Require(reader.Require("partyMarker")), _partyGrid};
}

// The member's name is the key of the marker in this slot's own dictionary, so adding, renumbering
// and removing must use the same name.
void MapPartyGrid::AddPartyPosition(int32_t number, const std::string& name) {
  MiniMapHelper::AddPartyPosition(number, name, partyNumberDictionary, _partyPositionPrefab);
}

void MapPartyGrid::SetPartyNumber(const PartyMemberInfo& member, const std::string& name, int32_t number) {
  MiniMapHelper::SetPartyNumber(member, name, partyNumberDictionary, number);
}

// The slot keeps the row's address, not a copy, so the row has to outlive it. The address is set
// first because UpdateDifficulty, called at the end, reads it.
void WorldMapItemSlot::SettingView(const TBL::FLM_Stage::WorldMap& row) {
  _worldInfo = &row;
  Object().SetName(std::to_string(row.StageIndex));
  LabelArea(*_Text, row);
  MiniMapHelper::LoadMapAreaImage(row.IconImage, row.IsUse, *_Icon);
  Object().SetLocalPosition(MiniMapHelper::GetPosition(row.Location_1));
  // An area out of use keeps its name readable, in its difficulty's colour, and shows a lock; its touch does nothing.
  Object().Find("Locked")->SetActive(!row.IsUse);
  _MainQuestMark->SetActive(false);
  _SubQuestMark->SetActive(false);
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

// A quest to take anywhere in the area shows; the last one found names the mark.
void WorldMapItemSlot::SetQuestMark(const std::vector<MiniMapHelper::MapQuestMarkInfo>& marks) {
  // Both marks go off first, so a call with no quest to take clears what an earlier call showed.
  _MainQuestMark->SetActive(false);
  _SubQuestMark->SetActive(false);
  for (const MiniMapHelper::MapQuestMarkInfo& npc : marks) {
    for (const QuestMarkState state : npc.questMarkStateList) {
      // Story quests share the sub mark: with Sub_Receive followed by Story_Receive, the second
      // pass replaces the first icon.
      if (state != QuestMarkState::Sub_Receive && state != QuestMarkState::Story_Receive) continue;
      VessaAddressableManager::SetImageSprite(_SubQuestMark, "atlas_common",
                                              MiniMapHelper::GetQuestIconNameOther(state));
      _SubQuestMark->SetActive(true);
    }
  }
}

void WorldMapItemSlot::OnClick_IconBtn() {
  if (!_worldInfo || !_worldInfo->IsUse) return;
  if (const auto map = MapUI::Instance()) map->SetWorldMapIconInfo(*_worldInfo);
}

void WorldMapIconSlot::SettingView(const TBL::FLM_Stage::WorldMap& row) {
  _worldMap = &row;
  Object().SetName(std::to_string(row.StageIndex));
  _position = MiniMapHelper::GetPosition(row.Location_1);
  teleportIndex = row.TeleportIndex;
  worldMapIndex = row.StageIndex;
  LabelArea(*_Name, row);
  _BGSelected->SetActive(false);
  if (const auto map = MapUI::Instance()) {
    // The record copies the index, stage and position, so they have to be set above. The slot
    // hands over itself as well, so that whoever holds the record can highlight it.
    map->AddWorldMapIconInfo(
        {.teleportIndex = teleportIndex, .mapIndex = worldMapIndex, .position = _position, .slotObj = this});
  }
  MiniMapHelper::LoadMapAreaImage(row.IconImage, row.IsUse, *_Icon);
  // A row without a stage is hidden after it has reported itself, not left out.
  if (row.StageIndex == 0) Object().SetActive(false);
}

void WorldMapIconSlot::OnClick_InfoBtn() {
  // `IsUse` is not tested here because LoadWorldMapIconInfo lets just the rows in use into this
  // list.
  if (const auto map = MapUI::Instance(); map && _worldMap) map->SetWorldMapIconInfo(*_worldMap);
}

void WorldMapController::Configure(LayoutReader& reader) {
  _WorldMapItemContentMain.SetRowLayout(reader.Require("itemSlot"));
  _WorldMapIconContentMain.SetRowLayout(reader.Require("iconSlot"));
}

void WorldMapController::LoadWorldMapIconInfo() {
  const auto& areas = TBL::FLM_Stage::RootObject::root().WorldMap;
  _WorldMapItemContentMain.Show(areas);
  // Items and slots share their index. With rows for stages 101, 0 and 0, three slots stand on the
  // picture but two keys are made, and the third slot cannot be found by key.
  for (int index = 0; index < _WorldMapItemContentMain.Count(); ++index) {
    const uint32_t stage = _WorldMapItemContentMain.Items()[index].StageIndex;
    if (!WorldMapItemSlotInfoDic.contains(stage))
      WorldMapItemSlotInfoDic[stage] = _WorldMapItemContentMain.RowAt(index);
  }
  // No indexing follows for this list: its slots report themselves from SettingView.
  _WorldMapIconContentMain.Show(areas, [](const TBL::FLM_Stage::WorldMap& row) { return row.IsUse; });
}

void WorldMapController::AddWorldMapIconInfo(WorldMapIconInfo info) {
  if (!WorldMapIconInfoDic.contains(info.mapIndex)) WorldMapIconInfoDic[info.mapIndex] = std::move(info);
}

void WorldMapController::SetActive(bool enable) {
  // The object is activated before the quest marks are placed, since the slots are made when the
  // tab is first shown and the dictionary is empty until then.
  Object().SetActive(enable);
  _ContentMain->SetActive(enable);
  if (enable) MiniMapHelper::ShowWorldMapQuestMark(WorldMapItemSlotInfoDic);
}

// The picture is the same for every stage, so the argument is not read.
void WorldMapController::SetWorldMapBG(uint32_t) {
  VessaAddressableManager::SetImageSprite(_WorldMapBG, "atlas_worldmap", "BG_worldmap");
}

// Goes from the stage to its group and from the group's row to that row's stage: a stage 1203 in
// group 12, whose row has stage 1201, gives 1201. Rows without a stage also have the key 0, so a
// stage without an area leads to such a row's slot where one is indexed.
uint32_t WorldMapController::GetWorldMapGroupIndex(uint32_t mapIndex) {
  const auto stage = TableManager::GetStage(mapIndex);
  if (!stage || stage->WorldMapGroup == 0) return 0;
  const auto row = TableManager::GetWorldMap(stage->WorldMapGroup);
  return row ? row->StageIndex : 0;
}

void WorldMapController::SelectWorldMapIcon(uint32_t stageIndex) {
  _worldMapIndex = GetWorldMapGroupIndex(stageIndex);
  const auto record = WorldMapIconInfoDic.Find(_worldMapIndex);
  if (!record) return;
  // The own slot is set before the selection because CheckTeleportBtn compares the two; in the
  // other order the button would be judged against the previous own area.
  _myWorldIconSlot = record->slotObj;
  SetSelectWorldIconSlot(record->slotObj);
  MoveWorldMapPoint(record->position, record->teleportIndex);
  _MapMoveController->MoveToCenterPosition(record->position.x, record->position.y, -1, 0);
}

void WorldMapController::SetSelectWorldIconSlot(Ref<WorldMapIconSlot> slot) {
  // The old highlight goes off before the new one comes on, so selecting the same slot again
  // leaves it highlighted.
  if (_selectWorldIconSlot) _selectWorldIconSlot->ShowSelected(false);
  if (!slot) return;
  _selectWorldIconSlot = std::move(slot);
  _selectWorldIconSlot->ShowSelected(true);
  CheckTeleportBtn();
}

void WorldMapController::CheckTeleportBtn() {
  // The button hides while the player's own area is selected. Until SetTeleportBtn has supplied
  // it, there is nothing to switch.
  if (_teleportBtnObj) _teleportBtnObj->SetActive(_selectWorldIconSlot != _myWorldIconSlot);
}

void WorldMapController::SelectAndMoveWorldMapIcon(uint32_t teleportIndex, Ref<WorldMapIconSlot> slot, Vec3 position) {
  // The selection comes first, because MoveWorldMapPoint loads the picture of the selected slot.
  SetSelectWorldIconSlot(std::move(slot));
  MoveWorldMapPoint(position, teleportIndex);
}

// The marker sits in the area's own point when it has one.
void WorldMapController::MoveWorldMapPoint(Vec3 position, uint32_t teleportIndex) {
  _WorldMapImagePoint->SetActive(true);
  // The slot is looked up by the area last given to SelectWorldMapIcon, not by the selection.
  // While that area has a slot, `position` is not used.
  if (const Ref<WorldMapItemSlot> area = WorldMapItemSlotInfoDic.ValueOr(_worldMapIndex)) {
    // The marker hangs under the slot's second child, so the order of children in the slot's
    // layout matters; with fewer than two, the marker stays where it was.
    if (const auto& children = area->Object().Children(); children.size() > 1) {
      _WorldMapImagePoint->SetParent(children[1]);
      _WorldMapImagePoint->SetLocalPosition(Vec3(0));
    }
  } else {
    _WorldMapImagePoint->SetLocalPosition(position);
  }
  LoadWorldMapIconImage();
  if (const auto map = MapUI::Instance()) map->UpdateTeleportInfo(teleportIndex);
}

void WorldMapController::LoadWorldMapIconImage() {
  const auto row = _selectWorldIconSlot ? _selectWorldIconSlot->GetWorldMapInfo() : nullptr;
  if (!row) return _worldMapIconImage->SetActive(false);
  MiniMapHelper::LoadMapAreaImage(row->IconImage, row->IsUse, *_worldMapIconImage);
}

void WorldMapController::SetWorldMapIconInfo(const TBL::FLM_Stage::WorldMap& row) {
  const auto map = MapUI::Instance();
  // A row with stage 0 has no stage whose minimap could be loaded.
  if (row.StageIndex == 0 || !map) return;
  map->LoadTeleportMiniMap(TableManager::GetStage(row.StageIndex));
  map->UpdateTeleportInfo(row.TeleportIndex);
}

void WorldMapController::UpdateWorldMapDifficulty() {
  for (const auto& [stage, slot] : WorldMapItemSlotInfoDic) {
    if (slot) slot->UpdateDifficulty();
  }
}

bool WorldMapController::IsMapDragging() const { return _MapDragger && _MapDragger->IsDragging(); }

void WorldMapController::ResetView() {
  _MapDragger->CalculateBoundary();
  _MapDragger->InitMiniMapPosition();
}

// An area out of use has a slot on the picture but none in the list, so the two are looked up
// separately; a key with neither does nothing.
void WorldMapController::ForEachSlotOf(uint32_t key, const std::function<void(MapPartyGrid&)>& action) {
  if (const Ref<WorldMapItemSlot> area = WorldMapItemSlotInfoDic.ValueOr(key)) action(*area);
  if (const auto record = WorldMapIconInfoDic.Find(key); record && record->slotObj) action(*record->slotObj);
}

void WorldMapController::AddPartyMemberPosition(const PartyMemberInfo& member) {
  // The entry makes later position reports count for this member. Adding a member again keeps the
  // recorded area, so its markers can still be found.
  if (!partyMapIndexDic.contains(member.MemberName)) partyMapIndexDic[member.MemberName] = -1;
}

// A member moves from the area where it was marked to the one it was reported in, once its number is known.
void WorldMapController::UpdatePartyMemberPosition(const FarlandProtocol::PartyUpdatePartherInfo& partyInfo) {
  const std::string name = partyInfo.CharName();
  const auto stored = partyMapIndexDic.Find(name);
  if (!stored) return;
  // Areas are compared, not stages: moving from stage 1201 to 1203 inside the area 1201 changes
  // nothing.
  const auto key = static_cast<int32_t>(GetWorldMapGroupIndex(static_cast<uint32_t>(partyInfo.MapIndex())));
  if (key == *stored) return;
  // The sign is tested before the cast, as -1 would become the key 4294967295.
  if (*stored >= 0 && WorldMapIconInfoDic.contains(static_cast<uint32_t>(*stored))) {
    ForEachSlotOf(static_cast<uint32_t>(*stored), [&](MapPartyGrid& slot) { slot.RemovePartyPosition(name); });
  }
  const auto map = MapUI::Instance();
  const std::optional<int32_t> number = map ? map->PartyNumber(name) : std::nullopt;
  if (!number || *number < 0 || !WorldMapIconInfoDic.contains(static_cast<uint32_t>(key))) return;
  ForEachSlotOf(static_cast<uint32_t>(key), [&](MapPartyGrid& slot) { slot.AddPartyPosition(*number, name); });
  // Stored once the markers stand, so that the next move or removal knows which area to clear.
  partyMapIndexDic[name] = key;
}

void WorldMapController::UpdatePartyMember(const PartyMemberInfo& member) { UpdatePartyNumber(member, member.Number); }

// The number is not kept here. A member without a marker is skipped and gets its number from the
// map window when it is first marked.
void WorldMapController::UpdatePartyNumber(const PartyMemberInfo& member, int32_t number) {
  const auto stored = partyMapIndexDic.Find(member.MemberName);
  if (!stored || *stored < 0) return;
  ForEachSlotOf(static_cast<uint32_t>(*stored),
                [&](MapPartyGrid& slot) { slot.SetPartyNumber(member, member.MemberName, number); });
}

void WorldMapController::RemovePartyMemberPosition(const std::string& name) {
  const auto stored = partyMapIndexDic.Find(name);
  if (!stored) return;
  if (*stored >= 0) {
    ForEachSlotOf(static_cast<uint32_t>(*stored), [&](MapPartyGrid& slot) { slot.RemovePartyPosition(name); });
  }
  // The entry goes even if the member was never marked; further reports are then ignored until
  // AddPartyMemberPosition is called again.
  partyMapIndexDic.erase(name);
}

void WorldMapController::RemoveAllPartyMemberPosition() {
  // Clearing the dictionary alone would leave the markers standing on the slots, so the members
  // are removed by name first.
  for (const std::string& name : partyMapIndexDic.Keys()) RemovePartyMemberPosition(name);
  partyMapIndexDic.clear();
}

}  // namespace farland
