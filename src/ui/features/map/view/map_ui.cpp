/*
 * Runs the map window: an area map, a world map and a planet map as tabs, in a small frame or over
 * the full screen. LoadMiniMapImage picks the stage to show and fills the area map, ChangeMenu
 * switches the tab and its buttons, and ApplyFrame lays out the frame; nearly all three read or
 * write the selected stage, the current tab and the frame flag. World, party and path events
 * arrive through the observers and are passed on to the map controllers. A stage must be loaded
 * before ChangeMenu is called, because the tab takes its title and teleport cost from it.
 */
#include "ui/features/map/view/map_ui.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"
#include "engine/tween/transform_tweens.h"
#include "field/battle.h"
#include "field/death_facts.h"
#include "field/field_touches.h"
#include "field/npc_taps.h"
#include "field/teleport_facts.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "rules/classifications.h"
#include "rules/number_texts.h"
#include "support/text_format.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"
#include "ui/features/map/state/npc_info_manager.h"
#include "ui/features/map/view/difficulty_guider.h"
#include "ui/features/map/view/map_monster_drop_info.h"
#include "ui/features/map/view/mini_map_controller.h"
#include "ui/features/map/view/mini_map_ui.h"
#include "ui/features/map/view/mini_map_ui_guider.h"
#include "ui/features/map/view/planet_map_controller.h"
#include "ui/features/map/view/world_map_controller.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/tutorial_event.h"
#include "world/entities/entity_facts.h"
#include "world/map/path_guide_facts.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_facts.h"

namespace farland {
namespace {

// Gives 0 without a network client. LoadMiniMapImage returns at once when no stage row is found
// for the index.
uint32_t PlayerMapIndex() {
  const auto client = NetworkClient::Instance();
  return client ? static_cast<uint32_t>(client->MapIndex) : 0;
}

// The unit types that LoadMiniMapImage collects for the monster list; other placements get an icon
// but no entry there.
bool IsMonster(TBL::UnitType type) {
  return type == TBL::UnitType_Monster || type == TBL::UnitType_Boss || type == TBL::UnitType_WorldBoss ||
         type == TBL::UnitType_TimeBoss;
}

constexpr double kDifficultyDescSeconds = 2;
constexpr float kSmallFrameWidth = 440;
constexpr float kSmallInfoHeight = 250;
constexpr float kFullInfoWidth = 380;

// Stages whose panel must not unfold on the area tab. A missing stage counts as hiding nothing.
// LockInfo goes further than Unknown: it also replaces the list with a message and keeps the panel
// away in full screen.
bool HidesInfo(Checked<const TBL::FLM_Stage::Stage> stage) {
  return stage && (stage->MiniMapType == TBL::MiniMapType_Unknown || stage->MiniMapType == TBL::MiniMapType_LockInfo);
}

// The advice depends on the class of the selected character, found by way of its default stats.
// With no user, no stats or no matching row the result is null, and the teleport popup then leaves
// out its warning.
Checked<const TBL::FLM_Stage::RecommendStage> Recommended(uint32_t stageIndex) {
  const auto user = UserInfo::Instance();
  const auto classStat = user ? TableManager::GetDefaultClassStat(user->SelectCharType) : nullptr;
  return classStat ? TableManager::GetRecommendStage(stageIndex, classStat->ClassType) : nullptr;
}

}  // namespace

FARLAND_COMPONENT(MapUI);

// Observers that matter just for an open window check Opened() themselves; the party, monster and
// guide observers update their markers whether it is open or not, so that the maps are up to date
// when it opens.
void MapUI::ConfigureExtraObservers() {
  GroundTapHold::Offer(this, [this] { return IsDragging(); });
  Hear<NpcTapped>(this, [this] {
    if (Opened()) Close(false);
  });
  Hear<DeathWindowOpened>(this, [this] { Close(false); });
  AnswerShowing(this, Showing::MapNpc, [this](int32_t npcIndex) { return GetNpcListItem(npcIndex); });
  // The full-screen map keeps the character window down, as a full-screen window does.
  BattleUIController::OfferFullScreenSide(this, [this] { return Opened() && _isFullScreen; });
  Hear<StageDungeonJoined>(this, [this] { RemoveAllMonsterIcon(); });
  // A time boss is marked on both maps while it is in the world.
  Hear<UnitAppeared>(this, [this](const UnitAppeared& appeared) {
    if (FLM_Extentions::IsTimeBoss(appeared.Unit.UnitType))
      AddMonsterIcon(appeared.Unit.EntityId, appeared.Unit.Position());
  });
  // Arrivals are filtered to time bosses but departures are not, so RemoveMonsterIcon also
  // receives ids that never had an icon.
  Hear<UnitLeft>(this, [this](const UnitLeft& left) { RemoveMonsterIcon(left.EntityId); });
  Hear<TeleportBegun>(this, [this] {
    if (Opened()) Close(true);
  });
  Hear<PartyMemberMoved>(this, [this](const PartyMemberMoved& moved) { UpdatePartyMemberPosition(moved.partner); });
  // The world's ground plane is x and z, so z is passed as the map's y and the height is dropped.
  Hear<OwnUnitWarped>(this, [this](const OwnUnitWarped& warped) {
    if (Opened()) UseTeleportScroll(warped.Position.x, warped.Position.z);
  });
  Hear<PathGuideAsked>(this, [this] { HideNpcName(); });
  Hear<PathGuideFound>(this, [this](const PathGuideFound& found) { SpawnGuideArrows(found.Corners, 2); });
  Hear<PathGuideAdvanced>(this, [this] { CheckRemoveGuideArrows(MiniMapHelper::GetMiniMapScale()); });
  Hear<PathGuideStopped>(this, [this] {
    RecycleGuideArrows();
    HideNpcName();
  });
  const auto party = PartyManager::Instance();
  // Everything below needs the party. An observer that has nothing to do with it belongs above
  // this return, or it would be missing when there is no party manager.
  if (!party) return;
  const auto& members = party->PartyMemberDictionary();
  members.Added.Subscribe(this, [this](const auto&, const auto& member) { AddPartyMember(*member); });
  members.Removed.Subscribe(this, [this](const auto& name, const auto&) { RemovePartyMember(name); });
  members.Cleared.Subscribe(this, [this] { RemoveAllPartyMemberPosition(); });
  party->PartySubject().Subscribe(this, [this](const auto& member) {
    MiniMapHelper::UpdatePartyMember(*member, _MiniMapController->PartyPositions(),
                                     static_cast<int32_t>(_worldMapSelectIndex));
    _WorldMapController->UpdatePartyMember(*member);
  });
}

// The lists of the area and world tabs live in the information panel; the world map makes its slots.
void MapUI::OnMessageStart() {
  SceneObject& lists = _MiniMapInfo->GetInChildren<ScrollView>()->Content();
  // Both lists end up in one scroll content, so ChangeMenu has to hide one whenever it shows the
  // other.
  _MinimapContentMain->SetParent(&lists);
  _WorldMapContentMain->SetParent(&lists);
  _WorldMapController->SetTeleportBtn(&_TeleportBtn->Object());
}

// Runs for members who join and again for the whole party at each opening, so it can be called for
// a member who already has a marker.
void MapUI::AddPartyMember(const PartyMemberInfo& member) {
  MiniMapHelper::AddPartyMember(member, _MiniMapController->IconLayer(), _MiniMapController->PartyPositions());
  _WorldMapController->AddPartyMemberPosition(member);
}

void MapUI::RemovePartyMember(const std::string& name) {
  MiniMapHelper::RemovePartyMember(name, _MiniMapController->PartyPositions());
  _WorldMapController->RemovePartyMemberPosition(name);
  _PartyNumberIndexDic.erase(name);
}

void MapUI::RemoveAllPartyMemberPosition() {
  MiniMapHelper::RemoveAllPartyMemberPosition(_MiniMapController->PartyPositions());
  _WorldMapController->RemoveAllPartyMemberPosition();
}

// The number is kept by member name, apart from the markers, and a new one replaces the old.
// PartyNumber answers with nothing for a name that was never numbered or has left the party.
void MapUI::UpdatePartyNumber(const PartyMemberInfo& member, int32_t number) {
  _PartyNumberIndexDic.insert_or_assign(member.MemberName, number);
  MiniMapHelper::UpdatePartyNumber(member, _MiniMapController->PartyPositions(), number,
                                   static_cast<int32_t>(_worldMapSelectIndex));
  _WorldMapController->UpdatePartyNumber(member, number);
}

void MapUI::UpdatePartyMemberPosition(const FarlandProtocol::PartyUpdatePartherInfo& partyInfo) {
  MiniMapHelper::UpdatePartyMemberPosition(partyInfo, _MiniMapController->PartyPositions(),
                                           static_cast<int32_t>(_worldMapSelectIndex));
  _WorldMapController->UpdatePartyMemberPosition(partyInfo);
}

std::optional<int32_t> MapUI::PartyNumber(const std::string& name) const {
  const auto number = _PartyNumberIndexDic.Find(name);
  return number ? std::optional(*number) : std::nullopt;
}

// A marker shows while its member was last seen, online, on the shown stage.
void MapUI::ShowPartyPositions() {
  for (const auto& [name, marker] : _MiniMapController->PartyPositions()) {
    if (marker) {
      marker->SetActive(MiniMapHelper::IsShowPartyPosition(
          marker->GetMapIndex(), static_cast<int32_t>(_worldMapSelectIndex), marker->GetOnline(), name));
    }
  }
}

// Opening resets the window to the small frame, the area tab and the player's own stage. Both
// stage indices are set before the picture loads, and the picture loads before ChangeMenu, which
// reads the selected stage and the area name left by the loading.
void MapUI::OnOpened() {
  MiniMapHelper::AllCalculateQuestMarkMap();
  if (_isFullScreen) ChangeSmallScreen();
  if (const auto party = PartyManager::Instance()) {
    for (const auto& member : party->PartyMemberDictionary().Values()) AddPartyMember(*member);
  }
  _IsHideMenus = {};
  HideMenu(false);
  _tabIndex = MapTabIndexType::MiniMap;
  _worldMapIndex = _worldMapSelectIndex = PlayerMapIndex();
  LoadMiniMapImage(TableManager::GetStage(_worldMapIndex));
  // The tab index already says MiniMap here, so if the toggle reports this change,
  // OnValueChanged_Toggle_Local returns without switching again.
  _Mini_Toggle_Local->SetOn(true);
  _TeleportBtn->SetActive(false);
  _MapMonsterDropInfo->SetActive(false);
  Publish(TutorialEvent{TutorialType::OPENMAP});
  _FoldBtnActiveImage->SetActive(false);
  _MiniMapController->Open();
  _WorldMapController->SetActive(false);
  _PlanetMapController->SetActive(false);
  UpdateWorldMapDifficulty();
  ChangeMenu(MapTabIndexType::MiniMap);
}

void MapUI::SetActive(bool enable) { _Base->SetActive(enable); }

// A teleport leaves the stage, so its monster and quest icons are wiped from this window and from
// the mini map first. A plain close keeps them for the next opening.
void MapUI::Close(bool isTeleport) {
  if (isTeleport) {
    _MiniMapController->DestoryMonsterIcons();
    if (const auto miniMap = MiniMapUI::Instance()) miniMap->ClearQuestIcon();
    RemoveAllMonsterIcon();
  }
  Close();
}

void MapUI::OnClosed() {
  _WorldMapController->SetActive(false);
  _MiniMapController->SetActive(false);
  // Set before ChangeSmallScreen, which clears the fold state of the current tab and sets the
  // toggles from it.
  _tabIndex = MapTabIndexType::MiniMap;
  ChangeSmallScreen();
}

// The planet map does not pan, so it never counts as dragged; the last return serves a value
// outside the enum.
bool MapUI::IsDragging() const {
  if (!Opened()) return false;
  switch (_tabIndex) {
    case MapTabIndexType::WorldMap: return _WorldMapController->IsMapDragging();
    case MapTabIndexType::MiniMap: return _MiniMapController->IsMapDragging();
    case MapTabIndexType::PlanetMap: return false;
  }
  return false;
}

// Each frame has its own strip of tabs, and these two getters pick the toggle of the strip that
// shows. In the toggles' names, Local is the area map and Area is the world map.
Toggle& MapUI::AreaToggle() const { return _isFullScreen ? *_Full_Toggle_Local : *_Mini_Toggle_Local; }

Toggle& MapUI::WorldToggle() const { return _isFullScreen ? *_Full_Toggle_Area : *_Mini_Toggle_Area; }

// Makes a stage the selected one and rebuilds the area map for it: picture, placements, monster
// list, title and party markers. A null stage changes nothing, so the former selection stays. The
// window may be showing any tab at this time; the switch to the area tab is left to the caller.
void MapUI::LoadMiniMapImage(StageRow stage) {
  if (!stage) return;
  const bool locked = stage->MiniMapType == TBL::MiniMapType_LockInfo;
  _MinimapContentMain->SetActive(!locked);
  _EmptyInfoMsg->SetActive(locked);
  _worldMapIndex = PlayerMapIndex();
  // Must be set before the steps below, since the visibility of monster icons and party markers
  // depends on which stage is selected.
  _worldMapSelectIndex = stage->Index;
  monsterIndexList.clear();

  MiniMapController& area = *_MiniMapController;
  area.ActiveMonsterIcons(IsCurrentMap());
  area.LoadMiniMapImage(stage, _worldMapIndex);
  for (const NPCData& placement : NPCInfoManager::MakeInstance().UpdateWorldNPCDataDictionary(stage)) {
    // A placement that yields a quest icon gets no ordinary entry, so that one figure does not
    // appear twice.
    if (!area.AddQuestIcon(placement, stage->Index)) area.AddNPCInfo(placement);
    const auto unit = TableManager::GetUnit(placement.npcIndex);
    // A monster stands at many places but is listed once. Placements 205, 101, 205 leave 205, 101
    // here, and the sort below makes it 101, 205, whatever order they came in.
    if (unit && IsMonster(unit->UnitType) &&
        std::ranges::find(monsterIndexList, placement.npcIndex) == monsterIndexList.end()) {
      monsterIndexList.push_back(placement.npcIndex);
    }
  }
  std::ranges::sort(monsterIndexList);
  area.LoadMonsterAndGameItemImages(monsterIndexList);
  // Kept apart from the title text because the other tabs overwrite the title: ChangeMenu puts
  // this name back, and the teleport popup uses it too.
  _areaMapName = ToLocales(stage->Locale);
  _MapName->SetText(_areaMapName);
  ColourTitle(stage);
  ShowFullScreenInfoMsg();
  ShowPartyPositions();
  if (!IsCurrentMap()) area.KeepMarkersInView();
}

void MapUI::ColourTitle(StageRow stage) {
  const auto guider = DifficultyGuider::Instance();
  if (!guider || !stage) return;
  // The rating is worked out for this stage first, then read. Without a guider the title keeps the
  // colour it had.
  guider->Calculate(stage->Index);
  _MapName->SetColor(DifficultyColor(guider->GetDifficulty(stage->Index)));
}

// Switches what the window shows without loading a stage. In each case the tab index is set before
// HideMenu and ShowFullScreenInfoMsg, because both act on the current tab; set later, the fold
// state would be stored under the tab being left.
void MapUI::ChangeMenu(MapTabIndexType tab) {
  const StageRow shown = TableManager::GetStage(_worldMapSelectIndex);
  _FoldBtn->SetActive(!_isFullScreen && tab != MapTabIndexType::PlanetMap);  // the planet has no list to unfold
  switch (tab) {
    case MapTabIndexType::MiniMap: {
      // Set silently so that the toggle's handler does not start a second switch from within this
      // one.
      AreaToggle().SetOnSilently(true);
      _tabIndex = tab;
      _WorldMapController->SetActive(false);
      _PlanetMapController->SetActive(false);
      _MiniMapController->SetActive(true);
      ApplyRuleA(shown);
      _ZoomInOnObj->SetActive(false);
      _ZoomOutOnObj->SetActive(true);
      _MapName->SetText(_areaMapName);
      ColourTitle(shown);
      // A fold state remembered from another stage must not unfold the panel of one that withholds
      // its information.
      if (HidesInfo(shown)) _IsHideMenus[static_cast<size_t>(tab)] = false;
      if (const auto row = shown ? TableManager::GetWorldMapFromStageIndex(shown->Index) : nullptr) {
        UpdateTeleportInfo(row->TeleportIndex);
      }
      HideMenu(_IsHideMenus[static_cast<size_t>(tab)]);
      // HideMenu shows the panel in full screen whatever its argument, so a locked stage has to
      // hide it again afterwards, and the message below is decided after that.
      if (shown && shown->MiniMapType == TBL::MiniMapType_LockInfo) _MiniMapInfo->SetActive(false);
      ShowFullScreenInfoMsg();
      _WorldMapContentMain->SetActive(false);
      _MinimapContentMain->SetActive(true);
      _InfoTitle->SetKey("Map_Info");
      break;
    }
    case MapTabIndexType::WorldMap:
      WorldToggle().SetOnSilently(true);
      _tabIndex = tab;
      _PlanetMapController->SetActive(false);
      _WorldMapController->SetActive(true);
      _WorldMapController->SetTeleportBtn(&_TeleportBtn->Object());
      // The world map starts from the player's stage, not from the one that was being viewed on
      // the area tab.
      _WorldMapController->SelectWorldMapIcon(_worldMapIndex);
      _WorldMapController->SetWorldMapBG(_worldMapIndex);
      _MiniMapController->SetActive(false);
      _TeleportBtn->SetActive(false);
      _EmptyInfoMsg->SetActive(false);
      _ZoomInOnObj->SetActive(true);
      _ZoomOutOnObj->SetActive(true);
      _MapName->SetKey("Map_Earth_1");
      _MapName->SetColor(kWhite);
      _MinimapContentMain->SetActive(false);
      _WorldMapContentMain->SetActive(true);
      _InfoTitle->SetKey("Map_Places");
      HideMenu(_IsHideMenus[static_cast<size_t>(tab)]);
      _FullScreenInfoMsg->SetActive(false);
      break;
    case MapTabIndexType::PlanetMap: {
      _tabIndex = tab;
      _WorldMapController->SetActive(false);
      _MiniMapController->SetActive(false);
      _PlanetMapController->SetActive(true);
      _PlanetMapController->SelectMapIcon(_worldMapIndex);
      _ZoomInOnObj->SetActive(true);
      _ZoomOutOnObj->SetActive(false);
      _MapName->SetKey("Map_WorldMap");
      _MapName->SetColor(kWhite);
      _TeleportBtn->SetActive(false);
      _MinimapContentMain->SetActive(false);
      _WorldMapContentMain->SetActive(false);
      HideMenu(_IsHideMenus[static_cast<size_t>(tab)]);
      _EmptyInfoMsg->SetActive(shown && shown->MiniMapType == TBL::MiniMapType_LockInfo);
      break;
    }
  }
}

// The panel of lists: in the small frame it unfolds by the fold button; over the whole screen it is always there.
void MapUI::HideMenu(bool value) {
  // Despite the name, true means that the panel is unfolded. The value is remembered for the
  // current tab even in full screen, where it has no effect on the panel, and ChangeMenu reads it
  // when the tab comes back.
  _IsHideMenus[static_cast<size_t>(_tabIndex)] = value;
  if (_isFullScreen) {
    _MiniMapInfo->SetActive(true);
  } else {
    _MiniMapInfo->SetActive(value);
    _FoldBtnActiveImage->SetActive(value);
  }
  RectTransform::Of(*_MiniMapInfo).RebuildLayout();
}

bool MapUI::ShowsInfoPanel() const { return _MiniMapInfo->ActiveSelf(); }

// Reads the panel's actual state, so it has to be called after each change to the panel; called
// before, it would decide by the old state.
void MapUI::ShowFullScreenInfoMsg() {
  _FullScreenInfoMsg->SetActive(_tabIndex == MapTabIndexType::MiniMap && !ShowsInfoPanel());
}

void MapUI::OnClick_FoldBtn() {
  // A stage that withholds its information answers with a message and stays folded. An already
  // unfolded panel is left alone below, so the tutorial event goes out just for a press that
  // really unfolds it.
  if (_tabIndex == MapTabIndexType::MiniMap && HidesInfo(TableManager::GetStage(_worldMapSelectIndex))) {
    PopupController::Instance()->AddMsg("Map_UnknownLocate_Info", ToLocales("Map_UnknownLocate_Info"));
    _FoldBtnActiveImage->SetActive(false);
    return;
  }
  if (_FoldBtnActiveImage->ActiveSelf()) return;
  HideMenu(true);
  ShowFullScreenInfoMsg();
  Publish(TutorialEvent{TutorialType::CLICKMAPQUICKMOVE});
}

void MapUI::OnClick_MinimapInfoBtnClose() {
  _FoldBtnActiveImage->SetActive(false);
  HideMenu(false);
  ShowFullScreenInfoMsg();
}

void MapUI::OnClick_FullScreenBtn() { ChangeFullScreen(); }

void MapUI::OnClick_FullScreenCloseBtn() { ChangeSmallScreen(); }

// The small frame starts folded, and the stored state of the current tab is cleared to match. The
// difficulty note is stopped first, since its button belongs to the full screen. The message comes
// last because it depends on the hidden panel.
void MapUI::ChangeSmallScreen() {
  StopDifficultyDesc();
  ApplyFrame(false);
  _MiniMapInfo->SetActive(false);
  _FoldBtnActiveImage->SetActive(false);
  _IsHideMenus[static_cast<size_t>(_tabIndex)] = false;
  _MiniMapController->UpdatePlayerArrowPosition();
  _WorldMapController->ResetView();
  ShowFullScreenInfoMsg();
}

// The panel is always present here except for a locked stage on the area tab. Clamping follows
// ApplyFrame because the new frame changes the room around the map, and a position allowed before
// may lie outside the new bounds.
void MapUI::ChangeFullScreen() {
  ApplyFrame(true);
  _EmptyInfoMsg->SetActive(false);
  const StageRow shown = TableManager::GetStage(_worldMapSelectIndex);
  const bool locked = _tabIndex == MapTabIndexType::MiniMap && shown && shown->MiniMapType == TBL::MiniMapType_LockInfo;
  _MiniMapInfo->SetActive(!locked);
  _MiniMapController->ClampPosition();
  _WorldMapController->ResetView();
  ShowFullScreenInfoMsg();
}

// Both frames show the same maps and panel; the full screen lays the panel beside the map instead of below it.
void MapUI::ApplyFrame(bool full) {
  _isFullScreen = full;
  RectTransform::Of(*_Base).EditRules([full](LayoutRules& rules) {
    rules.Pin = full ? Anchor{Align::Stretch, Align::Stretch} : Anchor{Align::End, Align::Stretch};
    rules.Width = full ? std::nullopt : std::optional(kSmallFrameWidth);
  });
  RectTransform::Of(*Object().Find("MapBody")).EditRules([full](LayoutRules& rules) {
    rules.ChildFlow = full ? Flow::Row : Flow::Column;
  });
  // One dimension is fixed in each frame and the other left open: below the map the panel is 250
  // high, beside it 380 wide.
  RectTransform::Of(*_MiniMapInfo).EditRules([full](LayoutRules& rules) {
    rules.Width = full ? std::optional(kFullInfoWidth) : std::nullopt;
    rules.Height = full ? std::nullopt : std::optional(kSmallInfoHeight);
  });
  _DifficultyImg->SetActive(full);
  _DifficultyDescBtn->SetActive(full);
  _FullScreenBtn->SetActive(!full);
  _FullScreenCloseBtn->SetActive(full);
  _FoldBtn->SetActive(!full);
  _MinimapInfoBtnClose->SetActive(!full);
  _MiniTab->SetActive(!full);
  _FullTab->SetActive(full);
  _MapName->SetFontSize(full ? 30 : 24);
  _MiniMapController->SetFullScreen(full);
  // The strip that shows now takes the state of the one that showed.
  Toggle& world = full ? *_Full_Toggle_Area : *_Mini_Toggle_Area;
  Toggle& area = full ? *_Full_Toggle_Local : *_Mini_Toggle_Local;
  world.SetOnSilently(_tabIndex == MapTabIndexType::WorldMap);
  area.SetOnSilently(_tabIndex == MapTabIndexType::MiniMap);
  // Applies the rules edited above before the callers clamp or centre the maps, which depends on
  // the new sizes.
  RectTransform::Of(*_Base).RebuildLayout();
}

void MapUI::OnClick_DifficultyDescBtn() {
  // A routine still waiting from an earlier press would hide the new note too soon: pressed again
  // after 1.5 seconds, it would vanish half a second later. Stopping it first gives the note its
  // full two seconds.
  StopDifficultyDesc();
  Object().Find("DifficultyDescText")->Get<Text>()->SetKey("Recommend_UI_004");
  _Enumerator_Difficulty_Desc = StartRoutine(ShowDifficultyDesc());
}

Routine MapUI::ShowDifficultyDesc() {
  _DifficultyDesc->SetLocalScale(Vec3(0.85f));
  _DifficultyDesc->SetActive(true);
  ScaleTo(*_DifficultyDesc, Vec3(1), 0.2f).SetEase(Ease::OutBack);
  co_await Seconds(kDifficultyDescSeconds);
  _DifficultyDesc->SetActive(false);
}

// A stopped routine never reaches its own last step, so the note is hidden here as well.
void MapUI::StopDifficultyDesc() {
  _Enumerator_Difficulty_Desc.Stop();
  _DifficultyDesc->SetActive(false);
}

// The button offers the shown stage when a world map area stands for it, and never the player's own.
void MapUI::ApplyRuleA(StageRow stage) {
  const auto row = stage ? TableManager::GetWorldMapFromStageIndex(stage->Index) : nullptr;
  _TeleportBtn->SetActive(row && row->IsUse && !IsCurrentMap());
}

// Stricter than ApplyRuleA: the row is found by the stage's group and must name this very stage.
// If the group's row names stage 101, stage 102 of the same group gets no button. The cost is
// refreshed just when the button is offered.
void MapUI::CheckTeleportBtn(StageRow stage) {
  const auto row = stage ? TableManager::GetWorldMap(stage->WorldMapGroup) : nullptr;
  const bool offered = row && row->StageIndex == stage->Index && row->IsUse && !IsCurrentMap();
  _TeleportBtn->SetActive(offered);
  if (offered) UpdateTeleportInfo(row->TeleportIndex);
}

void MapUI::LoadTeleportMiniMap(StageRow stage) {
  if (!stage) return;
  const auto row = TableManager::GetWorldMap(stage->WorldMapGroup);
  _TeleportBtn->SetActive(row && row->IsUse);
  // Loading comes first, because ChangeMenu works from the selected stage and area name that it
  // sets.
  LoadMiniMapImage(stage);
  ChangeMenu(MapTabIndexType::MiniMap);
  if (!IsCurrentMap()) _MiniMapController->KeepMarkersInView();  // in the room the area tab leaves the picture
}

void MapUI::SetWorldMapIconInfo(const TBL::FLM_Stage::WorldMap& row) { _WorldMapController->SetWorldMapIconInfo(row); }

// The index is stored before any check, so the teleport button later acts on the latest choice
// even when no cost can be shown. An index of 0 stands for no teleport and hides the cost;
// ShowTeleportPopup refuses it as well.
void MapUI::UpdateTeleportInfo(uint32_t teleportIndex) {
  _teleportIndex = teleportIndex;
  if (teleportIndex == 0) return _ConsumeResource->SetActive(false);
  const auto teleport = TableManager::GetTeleport(teleportIndex);
  if (!teleport) return;
  Object().Find("ConsumeText")->Get<Text>()->SetText(std::to_string(teleport->ItemCost));
  if (const auto item = TableManager::GetItem(teleport->ItemIndex)) {
    VessaAddressableManager::SetImageSprite(Object().Find("ConsumeIcon")->Get<Image>(), "atlas_item",
                                            item->IconImgName);
  }
  _ConsumeResource->SetActive(true);
}

void MapUI::OnClick_TeleportBtn() { ShowTeleportPopup(_areaMapName, _teleportIndex); }

// A warning in the colour of the difficulty when the character is weaker than the stage asks.
void MapUI::ShowTeleportPopup(const std::string& mapName, uint32_t teleportIndex) {
  PopupController& popups = *PopupController::Instance();
  const auto teleport = TableManager::GetTeleport(teleportIndex);
  const auto item = teleport ? TableManager::GetItem(teleport->ItemIndex) : nullptr;
  if (teleportIndex == 0 || !teleport || !item) return popups.OnYesWindow(true, ToLocales("eFailure_Move_server"));
  const auto held = ItemManager::Instance() ? ItemManager::Instance()->GetItemByIndex(teleport->ItemIndex) : nullptr;
  // No item manager and no such item both count as holding 0.
  const int64_t have = held ? held->ItemAmount : 0;
  std::string text = ToLocales("Map_WorldMove");
  const auto recommended = Recommended(_worldMapSelectIndex);
  const auto character = CharacterInfo::Instance();
  // The power is raised to at least 0 before the unsigned cast: -1 would otherwise become
  // 4294967295 and suppress the warning.
  if (recommended && character &&
      static_cast<uint32_t>(std::max(character->CharInfo.CharPower.Get(), 0)) < recommended->RecommendCombatPower) {
    DifficultyGuider::Instance()->Calculate(_worldMapSelectIndex);
    const Difficulty rating = DifficultyGuider::Instance()->GetDifficulty(_worldMapSelectIndex);
    const std::string warning =
        ToLocales("MiniMapMsg_03", true, Helpers::DrawNumber(recommended->RecommendCombatPower));
    // Being below the recommended power is not enough: a rating other than HARD or NORMAL adds no
    // warning.
    if (rating == Difficulty::HARD) text += "\n<color=red>" + warning + "</color>";
    if (rating == Difficulty::NORMAL) text += "\n<color=yellow>" + warning + "</color>";
  }
  // The map name is filled in after the warning is appended, so the format runs over the whole
  // text. The answer comes later, so the teleport index is copied into the callback; the member
  // may have changed by then through another selection.
  popups.OnNeedResourceWindow(FormatText(text, mapName), item->IconImgName, teleport->ItemCost, have,
                              [this, index = teleport->Index](bool yes) {
                                if (!yes) return;
                                if (const auto battle = Battle::Instance()) battle->ReqMoveServer(index, false);
                                SetActive(false);
                              });
}

void MapUI::ShowMonsterDropInfo(Ref<SceneObject> select, const Rows<TBL::FLM_Gacha::Gacha>& gachaList,
                                int32_t monsterIndex) {
  _MapMonsterDropInfo->Init(std::move(select), gachaList, monsterIndex);
}

void MapUI::UpdateWorldMapDifficulty() { _WorldMapController->UpdateWorldMapDifficulty(); }

// Zooming steps through the tabs by their numeric value, so the enum must keep PlanetMap, WorldMap
// and MiniMap consecutive in that rising order. The guards here and in OnClick_ZoomOutBtn stop at
// both ends, so the cast never leaves the range.
void MapUI::OnClick_ZoomInBtn() {
  if (_tabIndex != MapTabIndexType::MiniMap) ChangeMenu(static_cast<MapTabIndexType>(static_cast<int>(_tabIndex) + 1));
}

void MapUI::OnClick_ZoomOutBtn() {
  if (_tabIndex != MapTabIndexType::PlanetMap) {
    ChangeMenu(static_cast<MapTabIndexType>(static_cast<int>(_tabIndex) - 1));
  }
}

// Brings the view back to the player. On the area tab with the own stage shown it just recentres;
// otherwise it loads the own stage if another is selected and then switches the tab. Coming from
// another tab with the own stage still selected, no reload is needed.
void MapUI::OnClick_MyMiniMapBtn() {
  if (_tabIndex == MapTabIndexType::MiniMap && IsCurrentMap()) {
    _MiniMapController->UpdatePlayerArrowPosition();
    _TeleportBtn->SetActive(false);
    return;
  }
  if (!IsCurrentMap()) {
    const StageRow current = TableManager::GetStage(_worldMapIndex);
    LoadMiniMapImage(current);
    if (_tabIndex == MapTabIndexType::MiniMap && HidesInfo(current)) {
      _FoldBtnActiveImage->SetActive(false);
      HideMenu(false);
    }
  }
  ChangeMenu(MapTabIndexType::MiniMap);
}

void MapUI::OnValueChanged_Toggle_Area(bool) {
  // The argument is ignored and the toggle of the visible strip is asked instead, so a report of
  // switching off does nothing. The tab check stops a repeat when the world map already shows.
  if (_tabIndex == MapTabIndexType::WorldMap || !WorldToggle().IsOn()) return;
  ChangeMenu(MapTabIndexType::WorldMap);
  _WorldMapController->ResetView();
  _FoldBtn->SetActive(!_isFullScreen);
}

void MapUI::OnValueChanged_Toggle_Local(bool) {
  if (_tabIndex == MapTabIndexType::MiniMap || !AreaToggle().IsOn()) return;
  ChangeMenu(MapTabIndexType::MiniMap);
  // Follows the switch, so the area map is active when it returns to the player's arrow.
  _MiniMapController->UpdatePlayerArrowPosition();
  _FoldBtn->SetActive(!_isFullScreen);
}

Ref<SceneObject> MapUI::GetNpcListItem(int32_t npcIndex) const { return _MiniMapController->GetNpcListItem(npcIndex); }

void MapUI::AddWorldMapIconInfo(WorldMapIconInfo info) { _WorldMapController->AddWorldMapIconInfo(std::move(info)); }

void MapUI::SelectAndMoveWorldMapIcon(uint32_t teleportIndex, Ref<WorldMapIconSlot> icon, Vec3 position) {
  // Remembered here because OnClick_TeleportBtn reads this member: the button then leads to the
  // icon just chosen.
  _teleportIndex = teleportIndex;
  _WorldMapController->SelectAndMoveWorldMapIcon(teleportIndex, std::move(icon), position);
}

void MapUI::SetActiveMoveBtn(bool value) { _TeleportBtn->SetActive(value); }

void MapUI::SetPositionAndNpcName(Vec3 position, const std::string& npcName, const std::string& jobName) {
  _MiniMapController->SetPositionAndNpcName(position, npcName, jobName);
}

void MapUI::SelectMiniMapIcon(Ref<MinimapIconSlot> slot) { _MiniMapController->SetSelectIconSlot(std::move(slot)); }

void MapUI::HideNpcName() { _MiniMapController->HideNpcName(); }

void MapUI::ClearMinimapImage() { _MiniMapController->ClearMinimapImage(); }

void MapUI::UseTeleportScroll(float x, float y) { _MiniMapController->MoveToCenterPosition(x, y); }

// Marks the boss on this window's area map and on the mini map, which keep separate icons; the two
// removals below likewise go to both.
void MapUI::AddMonsterIcon(int32_t entityId, Vec3 position) {
  _MiniMapController->AddMonsterIcon(entityId, position);
  // The area map shows the world's bosses over the current stage's picture only.
  _MiniMapController->ActiveMonsterIcons(IsCurrentMap());
  if (const auto miniMap = MiniMapUI::Instance()) miniMap->AddMonsterIcon(entityId, position);
}

void MapUI::RemoveMonsterIcon(int32_t entityId) {
  _MiniMapController->RemoveMonsterIcon(entityId);
  if (const auto miniMap = MiniMapUI::Instance()) miniMap->RemoveMonsterIcon(entityId);
}

void MapUI::RemoveAllMonsterIcon() {
  _MiniMapController->RemoveAllMonsterIcon();
  if (const auto miniMap = MiniMapUI::Instance()) miniMap->RemoveAllMonsterIcon();
}

void MapUI::SpawnGuideArrows(std::vector<Vec3> path, int interval) {
  _MiniMapController->Guider().SpawnGuideArrows(std::move(path), MiniMapUIGuider::ImageType::UI, interval);
  // The path runs through the player's stage, so its arrows are hidden while another stage's
  // picture is shown.
  _MiniMapController->Guider().SetActiveGuideArrows(IsCurrentMap());
}

void MapUI::RecycleGuideArrows() { _MiniMapController->Guider().RecycleGuideArrows(); }

// Uses the same image type as SpawnGuideArrows, so the check concerns the arrows made there. It
// runs each time the path guide advances, with the mini map's scale passed in.
void MapUI::CheckRemoveGuideArrows(float positionScale) {
  _MiniMapController->Guider().CheckRemoveGuideArrows(MiniMapUIGuider::ImageType::UI, positionScale);
}

void MapUI::SetActiveGuideArrows(bool value) { _MiniMapController->Guider().SetActiveGuideArrows(value); }

}  // namespace farland
