/*
 * Draws the area map of one stage: its picture, the icons on it, the lists of NPCs, portals,
 * monsters and drops beside it, and the player's arrow. LoadMiniMapImage starts each stage afresh:
 * it drops the last stage's rows and icons, then decides from worldMapIndex whether the shown
 * stage is the player's own. That answer is kept in isPathMove, which OnTap and WalkTo consult
 * before a point on the map can become a walk. Taps on list rows go to MapUI, while taps on the
 * picture come straight to OnTap through the dragger. Quest marks are kept in a list of their own,
 * so that quest, level and tend changes can redraw them without reloading the stage.
 */
#include "ui/features/map/view/mini_map_controller.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/gacha_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "engine/navigation/grid_graph.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "foundation/master_pool.h"
#include "rules/classifications.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/map/view/map_dragger.h"
#include "ui/features/map/view/map_ui.h"
#include "ui/features/map/view/mini_map_followers.h"
#include "ui/features/map/view/mini_map_ui_guider.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/tutorial_event.h"
#include "world/entities/entity_manager.h"
#include "world/map/map_controller.h"
#include "world/map/path_guider_controller.h"
#include "world/map/teleport_triggers.h"
#include "world/map/walkable.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr float kIconScale = 0.75f;
constexpr float kQuestIconScale = 0.6f;
constexpr double kMonsterRefreshSeconds = 0.1;

// The list is emptied before its icons go back to the pool, so it never holds an icon that may
// already be in use elsewhere, and a second call finds nothing to return.
void Recycle(IconList& icons) {
  for (const Ref<SceneObject>& icon : std::exchange(icons, {})) MasterPool::Recycle(icon);
}

}  // namespace

FARLAND_COMPONENT(MinimapIconSlot);
FARLAND_COMPONENT(MiniMapMonsterSlot);
FARLAND_COMPONENT(MiniMapNPCNameSelect);

void MiniMapNPCNameSelect::Show(Vec3 position, const std::string& npcName, const std::string& jobName) {
  Object().SetLocalPosition(MiniMapHelper::ToMiniMap(position));
  _NPCName->SetText(npcName);
  _NPCJobName->SetText(jobName);
  // One of the two backgrounds is on at a time: with a job name the one for name and job, with an
  // empty job name the plain one.
  _JobNameBG->SetActive(!jobName.empty());
  _NameBG->SetActive(jobName.empty());
  SetActive(true);
}
FARLAND_COMPONENT(MiniMapController);

void MinimapIconSlot::SettingView(const MiniMapEntry& entry) {
  // An entry with an NPC is drawn as an NPC and its portal part is ignored, so the portal is read
  // only when no NPC is set.
  if (entry.Npc) return Init(*entry.Npc);
  InitTeleport(static_cast<uint32_t>(entry.Portal.teleportIndex), entry.Portal);
}

void MinimapIconSlot::Init(const NPCData& npcInfo) {
  _position = npcInfo.basePosition();
  if (const auto unit = TableManager::GetUnit(npcInfo.npcIndex)) {
    VessaAddressableManager::SetImageSprite(_Icon, "atlas_common", unit->MiniMapIcon);
    // Zero means the row leads to no stage; OnClick_MapImageInfoBtn returns on it.
    _stageIndex = 0;
    _slotType = SlotType::NPC;
    _npcName = ToLocales(unit->Name);
    _jobName = ToLocales(unit->TitleLocale);
    // The job in gold after a blank, as under the chosen NPC's name: in one colour the two would read as one name.
    _NpcName->SetText(_jobName.empty() ? _npcName : _npcName + " <color=gold>" + _jobName + "</color>");
  }
  // InitTeleport switches the same button on. Both ways set it outright, so a slot filled again
  // with the other kind of entry does not keep the wrong state.
  _MapImageInfoBtn->SetActive(false);
}

// An index without a teleport row leaves the slot as it was. Otherwise the row's stage is
// remembered, and the information button loads that stage's map.
void MinimapIconSlot::InitTeleport(uint32_t index, const PortalInfo& data) {
  const auto teleport = TableManager::GetTeleport(index);
  if (!teleport) return;
  VessaAddressableManager::SetImageSprite(_Icon, "atlas_common",
                                          NearScaleIconTrigger::GetAtlasNameByIconType(data.icontype));
  _position = data.position;
  _slotType = SlotType::TELEPORT;
  _stageIndex = teleport->StageIndex;
  _npcName = ToLocales(teleport->Name);
  // The empty job matters later: it is passed on with the name when the row is tapped, and Show
  // picks the background by it.
  _jobName.clear();
  _NpcName->SetText(_npcName);
  _MapImageInfoBtn->SetActive(true);
}

void MinimapIconSlot::OnClick_InfoBtn() {
  const auto map = MapUI::Instance();
  // Rows answer only while the selected stage is the player's own, since a tap here leads to a
  // walk and no path can be walked on another stage's map.
  if (!map || !map->IsCurrentMap()) return;
  map->SetPositionAndNpcName(_position, _npcName, _jobName);
  map->SelectMiniMapIcon(this);
  Publish(TutorialEvent{TutorialType::CLICKMAPNPCSLOT});
}

void MinimapIconSlot::OnClick_MapImageInfoBtn() {
  const auto map = MapUI::Instance();
  if (_stageIndex == 0 || !map) return;
  if (const auto stage = TableManager::GetStage(_stageIndex)) {
    map->LoadMiniMapImage(stage);
    map->CheckTeleportBtn(stage);
  }
}

void MiniMapMonsterSlot::SettingView(const StageMonster& monster) {
  // The index and the drops are stored before the unit lookup, so a tap can still hand them to the
  // drop panel when the unit has no row.
  _monsterIndex = monster.MonsterIndex;
  _gachaList = monster.Drops;
  const auto unit = TableManager::GetUnit(_monsterIndex);
  if (!unit) return;
  _Name->SetText(ToLocales(unit->Name));
  _TimeBossIcon->SetActive(unit->UnitType == TBL::UnitType_TimeBoss);
  if (const auto ani = TableManager::GetResourceAni(_monsterIndex, TBL::ItemType_None)) {
    VessaAddressableManager::SetImageSprite(_Icon, "atlas_poly", ani->UnitImageFile);
  }
}

void MiniMapMonsterSlot::OnClick_InfoBtn() {
  if (const auto map = MapUI::Instance()) map->ShowMonsterDropInfo(_Select, _gachaList, _monsterIndex);
  // Set last, so this row ends up highlighted whatever ShowMonsterDropInfo does with the object it
  // is given.
  _Select->SetActive(true);
}

void MiniMapController::Configure(LayoutReader& reader) {
  // NPC icons, quest marks and monster icons all spawn from this one template under _IconRoot,
  // which is why KeepMarkersInView finds them by walking that root's children. It has to be set
  // before a stage is loaded.
  _IconLayer = {Template::Require(reader.Require("icon")), _IconRoot};
  _Entries.SetRowLayout(reader.Require("slot"));
  _Monsters.SetRowLayout(reader.Require("monsterSlot"));
  _GameItems.SetRowLayout(reader.Require("itemSlot"));
}

void MiniMapController::OnStart() {
  _MapDragger->Tapped.Subscribe(this, [this](const PointerEvent& event) { OnTap(event); });
  if (const auto entities = EntityManager::Instance()) {
    entities->MyZoneType.Subscribe(this, [this](int32_t type) {
      if (const auto zone = TableManager::GetZone(type)) _ZoneText->SetKey(zone->Name);
    });
  }
  if (const auto quests = QuestManager::Instance()) {
    quests->QuestDictionary().CountChanged.Subscribe(this, [this](int) { RedrawQuestMarks(); });
    // A quest done may now be handed in.
    quests->QuestSubject().Subscribe(this, [this](const Shared<QuestInfo>& quest) {
      if (quest && quest->CompletedState) RedrawQuestMarks();
    });
  }
  if (const auto character = CharacterInfo::Instance()) {
    character->CharInfo.CharLv.Subscribe(this, [this](int32_t) { RedrawQuestMarks(); });
    character->CharInfo.CharTend.Subscribe(this, [this](int32_t) { RedrawQuestMarks(); });
  }
  Every(this, kMonsterRefreshSeconds, [this] {
    // Runs ten times a second, but moves the monster icons only while the map is open; Open and
    // SetActive keep the flag.
    if (_isOpen) MiniMapHelper::UpdateMonsterPosition(monsterIconDictionary);
  });
}

void MiniMapController::Open() {
  _isOpen = true;
  UpdatePlayerArrowPosition();
}

void MiniMapController::SetActive(bool enable) {
  _isOpen = enable;
  Object().SetActive(enable);
  _ContentMain->SetActive(enable);
}

void MiniMapController::ClearLists() {
  _Entries.Clear();
  _Monsters.Clear();
  _GameItems.Clear();
  // The selected slot is a row of _Entries, which was just cleared, so holding on to it would mark
  // a row that no longer belongs to the list.
  _selectIconSlot = nullptr;
  // This list also holds the icons that LoadNearScaleIconTrigger adds. Monster icons live in
  // monsterIconDictionary and are not touched here.
  Recycle(npcIconList);
  Recycle(questMarkList);
}

void MiniMapController::LoadMiniMapImage(StageRow stageData, uint32_t worldMapIndex) {
  _worldMapIndex = worldMapIndex;
  _stageData = stageData;
  // Ends the previous stage's scope first: a portal callback still waiting for that stage then
  // fails its owner check and cannot add its rows to the new list.
  _Stage.Reset();
  gameItemDictionary.clear();
  MiniMapHelper::CalculateQuestMarkMap(stageData->Index);
  ClearLists();
  MiniMapHelper::AlertNotExistMinimapImage(_MiniMapImageObj->Object(), stageData, *_AlertText);
  LoadNearScaleIconTrigger(stageData);

  // With the player on stage 12, loading stage 12 centres the picture on the player and turns on
  // the arrow, the guide arrows, the zone name and walking. Loading stage 15 puts the picture at
  // its initial position and turns all four off.
  const bool current = worldMapIndex == stageData->Index;
  if (current) {
    UpdatePlayerArrowPosition();
  } else {
    _MapDragger->CalculateBoundary();
    _MapDragger->InitMiniMapPosition();
  }
  _MiniMapArrow->SetActive(current);
  _MiniMapUIGuider->SetActiveGuideArrows(current);
  isPathMove = current;
  _ZoneText->SetActive(current);
  HideNpcName();
  Object().SetActive(true);
  ShowRecommendedPower();
}

// The lookups form a chain from user to class to the stage's recommendation for that class. If one
// of them is missing, the whole panel is hidden rather than left with the last stage's number.
void MiniMapController::ShowRecommendedPower() {
  const auto user = UserInfo::Instance();
  const auto classStat = user ? TableManager::GetDefaultClassStat(user->SelectCharType) : nullptr;
  const auto recommended =
      classStat ? TableManager::GetRecommendStage(_stageData->Index, classStat->ClassType) : nullptr;
  _CombatPowerInfo->SetActive(static_cast<bool>(recommended));
  if (recommended) _CombatPowerText->SetText(Helpers::DrawNumber(recommended->RecommendCombatPower));
}

// Returns null for an unknown unit, a target NPC, an NPC without a quest state, or a failed spawn.
// A spawned icon is put in questMarkList here, so callers need not keep the result.
Ref<SceneObject> MiniMapController::AddQuestIcon(const NPCData& npcInfo, uint32_t mapIndex) {
  const auto unit = TableManager::GetUnit(npcInfo.npcIndex);
  if (!unit || FLM_Extentions::IsTargetNPC(unit->UnitType)) return nullptr;
  const QuestMarkState state = MiniMapHelper::GetQuestMarkState(npcInfo.npcIndex, mapIndex);
  if (state == QuestMarkState::None) return nullptr;
  const Ref<SceneObject> icon =
      MasterPool::Spawn(_IconLayer.source, _IconLayer.parent.Get(), MiniMapHelper::ToMiniMap(npcInfo.basePosition()));
  if (!icon) return nullptr;
  // Scale and rotation are set each time because a pooled icon may still carry those of its last
  // use.
  icon->SetLocalScale(Vec3(kQuestIconScale));
  icon->SetLocalRotation(Quat(1, 0, 0, 0));
  VessaAddressableManager::SetImageSprite(icon->Get<Image>(), "atlas_common", MiniMapHelper::GetQuestIconName(state));
  questMarkList.push_back(icon);
  return icon;
}

void MiniMapController::AddNPCInfo(const NPCData& npcInfo) {
  const auto unit = TableManager::GetUnit(npcInfo.npcIndex);
  if (!unit) return;
  // These two conditions govern the list row alone; the icon on the picture is tried for every
  // known unit.
  if (FLM_Extentions::IsValidTableString(unit->MiniMapIcon) && unit->IsMiniMap) {
    _Entries.Add({.Npc = npcInfo});
  }
  if (const auto icon = MiniMapHelper::LoadNpcIcon(_IconLayer, npcInfo, kIconScale)) npcIconList.push_back(icon);
}

void MiniMapController::LoadNearScaleIconTrigger(StageRow stage) {
  MiniMapHelper::LoadNearScaleIconTrigger(_Stage, stage, _IconLayer, npcIconList);
  NPCInfoManager::MakeInstance().UpdateNearScaleIconTriggerDictionary(
      stage, [this, owner = Owner(_Stage)](const std::vector<PortalInfo>& portals) {
        if (!owner) return;
        for (const PortalInfo& portal : portals) _Entries.Add({.Portal = portal});
      });
}

void MiniMapController::LoadMonsterAndGameItemImages(const std::vector<int32_t>& monsterIndexList) {
  if (monsterIndexList.empty()) {
    _MonsterText->SetActive(false);
    _GameItemText->SetActive(false);
    return;
  }
  _MonsterText->SetActive(true);
  // LoadGameItemDictionary fills this dictionary as a side effect, so it is cleared before the
  // loop and read only after it. If two monsters both drop item 501, each keeps it in its own
  // Drops, but the item list shows it once.
  gameItemDictionary.clear();
  std::vector<StageMonster> monsters;
  for (const int32_t monster : monsterIndexList) {
    monsters.push_back({.MonsterIndex = monster, .Drops = LoadGameItemDictionary(monster)});
  }
  _Monsters.Show(monsters);
  _GameItemText->SetActive(!gameItemDictionary.empty());
  std::vector<ReceiveItemInfo> drops;
  for (const auto& [itemIndex, unused] : gameItemDictionary) {
    const auto item = TableManager::GetItem(itemIndex);
    // Zen is left out of the item slots, as are indexes without an item row.
    if (item && item->ItemType != TBL::ItemType_Zen)
      drops.push_back({.ItemIndex = static_cast<int32_t>(item->Index), .ItemCount = 1});
  }
  _GameItems.Show(drops);
  // The drops stand on the map's own panel.
  for (const Ref<ViewItemSlot>& slot : _GameItems.Rows()) slot->SetBG(false);
}

// The monster's drop group, then its boost group.
Rows<TBL::FLM_Gacha::Gacha> MiniMapController::LoadGameItemDictionary(int32_t monsterIndex) {
  Rows<TBL::FLM_Gacha::Gacha> drops;
  const auto data = TableManager::GetUnitData(monsterIndex);
  if (!data) return drops;
  for (const uint32_t group : {data->DropGroup, data->BoosterDropGroup}) {
    // Zero means the monster has no such group.
    if (group == 0) continue;
    for (const auto& row : TableManager::GetGachaList(group)) drops.push_back(row);
  }
  for (const auto& row : drops) {
    // The keys alone matter; the dictionary serves as a set of distinct items, while the returned
    // rows keep their duplicates.
    if (!gameItemDictionary.contains(row->ItemIndex)) gameItemDictionary[row->ItemIndex] = 0;
  }
  return drops;
}

void MiniMapController::UpdatePlayerArrowPosition() {
  _MapDragger->CalculateBoundary();
  _MiniMapArrow->UpdatePosition();
  if (const Ref<Unit2D> player = EntityManager::MyUnit()) {
    const Vec3 position = player->Position();
    // The ground plane is x and z, so the world's z becomes the picture's y. Without a player unit
    // the picture stays where it is.
    MoveToCenterPosition(position.x, position.z);
  }
}

void MiniMapController::MoveToCenterPosition(float x, float y) {
  _MiniMapArrow->UpdatePosition();
  const float angle = glm::degrees(glm::eulerAngles(_MapContent->LocalRotation()).z);
  // The scale is negated because a point is brought to the middle by moving the picture the
  // opposite way. The angle is the picture's own turn, converted from radians to degrees.
  _MapMoveController->MoveToCenterPosition(x, y, -MiniMapHelper::GetMiniMapScale(), angle);
}

void MiniMapController::SetSelectIconSlot(Ref<MinimapIconSlot> slot) {
  // The old slot is unmarked before the new one is marked, so tapping the same row twice leaves it
  // highlighted. A null slot only takes the highlight away.
  if (_selectIconSlot) _selectIconSlot->MarkSelected(false);
  if (!slot) return;
  _selectIconSlot = std::move(slot);
  _selectIconSlot->MarkSelected(true);
}

void MiniMapController::SetPositionAndNpcName(Vec3 position, std::string npcName, std::string jobName) {
  // In a battle the goal is moved to walkable ground near the NPC or portal, and the name label
  // then stands at that goal, not at the original position.
  if (Battle::InstanceExists()) position = GetNearWalkablePos(position);
  _moveToPosition = position;
  WalkTo(position);
  _MiniMapNPCNameSelect->Show(position, npcName, jobName);
}

// The point chosen on the map counts as the one tapped, as a quest walk's does: a walk that ends on a portal goes
// through it, as a step onto it does.
void MiniMapController::WalkTo(Vec3 position) const {
  if (const auto guider = PathGuiderController::Instance()) guider->Create(position, false, isPathMove);
  if (const auto battle = Battle::Instance(); battle && isPathMove) battle->ClickPos = position;
}

bool MiniMapController::IsMapDragging() const { return _MapDragger && _MapDragger->IsDragging(); }

Ref<SceneObject> MiniMapController::GetNpcListItem(int32_t npcIndex) const {
  const auto row =
      _Entries.RowWhere([npcIndex](const auto& entry) { return entry.Npc && entry.Npc->npcIndex == npcIndex; });
  return row ? &row->Object() : nullptr;
}

// The picture's own placement turns a screen point back into the map; a picture unit is a fifth of a world unit.
Vec3 MiniMapController::ScreenToWorld(Vec2 screenPoint) const {
  // Dividing by the map scale undoes the scaling of world positions onto the picture. The result
  // has height 0, as the picture knows none.
  const Vec2 local = RectTransform::Of(*_IconRoot).ScreenToLocal(screenPoint) / MiniMapHelper::GetMiniMapScale();
  return {local.x, 0, local.y};
}

void MiniMapController::OnTap(const PointerEvent& event) {
  if (!_MiniMapImageObj || _AlertText->ActiveSelf() || !isPathMove) return;
  const Vec3 target = ScreenToWorld(event.Position);
  const auto map = MapController::Instance();
  const GridGraph* graph = map ? map->navGraph() : nullptr;
  if (!graph) return;
  // A tap whose nearest node is blocked is ignored, not moved to walkable ground as
  // SetPositionAndNpcName does. When the node is walkable, the walk goes to the tapped point
  // itself, not to the node.
  if (const GridNode& node = graph->Nearest(target); node.Walkable()) {
    WalkTo(target);
  }
}

void MiniMapController::AddMonsterIcon(int32_t entityId, Vec3 position) {
  MiniMapHelper::AddMonsterIcon(entityId, position, monsterIconDictionary, _IconLayer);
}

void MiniMapController::ActiveMonsterIcons(bool value) {
  for (const auto& [entity, icon] : monsterIconDictionary) {
    if (!icon) return;
    icon->SetActive(value);
  }
}

void MiniMapController::SetFullScreen(bool full) {
  _ZoneText->SetFontSize(full ? 18 : 14);
  for (Text* text : {_CombatPowerLabel.Get(), _CombatPowerText.Get()}) text->SetFontSize(full ? 18 : 14);
}

namespace {

// The shift along one axis that brings every marker cut at an edge of [low, high) wholly inside; a marker cut at both
// ends, or markers cut at opposite edges, leave the lower edge's need first.
float ShiftInside(float need, float low, float high, float from, float to) {
  // With edges 0 and 100, a marker from -8 to 12 needs a shift of 8 and one from 95 to 110 needs
  // -10. If both are present the result is 8 in either order: max(-10, 8) replaces the negative
  // need, and a positive need blocks the second branch.
  if (from < low && to > low) return std::max(need, low - from);
  if (to > high && from < high && need <= 0) return std::min(need, high - to);
  return need;
}

}  // namespace

// The picture of another stage starts centred, but a marker lying across the viewport's edge is then cut in half: the
// picture moves just enough to show such markers whole, as far as its bounds let it.
void MiniMapController::KeepMarkersInView() {
  RectTransform& viewport = RectTransform::Of(_MapDragger->Object());
  // The layout is rebuilt before anything is measured, since the screen rectangles below would
  // otherwise be those of the old layout.
  RectTransform::Of(Object()).RebuildLayout();
  _MapDragger->CalculateBoundary();
  constexpr int kPasses = 3;  // a shift may bring another marker to the edge
  for (int pass = 0; pass < kPasses; ++pass) {
    const Rect seen = viewport.ScreenRect();
    Vec2 shift{0};
    for (SceneObject* marker : _IconRoot->Children()) {
      if (!marker->ActiveInHierarchy()) continue;
      const Rect drawn = RectTransform::Of(*marker).ScreenRect();
      // Markers wholly outside the view are left there, and one larger than the viewport could
      // never fit, so neither may pull the picture.
      if (!drawn.Overlaps(seen) || drawn.width > seen.width || drawn.height > seen.height) continue;
      shift.x = ShiftInside(shift.x, seen.x, seen.Max().x, drawn.x, drawn.Max().x);
      shift.y = ShiftInside(shift.y, seen.y, seen.Max().y, drawn.y, drawn.Max().y);
    }
    if (shift == Vec2(0)) return;
    const Vec2 centre = seen.Center();
    // The shift is measured in screen units but the picture moves in local ones. Converting two
    // points and subtracting cancels the viewport's offset and leaves the scale: on a canvas drawn
    // at double size, 8 screen units become 4.
    const Vec2 moved = viewport.ScreenToLocal(centre + shift) - viewport.ScreenToLocal(centre);
    const Vec3 before = _MapContent->LocalPosition();
    _MapContent->SetLocalPosition(before + Vec3(moved, 0));
    _MapDragger->UpdateBounds();
    if (_MapContent->LocalPosition() == before) return;  // the bounds allow no more
  }
}

void MiniMapController::ClampPosition() {
  // The limits depend on the current sizes, so they are measured again before the position is held
  // to them.
  _MapDragger->CalculateBoundary();
  _MapDragger->UpdateBounds();
}

void MiniMapController::ClearMinimapImage() { _MiniMapImageObj->SetSprite(nullptr); }

// The marks of the stage that is shown, which need not be the player's.
void MiniMapController::RedrawQuestMarks() {
  // Quest and level signals are subscribed in OnStart and may arrive before a stage has been
  // loaded, when there is nothing to mark.
  if (_stageData) CalcualteAndDrawQuestMark(_stageData->Index);
}

void MiniMapController::CalcualteAndDrawQuestMark(uint32_t mapIndex) {
  if (!_stageData) return;
  // The states are worked out again before the icons are drawn, because AddQuestIcon only looks
  // them up. The old marks are returned first, so an NPC never carries two.
  MiniMapHelper::CalculateQuestMarkMap(mapIndex);
  Recycle(questMarkList);
  for (const NPCData& placement : NPCInfoManager::MakeInstance().UpdateWorldNPCDataDictionary(_stageData)) {
    AddQuestIcon(placement, mapIndex);
  }
}

}  // namespace farland
