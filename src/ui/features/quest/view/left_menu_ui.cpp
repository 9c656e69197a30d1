#include "ui/features/quest/view/left_menu_ui.h"

#include <utility>

#include "data/tables/groups/stage_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/dungeon/state/snake_tower_facts.h"
#include "ui/features/dungeon/view/special_dungeon_helper_ui.h"
#include "ui/features/mission/view/mission_helper_ui.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_ui.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/features/quest/view/quest_helper_ui.h"
#include "ui/framework/menu_open_close_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

FARLAND_COMPONENT(LeftMenuUI);

void LeftMenuUI::OnStart() {
  // A snake tower floor's own panel takes the left edge from the floor's start to the run's end.
  Hear<SnakeTowerFloorEntered>(this, [this] { SetActive(false); });
  Hear<SnakeTowerRunEnded>(this, [this] { SetActive(true); });
  Hear<MapStartBegun>(this, [this] { CheckUIEanble(); });
  Hear<MapShown>(this, [this] { CheckPartyEanble(); });
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    if (asked.ask == TutorialAsk::ShowQuestTracker) SelectQuestTapForce();
  });
  QuestManager::Instance()->IsNewSuccessHelper.Subscribe(this, [this](bool on) { _Quest_New->SetActive(on); });
  QuestManager::Instance()->IsNewSuccessMission.Subscribe(this, [this](bool on) { _Mission_New->SetActive(on); });
  PartyManager::Instance()->PartyMemberDictionary().Added.Subscribe(
      this, [this](const std::string& name, const auto&) { CheckPartyState(name); });
  PartyManager::Instance()->PartyMemberDictionary().Removed.Subscribe(
      this, [this](const std::string& name, const auto&) { CheckPartyState(name); });
  PartyManager::Instance()->PartyEnded.Subscribe(this, [this] { OnPartyNew(true); });
  _QuestToggle->SetOnSilently(true);
  // A talk's portrait stands over the trackers' place: they make way until the talk ends.
  QuestEventUI::TalkOnScreen().Subscribe(this, [this](bool talk) {
    CanvasGroup& group = Object().GetOrAdd<CanvasGroup>();
    group.SetAlpha(talk ? 0 : 1);
    group.SetInteractable(!talk);
  });
}

// A special dungeon's own panel takes the left edge while it shows. The party tab follows the party list, which
// others close too (a full window, the map's rules); it keeps its tab while the edge is folded or hidden.
void LeftMenuUI::OnFrame() {
  const bool dungeonPanel = SpecialDungeonHelperUI::InstanceExists() && SpecialDungeonHelperUI::Instance()->IsOpen();
  if (dungeonPanel != _DungeonPanelShown) {
    _DungeonPanelShown = dungeonPanel;
    SetActive(!dungeonPanel);
  }
  if (_IsHideMenu || !_Base->ActiveSelf()) return;
  const bool party = PartyUI::IsOpen();
  if (party == _PartyToggle->IsOn()) return;
  _PartyToggle->SetOnSilently(party);
  if (party) ShowOnly(Tracker::Party);
}

void LeftMenuUI::OnPartyNew(bool value) { _Party_New->SetActive(value && !_PartyToggle->IsOn()); }

// Turns the other tabs off and shows the one tracker.
void LeftMenuUI::ShowOnly(Tracker tracker) {
  _QuestToggle->SetOnSilently(tracker == Tracker::Quest);
  _MissionToggle->SetOnSilently(tracker == Tracker::Mission);
  _PartyToggle->SetOnSilently(tracker == Tracker::Party);
  if (const auto helper = QuestHelperUI::Instance()) helper->OnUI(tracker == Tracker::Quest);
  if (const auto missions = MissionHelperUI::Instance()) missions->OnUI(tracker == Tracker::Mission);
  if (const auto party = PartyUI::Instance(); party && tracker != Tracker::Party) party->Close();
  if (tracker == Tracker::Party) OnPartyNew(false);
}

void LeftMenuUI::OnValueChanged_QuestToggle(bool on) {
  if (on) {
    _IsQuestMenu = true;
    ShowOnly(Tracker::Quest);
    if (const auto chat = Chatting::Instance()) chat->OpenChattingView(false);
  } else if (const auto helper = QuestHelperUI::Instance()) {
    helper->OnUI(false);
  }
}

void LeftMenuUI::OnValueChanged_MissionToggle(bool on) {
  if (on) {
    _IsQuestMenu = false;
    ShowOnly(Tracker::Mission);
    if (const auto chat = Chatting::Instance()) chat->OpenChattingView(false);
  } else if (const auto missions = MissionHelperUI::Instance()) {
    missions->OnUI(false);
  }
}

void LeftMenuUI::OnValueChanged_PartyToggle(bool on) {
  const auto party = PartyUI::Instance();
  if (on && !QuestManager::Instance()->IsLockMenuCheck(LockMenuType::PARTY)) {
    _PartyToggle->SetOnSilently(false);
    (_IsQuestMenu ? *_QuestToggle : *_MissionToggle).SetOn(true);
    return;
  }
  if (on) {
    ShowOnly(Tracker::Party);
    if (party) party->Open();
  } else if (party) {
    party->Close();
  }
  if (const auto chat = Chatting::Instance()) chat->OpenChattingView(false);
}

void LeftMenuUI::OnClick_FoldBtn() { HideMenu(!_IsHideMenu); }

// The trackers slide out to the left and fade, and come back the same way.
void LeftMenuUI::HideMenu(bool value) {
  if (std::exchange(_IsHideMenu, value) == value) return;
  Object().Find("FoldIcon")->SetActive(!value);
  Object().Find("UnfoldIcon")->SetActive(value);
  if (value) {
    _openCloseManager->CloseMenu([this] { _Trackers->SetActive(false); });
  } else {
    _Trackers->SetActive(true);
    _openCloseManager->OpenMenu({});
  }
  // The party list folds with the trackers.
  if (const auto party = PartyUI::Instance(); party && _PartyToggle->IsOn()) {
    value ? party->Close() : party->Open();
  }
}

void LeftMenuUI::SelectQuestTapForce() {
  if (!_Base->ActiveInHierarchy()) return;
  ShowOnly(Tracker::Quest);
  HideMenu(false);
}

// The open tab's tracker goes and comes back with the edge; the party list is a panel of its own.
void LeftMenuUI::SetActive(bool value) {
  _Base->SetActive(value);
  ShowExit();
  if (const auto party = PartyUI::Instance(); party && _PartyToggle->IsOn() && !_IsHideMenu) {
    value ? party->Open() : party->Close();
  }
}

bool LeftMenuUI::IsMainQuestTap() const { return _QuestToggle->IsOn(); }

void LeftMenuUI::OnClick_Exit() {
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("StageDungeonOutMsg"), [](bool yes) {
    if (!yes || !LeftMenuUI::InstanceExists()) return;
    LeftMenuUI& menu = *LeftMenuUI::Instance();
    menu._Base->SetActive(false);
    menu.ShowExit();
    if (const auto battle = Battle::Instance()) battle->ReviveMoveServer(0);
  });
}

void LeftMenuUI::CheckUIEanble() {
  if (const auto stage = TableManager::GetStage(NetworkClient::Instance()->MapIndex)) _ExitAllowed = stage->IsExit;
  ShowExit();
}

// The exit sits beside the panel rather than in it, and goes with it.
void LeftMenuUI::ShowExit() { _Exit->Object().SetActive(_ExitAllowed && _Base->ActiveSelf()); }

void LeftMenuUI::CheckPartyEanble() {
  const auto stage = TableManager::GetStage(NetworkClient::Instance()->MapIndex);
  const auto party = PartyUI::Instance();
  if (!stage || stage->IsParty || !_PartyToggle->IsOn()) return;
  if (party) party->Close();
  _QuestToggle->SetOn(true);
}

}  // namespace farland
