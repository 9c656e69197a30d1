/*
 * Runs the map window, which shows either the area map of one stage or the world map, and offers a
 * teleport for an item cost. Two indexes steer it: `_worldMapIndex` is the player's stage and
 * `_worldMapSelectIndex` the shown one, and whether they are equal decides on the teleport button,
 * the guide arrows and the monster icons. LoadMiniMapImage sets both, so it has to run before
 * ChangeMenu, which reads them to dress the chosen tab. Drawing is passed on to the two map
 * controllers, and live monster icons also go to the separate MiniMapUI.
 */
#include "ui/features/map/map_ui.h"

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
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "rules/number_texts.h"
#include "support/text_format.h"
#include "ui/features/map/difficulty_guider.h"
#include "ui/features/map/map_monster_drop_info.h"
#include "ui/features/map/mini_map_controller.h"
#include "ui/features/map/mini_map_ui.h"
#include "ui/features/map/mini_map_ui_guider.h"
#include "ui/features/map/npc_info_manager.h"
#include "ui/features/map/world_map_controller.h"
#include "ui/features/party/party_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

// Gives 0 without a client, and OnOpened and LoadMiniMapImage then take 0 as the player's stage.
uint32_t PlayerMapIndex() {
  const auto client = NetworkClient::Instance();
  return client ? static_cast<uint32_t>(client->MapIndex) : 0;
}

// Picks the units whose indexes LoadMiniMapImage gathers for the monster and item images.
// Placements of other types still get their icon on the map.
bool IsMonster(TBL::UnitType type) {
  return type == TBL::UnitType_Monster || type == TBL::UnitType_Boss || type == TBL::UnitType_WorldBoss ||
         type == TBL::UnitType_TimeBoss;
}

// Leads from the selected character type to its class, then to the stage's row for that class. It
// is null when a step finds nothing, and the teleport popup then leaves out its warning.
Checked<const TBL::FLM_Stage::RecommendStage> Recommended(uint32_t stageIndex) {
  const auto user = UserInfo::Instance();
  const auto classStat = user ? TableManager::GetDefaultClassStat(user->SelectCharType) : nullptr;
  return classStat ? TableManager::GetRecommendStage(stageIndex, classStat->ClassType) : nullptr;
}

}  // namespace

FARLAND_COMPONENT(MapUI);

// Movement is heard even without a party manager, so that subscription comes before the early
// return. The handlers read `_worldMapSelectIndex` when an event arrives, not when they are
// subscribed, so a marker is judged against the stage shown at that moment.
void MapUI::ConfigureExtraObservers() {
  Hear<PartyMemberMoved>(this, [this](const PartyMemberMoved& moved) { UpdatePartyMemberPosition(moved.partner); });
  const auto party = PartyManager::Instance();
  if (!party) return;
  const auto& members = party->PartyMemberDictionary();
  members.Added.Subscribe(this, [this](const auto&, const auto& member) { AddPartyMember(*member); });
  members.Removed.Subscribe(this, [this](const auto& name, const auto&) {
    MiniMapHelper::RemovePartyMember(name, _MiniMapController->PartyPositions());
  });
  members.Cleared.Subscribe(
      this, [this] { MiniMapHelper::RemoveAllPartyMemberPosition(_MiniMapController->PartyPositions()); });
  party->PartySubject().Subscribe(this, [this](const auto& member) {
    MiniMapHelper::UpdatePartyMember(*member, _MiniMapController->PartyPositions(),
                                     static_cast<int32_t>(_worldMapSelectIndex));
  });
}

void MapUI::AddPartyMember(const PartyMemberInfo& member) {
  MiniMapHelper::AddPartyMember(member, _MiniMapController->IconLayer(), _MiniMapController->PartyPositions());
}

void MapUI::UpdatePartyNumber(const PartyMemberInfo& member, int32_t number) {
  MiniMapHelper::UpdatePartyNumber(member, _MiniMapController->PartyPositions(), number,
                                   static_cast<int32_t>(_worldMapSelectIndex));
}

void MapUI::UpdatePartyMemberPosition(const FarlandProtocol::PartyUpdatePartherInfo& partyInfo) {
  MiniMapHelper::UpdatePartyMemberPosition(partyInfo, _MiniMapController->PartyPositions(),
                                           static_cast<int32_t>(_worldMapSelectIndex));
}

// A marker shows while its member was last seen, online, on the shown stage.
void MapUI::ShowPartyPositions() {
  // Has to run again after `_worldMapSelectIndex` changes, because a marker's visibility depends
  // on the shown stage. Entries without a marker are skipped.
  for (const auto& [name, marker] : _MiniMapController->PartyPositions()) {
    if (marker) {
      marker->SetActive(MiniMapHelper::IsShowPartyPosition(
          marker->GetMapIndex(), static_cast<int32_t>(_worldMapSelectIndex), marker->GetOnline(), name));
    }
  }
}

// Members already in the party get their markers first, because LoadMiniMapImage ends with
// ShowPartyPositions, which decides which of them are visible.
void MapUI::OnOpened() {
  MiniMapHelper::AllCalculateQuestMarkMap();
  if (const auto party = PartyManager::Instance()) {
    for (const auto& member : party->PartyMemberDictionary().Values()) AddPartyMember(*member);
  }
  // Set before the toggle is switched on below: OnValueChanged_Toggle_Local returns at once when
  // the tab is already MiniMap, so opening does not go through ChangeMenu as well.
  _tabIndex = MapTabIndexType::MiniMap;
  // The window opens on the player's own stage, which is why the teleport button is hidden a few
  // steps later.
  _worldMapIndex = _worldMapSelectIndex = PlayerMapIndex();
  LoadMiniMapImage(TableManager::GetStage(_worldMapIndex));
  _Mini_Toggle_Local->SetOn(true);
  _TeleportBtn->SetActive(false);
  _MapMonsterDropInfo->SetActive(false);
  Publish(TutorialEvent{TutorialType::OPENMAP});
  _MiniMapController->Open();
  _WorldMapController->SetActive(false);
  UpdateWorldMapDifficulty();
}

void MapUI::Close(bool isTeleport) {
  if (isTeleport) {
    if (const auto miniMap = MiniMapUI::Instance()) miniMap->ClearQuestIcon();
    RemoveAllMonsterIcon();
  }
  Close();
}

void MapUI::OnClosed() {
  _WorldMapController->SetActive(false);
  _MiniMapController->SetActive(false);
  _tabIndex = MapTabIndexType::MiniMap;
}

// The controller is asked about a drag only while its tab is the current one and the window is
// open.
bool MapUI::IsDragging() const {
  return _tabIndex == MapTabIndexType::MiniMap && Opened() && _MiniMapController->IsMapDragging();
}

// Shows a stage on the area map: indexes, picture, placements, monster images, title and party
// markers, in that order. A null stage changes nothing, so the former map stays. It does not
// switch tabs or update the teleport button; callers follow it with ChangeMenu where they need
// that.
void MapUI::LoadMiniMapImage(StageRow stage) {
  if (!stage) return;
  // A locked stage swaps the map content for the message, but the loading below still runs, so the
  // indexes and the title match the stage.
  const bool locked = stage->MiniMapType == TBL::MiniMapType_LockInfo;
  _MinimapContentMain->SetActive(!locked);
  _EmptyInfoMsg->SetActive(locked);
  // The player's stage is read afresh, since it may have changed after the window opened. Both
  // indexes must be set before IsCurrentMap is asked below.
  _worldMapIndex = PlayerMapIndex();
  _worldMapSelectIndex = stage->Index;
  monsterIndexList.clear();

  MiniMapController& area = *_MiniMapController;
  area.ActiveMonsterIcons(IsCurrentMap());
  area.LoadMiniMapImage(stage, _worldMapIndex);
  for (const NPCData& placement : NPCInfoManager::MakeInstance().UpdateWorldNPCDataDictionary(stage)) {
    // A placement that AddQuestIcon accepts gets no ordinary NPC icon. The monster check below
    // runs in both cases.
    if (!area.AddQuestIcon(placement, stage->Index)) area.AddNPCInfo(placement);
    const auto unit = TableManager::GetUnit(placement.npcIndex);
    // Keeps one entry for each monster index, however often it is placed: placements 7, 3, 7 give
    // 7, 3, and the sort below makes that 3, 7.
    if (unit && IsMonster(unit->UnitType) &&
        std::ranges::find(monsterIndexList, placement.npcIndex) == monsterIndexList.end()) {
      monsterIndexList.push_back(placement.npcIndex);
    }
  }
  std::ranges::sort(monsterIndexList);
  area.LoadMonsterAndGameItemImages(monsterIndexList);
  _areaMapName = ToLocales(stage->Locale);
  _MapName->SetText(_areaMapName);
  ColourTitle(stage);
  ShowPartyPositions();
}

// GetDifficulty only looks up what Calculate stored, so Calculate comes first. A stage that never
// got a rating comes back as NONE and its title turns white; without a guider the colour stays as
// it was.
void MapUI::ColourTitle(StageRow stage) {
  const auto guider = DifficultyGuider::Instance();
  if (!guider || !stage) return;
  guider->Calculate(stage->Index);
  _MapName->SetColor(DifficultyColor(guider->GetDifficulty(stage->Index)));
}

// Dresses the window for a tab. The toggles are set silently so that their handlers do not call
// back into this method, and `_tabIndex` changes only for the two tabs handled here; PlanetMap
// leaves everything as it is.
void MapUI::ChangeMenu(MapTabIndexType tab) {
  const StageRow shown = TableManager::GetStage(_worldMapSelectIndex);
  switch (tab) {
    case MapTabIndexType::MiniMap:
      _Mini_Toggle_Local->SetOnSilently(true);
      _tabIndex = tab;
      _WorldMapController->SetActive(false);
      _MiniMapController->SetActive(true);
      ApplyRuleA(shown);
      _MapName->SetText(_areaMapName);
      ColourTitle(shown);
      // The cost follows the shown stage. Without a row the old teleport index stays, but
      // ApplyRuleA has already hidden the button in that case.
      if (const auto row = shown ? TableManager::GetWorldMapFromStageIndex(shown->Index) : nullptr) {
        UpdateTeleportInfo(row->TeleportIndex);
      }
      break;
    case MapTabIndexType::WorldMap:
      _Mini_Toggle_Area->SetOnSilently(true);
      _tabIndex = tab;
      _WorldMapController->SetActive(true);
      // Marks the player's stage, not the one last shown on the area map.
      _WorldMapController->SelectWorldMapIcon(_worldMapIndex);
      _MiniMapController->SetActive(false);
      _TeleportBtn->SetActive(false);
      _EmptyInfoMsg->SetActive(false);
      // Replaces only the visible title. The stage's name stays in `_areaMapName`, from which the
      // MiniMap tab restores it.
      _MapName->SetKey("Map_Earth_1");
      _MapName->SetColor(kWhite);
      break;
    case MapTabIndexType::PlanetMap: break;
  }
}

// The button offers the shown stage when a world map area stands for it, and never the player's own.
void MapUI::ApplyRuleA(StageRow stage) {
  const auto row = stage ? TableManager::GetWorldMapFromStageIndex(stage->Index) : nullptr;
  _TeleportBtn->SetActive(row && row->IsUse && !IsCurrentMap());
}

// Stricter than ApplyRuleA: the row is found through the stage's group and must name this very
// stage. If the row names stage 12, stage 13 of the same group gets no button. IsCurrentMap()
// tests the shown stage, not the argument.
void MapUI::CheckTeleportBtn(StageRow stage) {
  const auto row = stage ? TableManager::GetWorldMap(stage->WorldMapGroup) : nullptr;
  const bool offered = row && row->StageIndex == stage->Index && row->IsUse && !IsCurrentMap();
  _TeleportBtn->SetActive(offered);
  if (offered) UpdateTeleportInfo(row->TeleportIndex);
}

// The stage is loaded first so that ChangeMenu finds it in `_worldMapSelectIndex`. ChangeMenu then
// decides the button's final state through ApplyRuleA.
void MapUI::LoadTeleportMiniMap(StageRow stage) {
  if (!stage) return;
  const auto row = TableManager::GetWorldMap(stage->WorldMapGroup);
  _TeleportBtn->SetActive(row && row->IsUse);
  LoadMiniMapImage(stage);
  ChangeMenu(MapTabIndexType::MiniMap);
}

void MapUI::SetWorldMapIconInfo(const TBL::FLM_Stage::WorldMap& row) { _WorldMapController->SetWorldMapIconInfo(row); }

// The index is stored before any check, because OnClick_TeleportBtn hands it to ShowTeleportPopup,
// which answers 0 or an unknown index with a failure message. Index 0 also hides the cost.
void MapUI::UpdateTeleportInfo(uint32_t teleportIndex) {
  _teleportIndex = teleportIndex;
  if (teleportIndex == 0) return _ConsumeResource->SetActive(false);
  const auto teleport = TableManager::GetTeleport(teleportIndex);
  if (!teleport) return;
  _ConsumeText->SetText(std::to_string(teleport->ItemCost));
  if (const auto item = TableManager::GetItem(teleport->ItemIndex)) {
    VessaAddressableManager::SetImageSprite(_ConsumeIcon, "atlas_item", item->IconImgName);
  }
  _ConsumeResource->SetActive(true);
}

void MapUI::OnClick_TeleportBtn() { ShowTeleportPopup(_areaMapName, _teleportIndex); }

// A warning in the colour of the difficulty when the character is weaker than the stage asks.
void MapUI::ShowTeleportPopup(const std::string& mapName, uint32_t teleportIndex) {
  PopupController& popups = *PopupController::Instance();
  const auto teleport = TableManager::GetTeleport(teleportIndex);
  const auto item = teleport ? TableManager::GetItem(teleport->ItemIndex) : nullptr;
  // The cost item's row is required too, since the popup below shows its icon.
  if (teleportIndex == 0 || !teleport || !item) return popups.OnYesWindow(true, ToLocales("eFailure_Move_server"));
  const auto held = ItemManager::Instance() ? ItemManager::Instance()->GetItemByIndex(teleport->ItemIndex) : nullptr;
  // Having no such item counts as 0 held, and the popup still opens with the cost beside it.
  const int64_t have = held ? held->ItemAmount : 0;
  std::string text = ToLocales("Map_WorldMove");
  const auto recommended = Recommended(_worldMapSelectIndex);
  const auto character = CharacterInfo::Instance();
  // Power is raised to at least 0 before the cast: -1 would turn into 4294967295 and pass as
  // stronger than any recommendation.
  if (recommended && character &&
      static_cast<uint32_t>(std::max(character->CharInfo.CharPower.Get(), 0)) < recommended->RecommendCombatPower) {
    // Rated again here so that the colour fits the current power. An armed character with power
    // 1000 gets a yellow warning for a recommended 1200 and a red one for 1400.
    DifficultyGuider::Instance()->Calculate(_worldMapSelectIndex);
    const Difficulty rating = DifficultyGuider::Instance()->GetDifficulty(_worldMapSelectIndex);
    const std::string warning =
        ToLocales("MiniMapMsg_03", true, Helpers::DrawNumber(recommended->RecommendCombatPower));
    if (rating == Difficulty::HARD) text += "\n<color=red>" + warning + "</color>";
    if (rating == Difficulty::NORMAL) text += "\n<color=yellow>" + warning + "</color>";
  }
  // The callback keeps its own copy of the row's index, so the answer applies to the teleport that
  // was offered even if `_teleportIndex` changes while the popup is open.
  popups.OnNeedResourceWindow(FormatText(text, mapName), item->IconImgName, teleport->ItemCost, have,
                              [this, index = teleport->Index](bool yes) {
                                if (!yes) return;
                                if (const auto battle = Battle::Instance()) battle->ReqMoveServer(index, false);
                                _Base->SetActive(false);
                              });
}

void MapUI::ShowMonsterDropInfo(Ref<SceneObject> select, const Rows<TBL::FLM_Gacha::Gacha>& gachaList,
                                int32_t monsterIndex) {
  _MapMonsterDropInfo->Init(std::move(select), gachaList, monsterIndex);
}

void MapUI::UpdateWorldMapDifficulty() { _WorldMapController->UpdateWorldMapDifficulty(); }

// Zooming switches tabs and does not scale the picture: in leads to the area map, out leads from
// there to the world map.
void MapUI::OnClick_ZoomInBtn() {
  if (_tabIndex != MapTabIndexType::MiniMap) ChangeMenu(MapTabIndexType::MiniMap);
}

void MapUI::OnClick_ZoomOutBtn() {
  if (_tabIndex == MapTabIndexType::MiniMap) ChangeMenu(MapTabIndexType::WorldMap);
}

// On the player's own area map this only brings the arrow up to date. Otherwise it returns there:
// with the player on stage 5 and stage 9 shown, stage 5 is loaded, and ChangeMenu then hides the
// teleport button, even if the tab was already MiniMap.
void MapUI::OnClick_MyMiniMapBtn() {
  if (_tabIndex == MapTabIndexType::MiniMap && IsCurrentMap()) {
    _MiniMapController->UpdatePlayerArrowPosition();
    _TeleportBtn->SetActive(false);
    return;
  }
  if (!IsCurrentMap()) LoadMiniMapImage(TableManager::GetStage(_worldMapIndex));
  ChangeMenu(MapTabIndexType::MiniMap);
}

void MapUI::OnValueChanged_Toggle_Area(bool on) {
  if (!on || _tabIndex == MapTabIndexType::WorldMap) return;
  ChangeMenu(MapTabIndexType::WorldMap);
}

// Switching off is ignored, as is a tab that is already current. The arrow is placed after
// ChangeMenu has made the area map active.
void MapUI::OnValueChanged_Toggle_Local(bool on) {
  if (!on || _tabIndex == MapTabIndexType::MiniMap) return;
  ChangeMenu(MapTabIndexType::MiniMap);
  _MiniMapController->UpdatePlayerArrowPosition();
}

void MapUI::SetPositionAndNpcName(Vec3 position, const std::string& npcName, const std::string& jobName) {
  _MiniMapController->SetPositionAndNpcName(position, npcName, jobName);
}

void MapUI::SelectMiniMapIcon(Ref<MinimapIconSlot> slot) { _MiniMapController->SetSelectIconSlot(std::move(slot)); }

void MapUI::HideNpcName() { _MiniMapController->HideNpcName(); }

void MapUI::ClearMinimapImage() { _MiniMapController->ClearMinimapImage(); }

void MapUI::UseTeleportScroll(float x, float y) { _MiniMapController->MoveToCenterPosition(x, y); }

// The area map and MiniMapUI are told separately, so adding and removing must reach both under the
// same entity id. MiniMapUI may be absent.
void MapUI::AddMonsterIcon(int32_t entityId, Vec3 position) {
  _MiniMapController->AddMonsterIcon(entityId, position);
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

// The arrows are made whichever stage is shown, but are visible only while that is the player's
// own.
void MapUI::SpawnGuideArrows(std::vector<Vec3> path, int interval) {
  _MiniMapController->Guider().SpawnGuideArrows(std::move(path), interval);
  _MiniMapController->Guider().SetActiveGuideArrows(IsCurrentMap());
}

void MapUI::RecycleGuideArrows() { _MiniMapController->Guider().RecycleGuideArrows(); }

void MapUI::CheckRemoveGuideArrows(float positionScale) {
  _MiniMapController->Guider().CheckRemoveGuideArrows(positionScale);
}

// Applies the caller's value as it is, without the check on the shown stage that SpawnGuideArrows
// makes.
void MapUI::SetActiveGuideArrows(bool value) { _MiniMapController->Guider().SetActiveGuideArrows(value); }

}  // namespace farland
