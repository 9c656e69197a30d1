// The member page with its rows, the grade popup, and the applicants' popup.

#include "ui/features/guild/view/guild_members.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/state/user_info.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "net/dispatch/refusal.h"
#include "rules/char_log_records.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/guild/view/guild_ui.h"
#include "ui/features/guild/view/guild_views.h"
#include "ui/framework/bind.h"
#include "ui/framework/popup_controller.h"

namespace farland {

FARLAND_COMPONENT(GuildMemberItemSlot);
FARLAND_COMPONENT(GuildUI_MemberManage);
FARLAND_COMPONENT(GuildUI_GuildMemberGradeManage);
FARLAND_COMPONENT(GuildMemberRequestItemSlot);
FARLAND_COMPONENT(GuildUI_GuildMemberRequestList);

using FarlandProtocol::GuildMemberGradeType;

namespace {

// One second short of seven days (7 × 86400 = 604800). GoneAWeek compares with >, so an absence of
// exactly 604800 seconds already counts as a week and one of 604799 does not.
constexpr int64_t kWeekSeconds = 604799;

GuildManager& Guild() { return *GuildManager::Instance(); }

// Contribution counts in tenths.
std::string Tenths(int32_t points) {
  // The cast to int drops the fraction rather than rounding: 129 points show as 12, and 9 points
  // show as 0.
  return Helpers::DrawNumber(static_cast<int32_t>(static_cast<float>(points) / 10.f));
}

std::string ConnectionText(const CGuildMemberInfo& member) {
  return member.Online ? ToLocales("Common_64") : GuildHelper::GetLogOutTimeTextOf(member.LogOutTime);
}

// A member on line is answered before LogOutTime is read, so an old log-out time does not matter
// for them. The absolute value makes the size of the gap count, whichever of the two times is
// later.
bool GoneAWeek(const CGuildMemberInfo& member) {
  if (member.Online) return false;
  const DateTime gone = Helpers::GetNowLocaleTimeByAddSecond(member.LogOutTime);
  return std::abs(TotalSeconds(Helpers::GetNowLocalTime() - gone)) > kWeekSeconds;
}

}  // namespace

// A member's row.

std::unique_ptr<Component> GuildMemberItemSlot::MakeCopy() const { return std::make_unique<GuildMemberItemSlot>(); }

void GuildMemberItemSlot::OnStart() {
  _MemberGradeChangeDropdown->Changed.Subscribe(this, [this](int option) {
    // Option 0 is the grade the member already has, since RefreshDropDown lists it first, so
    // picking it asks nothing.
    if (option > 0) ChangeGuildGrade(option);
  });
}

void GuildMemberItemSlot::SettingView(Shared<CGuildMemberInfo> member) {
  // The row keeps the shared record, which SetButtonState and the click handlers read later;
  // SettingView must therefore have run before any of them.
  _guildMemberInfo = std::move(member);
  const CGuildMemberInfo& shown = *_guildMemberInfo;
  _MemberName->SetText(shown.CharNick);
  _MemberLVCount->SetText(std::to_string(shown.CharacterLevel));
  // The week's points show as 0 for someone gone a week, whatever the record still holds; the
  // total below is shown as recorded.
  _WeekPointCount->SetText(GoneAWeek(shown) ? "0" : Tenths(shown.GuildWeekPoint));
  _TotalPointCount->SetText(Tenths(shown.GuildPoint));
  _MemberConnectionTime->SetText(ConnectionText(shown));
  _MemberConnectionTime->SetColor(shown.Online ? "good" : "muted");
  _OnlineMark->SetActive(shown.Online);
  GuildViews::SetClassSprite(shown.CharacterIndex, _MemberImage);
  GuildViews::SetContributionSprite(_ContributionPoint_Image);
  SetButtonState();
}

// Apart from SettingView so that GuildUI_MemberManage::RefreshRights can run it alone when the
// player's rights change. It depends on the player's grade as well as on the member's, so a row
// can need it although its own record is unchanged.
void GuildMemberItemSlot::SetButtonState() {
  const CGuildMemberInfo& shown = *_guildMemberInfo;
  const bool master = GuildHelper::IsMyselfGuildMaster();
  const bool mine = shown.CharNick == GuildHelper::MyName();
  _MemberGradeChangeDropdown->SetActive(master);
  _MemberGrade->SetActive(!master);
  if (master) {
    RefreshDropDown(shown.GradeType);
  } else {
    _MemberGrade->SetText(GuildHelper::GetGradeString(shown.GradeType));
  }
  // The master's own row still has the drop-down, but RefreshDropDown offers it just the Master
  // grade, so nothing there can be chosen.
  _MemberGradeChange->SetActive(master && !mine);
  const GuildMemberGradeType myGrade = GuildHelper::GetMyGuildGrade();
  // The master may expel everyone else, an elder plain members alone. An elder thus sees the
  // button on a Member's row, but not on another elder's, the master's or their own.
  _MemberKick->SetActive(!mine &&
                         (myGrade == GuildMemberGradeType::Master ||
                          (myGrade == GuildMemberGradeType::Elder && shown.GradeType == GuildMemberGradeType::Member)));
}

// The order of _options must match the order of the labels, because ChangeGuildGrade turns the
// chosen index back into a grade through _options.
void GuildMemberItemSlot::RefreshDropDown(GuildMemberGradeType grade) {
  switch (grade) {
    case GuildMemberGradeType::Member:
      _options = {GuildMemberGradeType::Member, GuildMemberGradeType::Master, GuildMemberGradeType::Elder};
      break;
    case GuildMemberGradeType::Elder:
      _options = {GuildMemberGradeType::Elder, GuildMemberGradeType::Master, GuildMemberGradeType::Member};
      break;
    case GuildMemberGradeType::Master: _options = {GuildMemberGradeType::Master}; break;
    // With a grade outside these three the drop-down is left empty, and ChangeGuildGrade turns
    // down whatever index it gets.
    default: _options.clear();
  }
  std::vector<std::string> labels;
  for (const GuildMemberGradeType option : _options) labels.push_back(GuildHelper::GetGradeString(option));
  _MemberGradeChangeDropdown->SetOptions(labels);
  _MemberGradeChangeDropdown->SetValueSilently(0);
}

// The control already shows the new choice when the question is asked, so a No or a refusal has to
// put it back on the member's present grade.
void GuildMemberItemSlot::ResetDropDown() { _MemberGradeChangeDropdown->SetValueSilently(0); }

// For an elder's row _options is Elder, Master, Member, so option 2 leads to ChangeMemberGrade.
// The caller has already ruled out 0 and below; the check here covers the upper end, an empty list
// included.
void GuildMemberItemSlot::ChangeGuildGrade(int option) {
  if (option >= static_cast<int>(_options.size())) return;
  switch (_options[option]) {
    case GuildMemberGradeType::Master: return ChangeMasterGrade();
    case GuildMemberGradeType::Elder: return ChangeElderGrade();
    case GuildMemberGradeType::Member: return ChangeMemberGrade();
    default: return;
  }
}

void GuildMemberItemSlot::ChangeMasterGrade() {
  // Held by value, so the answer concerns the member named in the question even if the row is
  // given another record while the popup is open.
  const auto member = _guildMemberInfo;
  PopupController::Instance()->OnYesOrNotWindow(
      true, ToLocales("SystemMsg_Guild_ChangeMaster", member->CharNick), [this, member](bool yes) {
        if (!yes) return ResetDropDown();
        Guild().ReqChangeMaster(member, this, {.refused = [this](ErrorCode code) {
                                  ShowRefusal(code);
                                  ResetDropDown();
                                }});
      });
}

// Counts the elders in the store's whole member list before asking anything. The limit is
// inclusive: with Guild_Official_Cnt at 3, a third elder can still be named, while a fourth gets
// the notice and the drop-down goes back.
void GuildMemberItemSlot::ChangeElderGrade() {
  const auto members = Guild().GetGuildMemberInfoDictionary().Values();
  const auto elders = std::ranges::count_if(
      members, [](const Shared<CGuildMemberInfo>& each) { return each->GradeType == GuildMemberGradeType::Elder; });
  if (elders >= TableManager::Vars()->Guild_Official_Cnt) {
    PopupController::Instance()->OnYesWindow(true, ToLocales("Guild_UI_text_103"));
    return ResetDropDown();
  }
  AskGrade(GuildMemberGradeType::Elder, "SystemMsg_Guild_ChangeSpecial");
}

// No count is needed here, as this change cannot add an elder.
void GuildMemberItemSlot::ChangeMemberGrade() {
  AskGrade(GuildMemberGradeType::Member, "SystemMsg_Guild_ChangeNormal");
}

// Asks before the member takes the grade; once the server grants it, the chat server hears of it too. A refusal
// puts the drop-down back on the grade the member still has.
void GuildMemberItemSlot::AskGrade(GuildMemberGradeType grade, const char* question) {
  const auto member = _guildMemberInfo;
  PopupController::Instance()->OnYesOrNotWindow(
      true, ToLocales(question, member->CharNick), [this, member, grade](bool yes) {
        if (!yes) return ResetDropDown();
        Guild().ReqChangeGuildGrade(member, grade, this,
                                    {.shown =
                                         [member, grade](const auto&) {
                                           char_guild_member_grade::send(member->CharNick, static_cast<int32_t>(grade));
                                         },
                                     .refused =
                                         [this](ErrorCode code) {
                                           ShowRefusal(code);
                                           ResetDropDown();
                                         }});
      });
}

void GuildMemberItemSlot::OnClick_MemberGradeChange() {
  if (const auto window = GuildUI::Instance()) window->GradeManage().Open(_guildMemberInfo);
}

// The store drops the member, and the row with it.
void GuildMemberItemSlot::OnClick_MemberKick() {
  const auto member = _guildMemberInfo;
  PopupController::Instance()->OnYesOrNotWindow(
      true, ToLocales("SystemMsg_Guild_Kick_Confirm", member->CharNick), [member](bool yes) {
        if (!yes) return;
        // The other requests of this row pass `this`; here Engine::Current() is passed and `this`
        // is not captured, because the row may be gone by the time the result is shown. The
        // captured record keeps the name available for the message.
        Guild().ReqGuildKick(member, Engine::Current(), {.shown = [member](const auto&) {
                               PopupController::Instance()->OnYesWindow(
                                   true, ToLocales("SystemMsg_Guild_Kick_Result", member->CharNick));
                             }});
      });
}

// The page.

void GuildUI_MemberManage::OnStart() {
  GuildManager& guild = Guild();
  auto& members = guild.GetGuildMemberInfoDictionary();
  // The store's events are replayed on _ordered, which the list shows, because the store does not
  // keep the page's order. Set does not sort, so a new member, or one whose points or grade
  // changed, takes the sorted place at the next Open.
  members.Added.Subscribe(
      this, [this](const std::string& nick, const Shared<CGuildMemberInfo>& member) { _ordered.Set(nick, member); });
  members.Replaced.Subscribe(this, [this](const std::string& nick, const Shared<CGuildMemberInfo>&,
                                          const Shared<CGuildMemberInfo>& member) { _ordered.Set(nick, member); });
  members.Removed.Subscribe(
      this, [this](const std::string& nick, const Shared<CGuildMemberInfo>&) { _ordered.Remove(nick); });
  members.Cleared.Subscribe(this, [this] { _ordered.Clear(); });
  guild.MemberChanged.Subscribe(this, [this](const Shared<CGuildMemberInfo>& member) {
    // The changed member may have no row, hence the check. The rights of all rows are refreshed
    // afterwards, because the member changed may be the player.
    if (const auto row = _Members.RowOf(member)) row->SettingView(member);
    RefreshRights();
  });
  // A new master's name comes to the guild's record after the grades, so the rows ask again then.
  guild.GuildChanged.Subscribe(this, [this] { RefreshRights(); });
  _Members.Listed().Subscribe(this, [this](int) { SetMemberCount(); });
}

// A new master, or the player's own grade, changes what every row offers.
void GuildUI_MemberManage::RefreshRights() {
  // Reruns just the grade and button part of the rows and leaves names and points alone. It also
  // rebuilds the master's drop-downs, which puts them back on option 0.
  for (const auto& each : _Members.Items()) {
    if (const auto row = _Members.RowOf(each)) row->SetButtonState();
  }
  ShowRequestBtn();
}

// Four stable sorts, the last deciding most.
std::vector<Shared<CGuildMemberInfo>> GuildUI_MemberManage::OrderMembers(std::vector<Shared<CGuildMemberInfo>> members,
                                                                         const std::string& me) {
  // Say A is an elder with 50 points at level 10, B an elder with 50 at level 20, C a member with
  // 900 at level 60, and the player a member with 0 at level 1. Level gives C, B, A, player;
  // points change nothing; grade gives B, A, C, player; the last sort gives player, B, A, C.
  // Reversing the sorts would make level decide most.
  std::ranges::stable_sort(members, std::greater{}, &CGuildMemberInfo::CharacterLevel);
  std::ranges::stable_sort(members, std::greater{}, &CGuildMemberInfo::GuildPoint);
  std::ranges::stable_sort(members, std::greater{}, &CGuildMemberInfo::GradeType);
  // The projection yields a bool, and true sorts before false under greater. If no name equals
  // `me`, the order stays as it was.
  std::ranges::stable_sort(members, std::greater{}, [&me](const auto& member) { return member->CharNick == me; });
  return members;
}

void GuildUI_MemberManage::Open(const RecordDictionary<std::string, CGuildMemberInfo>& members) {
  // Emptied first, so that the sorted order of the Set calls below decides the order of the rows
  // and nobody from an earlier visit is left over.
  _ordered.Clear();
  for (const auto& member : OrderMembers(members.Values(), GuildHelper::MyName()))
    _ordered.Set(member->CharNick, member);
  _Members.Show(_ordered);
  SetMemberCount();
  ShowRequestBtn();
}

void GuildUI_MemberManage::SetMemberCount() {
  const auto mine = Guild().GetMyGuildInfo();
  // Without a guild record or a table row for its level the limit shows as 0: twelve members read
  // "12/0" instead of, say, "12/30".
  const auto level = mine ? TableManager::GetGuildLevel(mine->GuildLevel) : nullptr;
  _GuildMemberCount->SetText(fmt::format("{}/{}", _Members.Count(), level ? level->MemberLimit : 0));
}

void GuildUI_MemberManage::ShowRequestBtn() {
  const GuildMemberGradeType grade = GuildHelper::GetMyGuildGrade();
  _RequestListBtn->SetActive(grade == GuildMemberGradeType::Master || grade == GuildMemberGradeType::Elder);
}

void GuildUI_MemberManage::OnClick_RequestListBtn() {
  if (const auto window = GuildUI::Instance()) window->MemberRequestList().Open();
}

// The grade popup.

void GuildUI_GuildMemberGradeManage::Open(Shared<CGuildMemberInfo> guildMemberInfo) {
  // Checked before Show, so a null record leaves the popup as it was, and the handlers can rely on
  // _guildMemberInfo once it has opened.
  if (!guildMemberInfo) return;
  Show();
  _guildMemberInfo = std::move(guildMemberInfo);
  const CGuildMemberInfo& shown = *_guildMemberInfo;
  _MemberName->SetText(shown.CharNick);
  _MemberLVCount->SetText(std::to_string(shown.CharacterLevel));
  _MemberGrade->SetText(GuildHelper::GetGradeString(shown.GradeType));
  _ContributionPoint->SetText(std::to_string(shown.GuildPoint));
  _MemberConnectionTime->SetText(ConnectionText(shown));
  GuildViews::SetClassSprite(shown.CharacterIndex, _MemberImage);
  CheckButton(shown);
}

// The button for the grade already held is disabled: an elder can be made a plain member but not
// an elder again. Mastership depends on level instead, and a member exactly at GuildCreate_Level
// qualifies.
void GuildUI_GuildMemberGradeManage::CheckButton(const CGuildMemberInfo& member) {
  GuildViews::SetButtonEnabled(*_ChangeMasterBtn, member.CharacterLevel >= TableManager::Vars()->GuildCreate_Level);
  GuildViews::SetButtonEnabled(*_ChangeEldertBtn, member.GradeType != GuildMemberGradeType::Elder);
  GuildViews::SetButtonEnabled(*_ChangeMemberBtn, member.GradeType != GuildMemberGradeType::Member);
}

// The question takes the name from the member now on the card, while the action uses the record
// its caller captured. Both are fixed when the question opens; a No runs nothing.
void GuildUI_GuildMemberGradeManage::Confirm(const char* key, std::function<void()> yes) {
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales(key, _guildMemberInfo->CharNick),
                                                [yes = std::move(yes)](bool answer) {
                                                  if (answer) yes();
                                                });
}

void GuildUI_GuildMemberGradeManage::OnClick_ChangeMasterBtn() {
  const auto member = _guildMemberInfo;
  // Hide waits for the request's shown handler instead of running on Yes, so the card stays open
  // after a No and while the request is under way. The two handlers below work the same way.
  Confirm("SystemMsg_Guild_ChangeMaster",
          [this, member] { Guild().ReqChangeMaster(member, this, {.shown = [this](const auto&) { Hide(); }}); });
}

void GuildUI_GuildMemberGradeManage::OnClick_ChangeEldertBtn() {
  const auto member = _guildMemberInfo;
  Confirm("SystemMsg_Guild_ChangeSpecial", [this, member] {
    Guild().ReqChangeGuildGrade(member, GuildMemberGradeType::Elder, this, {.shown = [this](const auto&) { Hide(); }});
  });
}

void GuildUI_GuildMemberGradeManage::OnClick_ChangeMemberBtn() {
  const auto member = _guildMemberInfo;
  Confirm("SystemMsg_Guild_ChangeNormal", [this, member] {
    Guild().ReqChangeGuildGrade(member, GuildMemberGradeType::Member, this, {.shown = [this](const auto&) { Hide(); }});
  });
}

// An applicant's row.

void GuildMemberRequestItemSlot::SettingView(Shared<CGuildMemberInfo> applicant) {
  _guildMemberInfo = std::move(applicant);
  const CGuildMemberInfo& shown = *_guildMemberInfo;
  _MemberName->SetText(shown.CharNick);
  _MemberLV->SetText(std::to_string(shown.CharacterLevel));
  _ContributionPoint->SetText(std::to_string(shown.GuildPoint));
  _MemberConnectionTime->SetText(ConnectionText(shown));
  GuildViews::SetClassSprite(shown.CharacterIndex, _MemberImage);
  GuildViews::SetContributionSprite(_ContributionPoint_Image);
}

// The store moves the applicant among the members, or drops it; the row follows.
void GuildMemberRequestItemSlot::ReqJoinCancelGuild(bool acceptFlag) {
  Guild().ReqSignUpAccept(_guildMemberInfo, acceptFlag, this, {});
}

// The applicants' popup.

void GuildUI_GuildMemberRequestList::OnStart() {
  // Bound to the list's count, so the notice also appears when the last applicant is accepted or
  // refused while the popup is open.
  Bind(this, _NoRequestUserText, _Applicants.Listed(), [](int count) { return count == 0; });
}

// Does not show the popup itself; the overload below does that once there are applicants to pass.
void GuildUI_GuildMemberRequestList::Open() { GuildViews::ReqJoinGuildRequest(true); }

void GuildUI_GuildMemberRequestList::Open(const RecordDictionary<std::string, CGuildMemberInfo>& applicants) {
  Show();
  // The list gets the dictionary as it is, without a sorted copy like the member page's, so the
  // applicants keep its order.
  _Applicants.Show(applicants);
}

}  // namespace farland
