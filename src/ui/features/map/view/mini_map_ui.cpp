/*
 * Runs the minimap of the head-up display: its picture, captions, and the markers for units,
 * quests, time bosses and party members. LoadMiniMapImage switches everything to a new stage,
 * while the subscriptions made in OnStart carry later changes in between two loads. The marker
 * work itself is done by the functions of MiniMapHelper, which edit the containers held here and
 * place new icons in the layers that Configure fills. Whether the map is folded is kept in
 * _IsHideMiniMap, which RightMenuUI reads back to choose its images.
 */
#include "ui/features/map/view/mini_map_ui.h"

#include "data/state/character_info.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"
#include "foundation/master_pool.h"
#include "net/client/network_client.h"
#include "ui/features/map/state/npc_info_manager.h"
#include "ui/features/map/view/difficulty_guider.h"
#include "ui/features/map/view/map_ui.h"
#include "ui/features/map/view/mini_map_followers.h"
#include "ui/features/map/view/right_menu_ui.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/title_bar_facts.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr float kNpcIconScale = 0.6f;
constexpr float kQuestIconScale = 0.5f;
constexpr double kMonsterRefreshSeconds = 0.1;

// Reads the index afresh at the call, so handlers compare against the map the client is on at that
// moment. Without a client it is 0.
int32_t MapIndex() {
  const auto client = NetworkClient::Instance();
  return client ? client->MapIndex : 0;
}

void Recycle(const IconList& icons) {
  for (const Ref<SceneObject>& icon : icons) MasterPool::Recycle(icon);
}

}  // namespace

FARLAND_COMPONENT(MiniMapUI);

void MiniMapUI::Configure(LayoutReader& layout) {
  // This layer has to be filled first, because the next line takes its source from it. Both layers
  // share one template and differ in their parent.
  _IconLayer = {Template::Require(layout.Require("icon")), _NpcIconMain};
  _MarkerLayer = {_IconLayer.source, Object().Find("Markers")};
}

void MiniMapUI::OnStart() {
  // Ten refreshes a second. The lambda goes through `this` to the dictionary, so bosses added or
  // removed later are covered without a new timer.
  Every(this, kMonsterRefreshSeconds, [this] { MiniMapHelper::UpdateMonsterPosition(monsterIconDictionary); });
  WatchParty();
  Hear<PartyMemberMoved>(this, [this](const PartyMemberMoved& moved) { UpdatePartyMemberPosition(moved.partner); });
  Hear<MapStartCleared>(this, [this] { ClearQuestIcon(); });
  Hear<UnitQuestMarked>(this, [this](const UnitQuestMarked& marked) {
    ShowQuestMark(marked.Unit, marked.QuestType, marked.Show, marked.IsEnable, marked.IsComplete);
  });
  if (const auto character = CharacterInfo::Instance()) {
    // _stageData is read when the power changes, not when subscribing, so the colour follows the
    // stage loaded last. Before the first load it is empty and SetMapNameColor returns at once.
    character->CharInfo.CharPower.Subscribe(this, [this] { SetMapNameColor(_stageData); });
  }
  if (const auto entities = EntityManager::Instance()) {
    entities->MyZoneType.Subscribe(this, [this](int32_t type) {
      // A type without a zone row leaves the previous zone's name standing.
      if (const auto zone = TableManager::GetZone(type)) _ZoneText->SetKey(zone->Name);
    });
  }
  // The check is needed because ShowStageName dereferences the stage.
  if (const StageRow stage = TableManager::GetStage(MapIndex())) ShowStageName(stage);
}

// Handles changes to the party; the members already in it are gone through by LoadMiniMapImage at
// each stage load. Without a party manager nothing is subscribed.
void MiniMapUI::WatchParty() {
  const auto party = PartyManager::Instance();
  if (!party) return;
  const auto& members = party->PartyMemberDictionary();
  members.Added.Subscribe(this, [this](const auto&, const auto& member) { AddPartyMember(*member); });
  members.Removed.Subscribe(
      this, [this](const auto& name, const auto&) { MiniMapHelper::RemovePartyMember(name, partyPositionObjList); });
  members.Cleared.Subscribe(this, [this] { MiniMapHelper::RemoveAllPartyMemberPosition(partyPositionObjList); });
  party->PartySubject().Subscribe(this, [this](const auto& member) {
    MiniMapHelper::UpdatePartyMember(*member, partyPositionObjList, MapIndex());
  });
}

// Needs a stage that is not null, since its locale and minimap type are read without a check.
// _stageData must be set before LoadIcons, which takes the stage from there and not from a
// parameter.
void MiniMapUI::LoadMiniMapImage(StageRow stageData) {
  _stageData = stageData;
  // Portals may arrive some time after they were asked for. Ending the old scope first keeps late
  // portals of the previous stage out of the new list, and LoadIcons then passes the renewed scope
  // as owner.
  _Stage.Reset();
  if (const auto party = PartyManager::Instance()) {
    for (const auto& member : party->PartyMemberDictionary().Values()) AddPartyMember(*member);
  }
  MiniMapHelper::AlertNotExistMinimapImage(_MiniMapImage->Object(), stageData, *_AlertText);
  ShowStageName(stageData);
  LoadIcons();

  // Must precede IsLocked() below, which would otherwise judge the new stage by the old stage's
  // type.
  _minimapType = stageData->MiniMapType;
  const auto menu = RightMenuUI::Instance();
  // The map starts folded if the stage locks it or the search has the right edge. An unlocked
  // stage loaded with the search toggle on gives true; with the toggle off, or with no menu, it
  // gives false.
  _IsHideMiniMap = IsLocked() || (menu && menu->GetSearchToggleIsOn());
  HideMiniMap(_IsHideMiniMap);
}

void MiniMapUI::LoadIcons() {
  // The exchange empties the member before the icons go back to the pool, so npcIconList never
  // refers to recycled icons while it is refilled.
  Recycle(std::exchange(npcIconList, {}));
  for (const NPCData& placement : NPCInfoManager::MakeInstance().UpdateWorldNPCDataDictionary(_stageData)) {
    if (const auto icon = MiniMapHelper::LoadNpcIcon(_IconLayer, placement, kNpcIconScale)) npcIconList.push_back(icon);
  }
  MiniMapHelper::LoadNearScaleIconTrigger(_Stage, _stageData, _IconLayer, npcIconList);
}

void MiniMapUI::ClearMinimapImage() { _MiniMapImage->SetSprite(nullptr); }

void MiniMapUI::ShowStageName(StageRow stage) {
  _MapName->SetKey(stage->Locale);
  SetMapNameColor(stage);
}

void MiniMapUI::SetMapNameColor(StageRow stage) {
  const auto guider = DifficultyGuider::Instance();
  // Reached with no stage when the player's power changes before a stage has been loaded.
  if (!stage || !guider) return;
  guider->Calculate(stage->Index);
  _MapName->SetColor(DifficultyColor(guider->GetDifficulty(stage->Index)));
}

void MiniMapUI::ShowQuestMark(const Unit2D& unit, TBL::QuestType questType, bool show, bool isEnable, bool isComplete) {
  MiniMapHelper::ShowQuestMark(questIconDictionary, _IconLayer, unit, questType, show, isEnable, isComplete,
                               kQuestIconScale);
}

// The map taken out by the exchange lives until the end of the statement, so its values can be
// walked while the member is already empty.
void MiniMapUI::ClearQuestIcon() { Recycle(std::exchange(questIconDictionary, {}).Values()); }

void MiniMapUI::AddMonsterIcon(int32_t entityId, Vec3 position) {
  MiniMapHelper::AddMonsterIcon(entityId, position, monsterIconDictionary, _MarkerLayer);
}

void MiniMapUI::AddPartyMember(const PartyMemberInfo& member) {
  MiniMapHelper::AddPartyMember(member, _MarkerLayer, partyPositionObjList);
}

void MiniMapUI::UpdatePartyNumber(const PartyMemberInfo& member, int32_t number) {
  MiniMapHelper::UpdatePartyNumber(member, partyPositionObjList, number, MapIndex());
}

void MiniMapUI::UpdatePartyMemberPosition(const FarlandProtocol::PartyUpdatePartherInfo& partyInfo) {
  MiniMapHelper::UpdatePartyMemberPosition(partyInfo, partyPositionObjList, MapIndex());
}

// The markers are hidden but stay in the dictionary, unlike when the party is cleared.
void MiniMapUI::HidePartyMemberPosition() {
  for (const auto& [name, marker] : partyPositionObjList) marker->SetActive(false);
}

// `true` means show, the reverse of HideMiniMap. It stores the result and takes the fold button
// away together with the map, so that button cannot bring back a map switched off here. On a
// locked stage `true` still ends folded.
void MiniMapUI::ActiveMiniMap(bool value) {
  _IsHideMiniMap = IsLocked() || !value;
  _MinimapObj->SetActive(!_IsHideMiniMap);
  _FoldBtn->SetActive(!_IsHideMiniMap);
}

// Does not touch _IsHideMiniMap, so both callers in the class set that first. The fold button is
// left alone, which lets the next tap on it unfold the map again.
void MiniMapUI::HideMiniMap(bool value) {
  _MinimapObj->SetActive(!value);
  if (const auto menu = RightMenuUI::Instance()) menu->SetActiveMiniMapToggle(!value);
}

void MiniMapUI::OnUI(bool value) {
  _BaseObj->SetActive(value);
  _FoldBtn->SetActive(true);
}

void MiniMapUI::UpdatePlayerArrowPosition() { _MiniMapArrow->UpdatePosition(); }

void MiniMapUI::OnClick_FoldBtn() {
  if (IsLocked()) return;
  _IsHideMiniMap = !_IsHideMiniMap;
  HideMiniMap(_IsHideMiniMap);
}

void MiniMapUI::OnClick_SetFullBtn() {
  // A locked stage and a view-only stage both refuse the large map; the view-only one still shows
  // its minimap.
  if (IsLocked() || _minimapType == TBL::MiniMapType_OnlyView) return ShowMessage("Map_UnknownLocate_Info");
  if (const auto map = MapUI::Instance()) map->Open();
}

}  // namespace farland
