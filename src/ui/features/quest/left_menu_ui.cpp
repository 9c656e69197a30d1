/*
 * Runs the field screen's left menu, where the quest tracker, the mission tracker and the party
 * list take turns. Subscriptions made at start drive the marks for news, while OnFrame polls the
 * dungeon panel and the party list and acts only when one of them has changed. The toggle handlers
 * set the other toggle silently and call the trackers' OnUI themselves. Folding switches off only
 * the trackers, whereas SetActive shows or hides the whole base. The exit button and the party
 * list also depend on the stage row of the current map.
 */
#include "ui/features/quest/left_menu_ui.h"

#include <utility>

#include "data/tables/groups/stage_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"
#include "field/battle.h"
#include "net/client/network_client.h"
#include "ui/features/chat/chatting.h"
#include "ui/features/dungeon/special_dungeon_helper_ui.h"
#include "ui/features/mission/mission_helper_ui.h"
#include "ui/features/party/party_manager.h"
#include "ui/features/party/party_ui.h"
#include "ui/features/quest/quest_helper_ui.h"
#include "ui/features/quest/quest_manager.h"
#include "ui/framework/menu_open_close_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {

FARLAND_COMPONENT(LeftMenuUI);

void LeftMenuUI::OnStart() {
  QuestManager::Instance()->IsNewSuccessHelper.Subscribe(this, [this](bool on) { _Quest_New->SetActive(on); });
  QuestManager::Instance()->IsNewSuccessMission.Subscribe(this, [this](bool on) { _Mission_New->SetActive(on); });
  // A member joining or leaving raises the party mark; an entry with an empty name clears it
  // instead.
  PartyManager::Instance()->PartyMemberDictionary().Added.Subscribe(
      this, [this](const std::string& name, const auto&) { OnPartyNew(!name.empty()); });
  PartyManager::Instance()->PartyMemberDictionary().Removed.Subscribe(
      this, [this](const std::string& name, const auto&) { OnPartyNew(!name.empty()); });
  PartyManager::Instance()->PartyEnded.Subscribe(this, [this] { OnPartyNew(true); });
  _QuestToggle->SetOnSilently(true);
}

// A special dungeon's own panel takes the left edge while it shows, and the party list the trackers' place.
void LeftMenuUI::OnFrame() {
  const bool dungeonPanel = SpecialDungeonHelperUI::InstanceExists() && SpecialDungeonHelperUI::Instance()->IsOpen();
  // Acting only on a change leaves a SetActive from elsewhere, such as the one in OnClick_Exit, in
  // force until the panel next opens or closes.
  if (dungeonPanel != _DungeonPanelShown) {
    _DungeonPanelShown = dungeonPanel;
    SetActive(!dungeonPanel);
  }
  const bool party = PartyUI::IsOpen();
  // Without this return the lines below would overwrite the player's choice of tab on every frame.
  if (party == _PartyShown) return;
  _PartyShown = party;
  if (party) {
    OnPartyNew(false);
    _MissionToggle->SetOnSilently(false);
    if (const auto missions = MissionHelperUI::Instance()) missions->OnUI(false);
  }
  // Both directions pass here: an opening list switches the quest tab and its tracker off, a
  // closing one brings them back.
  _QuestToggle->SetOnSilently(!party);
  if (const auto helper = QuestHelperUI::Instance()) helper->OnUI(!party);
}

// The mark shows only while the party list is closed; a true that comes while it is open clears
// the mark, just as false does.
void LeftMenuUI::OnPartyNew(bool value) { _Party_New->SetActive(value && !PartyUI::IsOpen()); }

// The mission tab and the quest tab take turns; pressing the shown one again shows neither.
void LeftMenuUI::OnValueChanged_MissionToggle(bool on) {
  if (on) {
    if (const auto party = PartyUI::Instance()) party->Close();
    _QuestToggle->SetOnSilently(false);
    if (const auto helper = QuestHelperUI::Instance()) helper->OnUI(false);
  }
  if (const auto missions = MissionHelperUI::Instance()) missions->OnUI(on);
}

// Switching the tab off only hides the quest tracker; the party list and the chat view are closed
// only when it goes on.
void LeftMenuUI::OnValueChanged_QuestToggle(bool on) {
  if (on) {
    _MissionToggle->SetOnSilently(false);
    if (const auto missions = MissionHelperUI::Instance()) missions->OnUI(false);
  }
  if (const auto party = PartyUI::Instance(); party && on) party->Close();
  if (const auto helper = QuestHelperUI::Instance()) helper->OnUI(on);
  if (const auto chat = Chatting::Instance(); chat && on) chat->OpenChattingView(false);
}

void LeftMenuUI::OnClick_FoldBtn() { HideMenu(!_IsHideMenu); }

// The trackers slide out to the left and fade, and come back the same way.
void LeftMenuUI::HideMenu(bool value) {
  // Stores the new state and compares the old one, so a repeated call neither restarts the slide
  // nor touches the icons.
  if (std::exchange(_IsHideMenu, value) == value) return;
  _FoldIcon->SetActive(!value);
  _UnfoldIcon->SetActive(value);
  if (value) {
    // The trackers are switched off in the callback rather than here, since inactive objects could
    // not be seen sliding out.
    _openCloseManager->CloseMenu([this] { _Trackers->SetActive(false); });
  } else {
    _Trackers->SetActive(true);
    _openCloseManager->OpenMenu({});
  }
}

void LeftMenuUI::SelectQuestTapForce() {
  if (!_Base->ActiveInHierarchy()) return;
  HideMenu(false);
  if (const auto helper = QuestHelperUI::Instance()) helper->OnUI(true);
  _QuestToggle->SetOnSilently(true);
}

void LeftMenuUI::SetActive(bool value) { _Base->SetActive(value); }

bool LeftMenuUI::IsMainQuestTap() const { return _QuestToggle->IsOn(); }

void LeftMenuUI::OnClick_Exit() {
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("StageDungeonOutMsg"), [](bool yes) {
    // The answer comes in a later callback that captures nothing, so the menu is looked up again
    // and may be gone by then.
    if (!yes || !LeftMenuUI::InstanceExists()) return;
    LeftMenuUI::Instance()->_Base->SetActive(false);
    if (const auto battle = Battle::Instance()) battle->ReviveMoveServer(0);
  });
}

void LeftMenuUI::CheckUIEanble() {
  // A map without a stage row leaves the exit button as it was.
  if (const auto stage = TableManager::GetStage(NetworkClient::Instance()->MapIndex)) {
    _Exit->Object().SetActive(stage->IsExit);
  }
}

void LeftMenuUI::CheckPartyEanble() {
  const auto stage = TableManager::GetStage(NetworkClient::Instance()->MapIndex);
  const auto party = PartyUI::Instance();
  // Closes the list only if the map's row is known and bars parties; on an unknown map an open
  // list stays.
  if (!stage || stage->IsParty || !party || !party->Opened()) return;
  party->Close();
  _QuestToggle->SetOn(true);
}

}  // namespace farland
