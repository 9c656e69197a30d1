// The guild window, its main view and the bottom bar of the main view.

#include "ui/features/guild/view/guild_ui.h"

#include "data/state/user_info.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "foundation/facts.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/guild/view/guild_history.h"
#include "ui/features/guild/view/guild_info.h"
#include "ui/features/guild/view/guild_invite.h"
#include "ui/features/guild/view/guild_main.h"
#include "ui/features/guild/view/guild_members.h"
#include "ui/features/guild/view/guild_ranking.h"
#include "ui/features/guild/view/guild_setting.h"
#include "ui/features/guild/view/guild_skills.h"
#include "ui/features/guild/view/guild_war.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

FARLAND_COMPONENT(GuildUI);
FARLAND_COMPONENT(GuildUI_Main);
FARLAND_COMPONENT(GuildUI_Bottom);

using FarlandProtocol::GuildMemberGradeType;

// Keeps an open window in step with the store. A join that happens while the window is closed
// needs no action, since OnOpened picks the view from the store anyway.
void GuildUI::ConfigureExtraObservers() {
  GuildManager& guild = *GuildManager::Instance();
  guild.GuildJoined.Subscribe(this, [this] {
    if (Opened()) ShowGuild();
  });
  guild.GuildLeft.Subscribe(this, [this] { DestroyGuild(); });
}

void GuildUI::OnOpened() {
  const bool inGuild = GuildManager::Instance()->IsJoinGuild();
  // Clears the popups before a view is chosen, so the window starts with none of them on top.
  HidePopups();
  // Started only when no effect is running, so a second pass through here does not add another.
  if (!_Effect_BG_Inst.Instance()) _Effect_BG_Inst.Show("effect_ui_fire_seed_blue_00", *_BgEffectParent);
  // Exactly one of the two views is active, as both take their state from the same flag. ShowGuild
  // relies on this when it reads the main view's state to learn which one is showing.
  _Base_Main->Object().SetActive(inGuild);
  _Base_Invite->Object().SetActive(!inGuild);
  if (inGuild) {
    _Base_Main->ShowFirstTab();
  } else {
    _Base_Invite->OnShown();
    Publish(TutorialEvent{TutorialType::OPENGUILDMENU});
  }
}

void GuildUI::OnClosed() {
  HidePopups();
  _Effect_BG_Inst.Clear();
}

// Opening and closing both rely on this list, so a popup added to the window has to be added here
// as well.
void GuildUI::HidePopups() {
  _GuildMemberRequestList->Hide();
  _GuildMemberRecommend->Hide();
  _GuildMemberGradeManage->Hide();
  _GuildSetting->Hide();
  _SkillActive->Hide();
  _Donation->Hide();
  _AttendanceReward->Hide();
  _History->Hide();
  _EnemyGuildSearch->Hide();
}

void GuildUI::ShowGuild() {
  // When the main view is already showing, going on would throw the player back to the first tab,
  // so the call ends here.
  if (!GuildManager::Instance()->IsJoinGuild() || _Base_Main->Object().ActiveSelf()) return;
  // The guild took the player in: the word that it would decide is behind them.
  PopupController::Instance()->CloseNotice(ToLocales("SystemMsg_Guild_Join"));
  _Base_Invite->Object().SetActive(false);
  _Base_Main->Object().SetActive(true);
  _Base_Main->ShowFirstTab();
}

void GuildUI::DestroyGuild() { Close(); }

void GuildUI::Open_RequestList() { _Base_Invite->Open_RequestList(); }

void GuildUI::OpenRequestList() {
  // The answer to a request may come after the window was closed; then the popup is not opened.
  if (Opened()) _GuildMemberRequestList->Open(GuildManager::Instance()->GetGuildJoinRequestMemberDictionary());
}

void GuildUI::SelectSubTap(TBL::RankMainTabType rankMainTabType, TBL::RankSubTabType rankSubTabType) {
  _Base_Main->Ranking().SelectSubTap(rankMainTabType, rankSubTabType);
}

// The main view.

void GuildUI_Main::OnStart() {
  GuildManager::Instance()->IsLearnSkill.Subscribe(this, [this](bool on) { _SkillAlarm->SetActive(on); });
}

// Sets the toggles silently, so their handlers do not run, and then shows the tab with a single
// direct call. Switching them the usual way would call ShowTab from the handler as well.
void GuildUI_Main::ShowFirstTab() {
  for (auto* toggle : {&_Toggle_LevelSkill, &_Toggle_MemberManage, &_Toggle_Ranking}) (*toggle)->SetOnSilently(false);
  _Toggle_Info->SetOnSilently(true);
  ShowTab(0);
}

// Tabs are 0 for info, 1 for level and skills, 2 for members and 3 for the ranking. The chosen
// panel is made active before its Open fills it, and the bottom bar is set for the same tab, so
// panel and buttons change together.
void GuildUI_Main::ShowTab(int tab) {
  _InfoObj->Object().SetActive(tab == 0);
  _LevelSkillObj->Object().SetActive(tab == 1);
  _MemberManageObj->Object().SetActive(tab == 2);
  _GuildRankingObj->Object().SetActive(tab == 3);
  GuildManager& guild = *GuildManager::Instance();
  switch (tab) {
    case 0: _InfoObj->Open(guild.GetMyGuildInfo()); return _Bottom->InfoUI_Btn();
    case 1: _LevelSkillObj->Open(); return _Bottom->SkillUI_Btn();
    case 2: _MemberManageObj->Open(guild.GetGuildMemberInfoDictionary()); return _Bottom->ManageUI_Btn();
    // The ranking needs none of the three tab buttons of the bar, just as the member tab, and so
    // shares its setup.
    default: _Bottom->ManageUI_Btn(); return _GuildRankingObj->Open();
  }
}

// Reacts to switching on only, as the other three handlers do. The toggle being left also reports
// a change, and acting on it would show the tab that the player has just left.
void GuildUI_Main::OnValueChanged_Toggle_Info(bool on) {
  if (on) ShowTab(0);
}

void GuildUI_Main::OnValueChanged_Toggle_LevelSkill(bool on) {
  if (on) ShowTab(1);
}

void GuildUI_Main::OnValueChanged_Toggle_MemberManage(bool on) {
  if (on) ShowTab(2);
}

void GuildUI_Main::OnValueChanged_Toggle_Ranking(bool on) {
  if (on) ShowTab(3);
}

// The bottom bar.

void GuildUI_Bottom::OnStart() {
  // The bar follows the store through these subscriptions. The two buttons below look the window
  // up at the moment of the tap and do nothing without one.
  GuildManager& guild = *GuildManager::Instance();
  guild.NewJoinRequestMember.Subscribe(this, [this](bool on) { _RequestList_Notice->SetActive(on); });
  guild.MyStanding.Subscribe(this, [this](const GuildStanding& standing) { ShowStanding(standing); });
  _Enemy_Add_Btn->Clicked.Subscribe(this, [] {
    if (const auto window = GuildUI::Instance()) window->EnemyGuildSearch().Init();
  });
  _ResetBtn->Clicked.Subscribe(this, [] {
    if (const auto window = GuildUI::Instance()) window->Main().LevelSkill().OnClick_ResetBtn();
  });
}

// Asks the store each time, so a tab opened after a change of grade gets the right buttons.
bool GuildUI_Bottom::IsMaster() { return GuildManager::Instance()->MyStanding.Get().Master; }

// This and the next two methods each set all three tab buttons, also those to be hidden. The
// result therefore does not depend on which tab was shown before; a button added for one tab must
// be switched off in the others.
void GuildUI_Bottom::InfoUI_Btn() {
  _Enemy_Add_Btn->SetActive(IsMaster());
  _ResetBtn->SetActive(false);
  _Attendance_Reward_Btn->SetActive(true);
}

void GuildUI_Bottom::SkillUI_Btn() {
  _ResetBtn->SetActive(IsMaster());
  _Enemy_Add_Btn->SetActive(false);
  _Attendance_Reward_Btn->SetActive(false);
}

void GuildUI_Bottom::ManageUI_Btn() {
  _Enemy_Add_Btn->SetActive(false);
  _ResetBtn->SetActive(false);
  _Attendance_Reward_Btn->SetActive(false);
}

void GuildUI_Bottom::SetActiveEnemyAddBtn(bool isActive) { _Enemy_Add_Btn->SetActive(isActive); }

// A grade that changes while the view is open shows at once.
void GuildUI_Bottom::ShowStanding(const GuildStanding& standing) {
  // The same button disbands the guild for its master and leaves it for others, so the caption
  // follows the standing.
  const std::string breakup = ToLocales(standing.Master ? "Guild_UI_text_28" : "Guild_UI_text_29");
  _Breakup_Btn->SetText(breakup);
  // Only the master can ever see the disabled button, since the branch below hides it for others,
  // so only then does it need a caption.
  if (standing.Master) _BreakupDisable_Btn->SetText(breakup);
  _Setting_Btn->SetActive(standing.Master);
  if (standing.Master) {
    CheckDestroyBtn(standing);
  } else {
    _Breakup_Btn->SetActive(true);
    _BreakupDisable_Btn->SetActive(false);
  }
  // Elders share the list of applicants with the master, while the settings above are the master's
  // alone.
  _RequestListBtn->SetActive(standing.Grade == GuildMemberGradeType::Elder ||
                             standing.Grade == GuildMemberGradeType::Master);
}

// The master may disband the guild only with at most one member and at war with no guild.
void GuildUI_Bottom::CheckDestroyBtn(const GuildStanding& standing) {
  // One flag and its negation, so either the working button or the disabled one shows, never both.
  _Breakup_Btn->SetActive(standing.MayDisband);
  _BreakupDisable_Btn->SetActive(!standing.MayDisband);
}

void GuildUI_Bottom::OnClick_RequestListBtn() {
  if (const auto window = GuildUI::Instance()) window->MemberRequestList().Open();
}

void GuildUI_Bottom::OnClick_History_Btn() {
  if (const auto window = GuildUI::Instance()) window->History().Open();
}

void GuildUI_Bottom::OnClick_Setting_Btn() {
  if (const auto window = GuildUI::Instance()) window->Setting().Open();
}

void GuildUI_Bottom::OnClick_Attendance_Reward_Btn() {
  // The info tab owns the attendance reward; the bar only passes the tap on.
  if (const auto window = GuildUI::Instance()) window->Main().Info().OnClick_Attendance_Reward_Btn();
}

void GuildUI_Bottom::OnClick_Breakup_Btn() {
  // Read once and captured, so the answer carries out what the question said even if the player's
  // grade changes while the question is open.
  const bool master = IsMaster();
  const std::string text = ToLocales(master ? "SystemMsg_Guild_Delete_Confirm" : "SystemMsg_Guild_Leave");
  PopupController::Instance()->OnYesOrNotWindow(true, text, [this, master](bool yes) {
    if (!yes) return;
    master ? ReqDisperse() : ReqBreakAway();
  });
}

// The store forgets the guild, and the window closes on hearing it.
void GuildUI_Bottom::ReqDisperse() { GuildManager::Instance()->ReqDisperse(this, {}); }

void GuildUI_Bottom::ReqBreakAway() { GuildManager::Instance()->ReqBreakAway(this, {}); }

}  // namespace farland
