/*
 * Holds the guild as the client knows it: the player's guild record, members, applicants, wars,
 * skills and history. Server messages write into it, and dictionary events, MemberChanged and the
 * observable flags carry the changes on to the views. UpdateStanding, UpdateAlarm and
 * SetGuildAblility each derive a summary from that state and have to run again after their sources
 * change. Members, applicants, guilds and wars are keyed by name, and the player's own grade and
 * attendance are found by looking up the selected character among the members.
 */
#include "ui/features/guild/state/guild_manager.h"

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "foundation/facts.h"
#include "protocol/messages/guild_info.h"
#include "protocol/messages/guild_records.h"
#include "rules/server_clock.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/framework/top_menu_controller.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_relations.h"

namespace farland {

// A character choice resets the guild after the party.
FARLAND_SESSION_STORE(GuildManager, "PartyManager");

namespace {

constexpr std::string_view kAttendancePattern = "yyMMddHH";

// Midnight of the given day plus the table's hours; with a reset time of 5, any moment of a day
// gives 05:00 of that day.
DateTime ResetMomentOn(DateTime day) { return day.Date().AddHours(TableManager::Vars()->Guild_FreeResetTime); }

// Zero means no check-in yet. Otherwise the next one opens at the reset moment of the following
// day: with a reset time of 5, a stored 24051023 (May 10, 23h) opens on May 11 at 05:00. A stored
// number that doesn't parse allows none.
bool MayCheckIn(const CGuildMemberInfo& member) {
  if (member.GuildAttendanceTime == 0) return true;
  const auto last = DateTime::ParseExact(std::to_string(member.GuildAttendanceTime), kAttendancePattern);
  return last && Helpers::GetNowLocalTime() >= ResetMomentOn(last->AddDays(1));
}

}  // namespace

void GuildManager::OnCreate() {
  // An object that did not become the instance stops here, so it registers no callbacks, badge or
  // timer.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  UnitRelations::OfferGuild(this, {.IsMember = [this](const std::string& name) { return IsMyGuildMember(name); },
                                   .IsEnemy = [this](const std::string& guild) { return IsEnemyGuild(guild); },
                                   .Level = [this]() -> std::optional<int32_t> {
                                     // Outside a guild there is no record to read a level from, so
                                     // the answer is empty instead of zero.
                                     if (!IsJoinGuild()) return std::nullopt;
                                     return GetMyGuildInfo()->GuildLevel;
                                   }});
  TopMenuController::OfferBadge(this, TBL::MenuBtnType_Guild, IsGuildAlarm);
  Every(this, 1, [this] { UpdateTime(); });
  // The guild's own record counts its members as they come and go, not as the server last summed them up.
  _guildMemberDictionary.CountChanged.Subscribe(this, [this](int count) {
    if (_myGuildInfo) _myGuildInfo->CurrentUserCnt = static_cast<int16_t>(count);
    UpdateStanding();
  });
  // The player's own record may come or go with the members, and the wars decide whether the master may disband.
  _guildMemberDictionary.Replaced.Subscribe(this, [this](const auto&...) { UpdateStanding(); });
  _guildEnemyWarDictionary.CountChanged.Subscribe(this, [this](int) { UpdateStanding(); });
  // A new world brings a new character store, which holds the guild's source from its start.
  CharacterInfo::InstanceSet().Subscribe(this, [this] {
    if (const auto character = CharacterInfo::Instance()) character->GuildAblilityData = GuildAblilityData;
  });
}

void GuildManager::UpdateTime() {
  // Counts down one per tick and rests once it is no longer above zero; a fraction such as 0.5
  // ends at -0.5, so test for greater than zero, not for equality.
  if (GuildJoinDelay > 0) GuildJoinDelay -= 1;
}

void GuildManager::Init() {
  // Dropped before the members are cleared, so that the CountChanged subscriber finds no record to
  // write a count into.
  _myGuildInfo = nullptr;
  GuildSeq = 0;
  for (auto* guilds : {&_guildJoinRequestDictionary, &_guildRequestListDictionary}) guilds->Clear();
  for (auto* characters : {&_guildMemberDictionary, &_guildJoinRequestMemberDictionary}) characters->Clear();
  for (auto* wars : {&_guildAttackWarDictionary, &_guildDefenceWarDictionary, &_guildEnemyWarDictionary}) wars->Clear();
  _guildLeaderMasterInfoDictionary.Clear();
  _guildSkillList.clear();
  // Has to follow the emptied skill list: the recalculation then takes the guild's abilities off
  // the character and hides the buff.
  SetGuildAblility();
  _guildHistoryList.clear();
  NewJoinRequestMember.Set(false);
  IsLearnSkill.Set(false);
  UpdateAlarm();
  UpdateStanding();
}

void GuildManager::SetMyGuildInfo(Shared<CGuildInfo> guildInfo) {
  _myGuildInfo = std::move(guildInfo);
  UpdateStanding();
}

void GuildManager::SetMasterName(const std::string& name) {
  if (!_myGuildInfo) return;
  _myGuildInfo->MasterName = name;
  UpdateStanding();
}

// Derived from the members, the master's name and the wars, so a change to one of these has to end
// up here. A master alone in the guild with no enemy may disband; a second member or one war is
// enough to prevent it.
void GuildManager::UpdateStanding() {
  const bool master = IsGuildMaster(GuildHelper::MyName());
  MyStanding.Set({.Master = master,
                  .Grade = GetMyGuildGrade(),
                  .MayDisband = master && GetMyGuildMemberCount() <= 1 && !IsExistEnemyGuild()});
}

// The order matters. The guild record comes first because the member count is written into it, and
// the members come before the attendance and grade steps, which look up the player's own entry
// among them.
void GuildManager::SetMyGuildInfo(const STC_GUILD_INFO_NTF& protocol) {
  SetMyGuildInfo(SetSummaryGuildInfo(*protocol.GuildData()->SummaryGuildData()));
  _guildMemberDictionary.Clear();
  for (const auto& member : protocol.MemberList()) AddGuildMemberInfo(member, _guildMemberDictionary);
  GetIsEnableAttendance(GuildHelper::MyName());
  for (const auto& war : protocol.GuildAttackWarList()) AddGuildAttackWarInfo(war);
  for (const auto& war : protocol.GuildDefenceWarList()) AddGuildDefenceWarInfo(war);
  SetGuildSkillInfo(protocol);
  // Grades above Member ask for the list of applicants; the comparison relies on the order of the
  // enum's values.
  if (GetMyGuildGrade() > GuildMemberGradeType::Member) ReqJoinGuildRequest({});
  SetIsLearnSkill();
}

// Takes over the record and the members only; wars, skills and attendance are left as they are.
void GuildManager::SetGuildInfo(const STC_GUILD_CREATE_ACK& protocol) {
  SetMyGuildInfo(SetSummaryGuildInfo(*protocol.GuildData()->SummaryGuildData()));
  for (const auto& member : protocol.MemberList()) AddGuildMemberInfo(member, _guildMemberDictionary);
}

GuildMemberGradeType GuildManager::GetMyGuildGrade() const {
  const auto me = _guildMemberDictionary.ValueOr(GuildHelper::MyName());
  // The grade comes from the player's entry in the member list, so until that entry arrives the
  // answer is Member.
  return me ? me->GradeType : GuildMemberGradeType::Member;
}

// The dictionary is a parameter so that members and applicants can be built the same way. The
// returned record is the very one stored, so a caller's later edits, such as setting it online,
// show in the store.
Shared<CGuildMemberInfo> GuildManager::AddGuildMemberInfo(const GuildUserInfo& memberInfo,
                                                          MemberDictionary& dictionary) {
  const auto member = Share(CGuildMemberInfo{.CharNick = memberInfo.CharNick(),
                                             .CharacterIndex = memberInfo.CharacterIndex(),
                                             .CharacterLevel = memberInfo.CharacterLevel(),
                                             .GuildPoint = memberInfo.GuildPoint(),
                                             .GuildWeekPoint = memberInfo.GuildWeekPoint(),
                                             .GuildAttendanceTime = memberInfo.GuildAttendanceTime(),
                                             .GradeType = memberInfo.GradeType(),
                                             .Online = memberInfo.Online(),
                                             .LogOutTime = memberInfo.LogOutTime(),
                                             .DonateCount = memberInfo.DonateCount()});
  dictionary.Set(member->CharNick, member);
  return member;
}

void GuildManager::AddGuildMemberInfo(Shared<CGuildMemberInfo> memberInfo) {
  _guildMemberDictionary.Set(memberInfo->CharNick, memberInfo);
}

void GuildManager::RemoveGuildmemberListGuild(const std::string& memberName) {
  // The count subscription set up in OnCreate then corrects the record's member count and the
  // standing.
  _guildMemberDictionary.Remove(memberName);
}

// The record is edited in place, which the dictionary does not notice, so the event and the
// standing have to be triggered here.
void GuildManager::SetMemberGrade(const Shared<CGuildMemberInfo>& member, GuildMemberGradeType gradeType) {
  member->GradeType = gradeType;
  MemberChanged.Emit(member);
  UpdateStanding();
}

void GuildManager::ChangeMemberGrade(const std::string& changeNick, GuildMemberGradeType gradeType) {
  if (const auto member = _guildMemberDictionary.ValueOr(changeNick)) SetMemberGrade(member, gradeType);
}

// Returns null for an unknown name, which lets the caller tell that nothing changed.
Shared<CGuildMemberInfo> GuildManager::ChangeMemberOnline(const std::string& changeNick, bool isOnline) {
  const auto member = _guildMemberDictionary.ValueOr(changeNick);
  if (member) {
    member->Online = isOnline;
    MemberChanged.Emit(member);
  }
  return member;
}

Shared<CGuildMemberInfo> GuildManager::ChangeMemberLogOutTime(const std::string& changeNick, int64_t logOutTime) {
  const auto member = _guildMemberDictionary.ValueOr(changeNick);
  if (member) {
    member->LogOutTime = logOutTime;
    MemberChanged.Emit(member);
  }
  return member;
}

void GuildManager::ChangeGuildMemberEmblem(int32_t guildEmblem) const {
  const auto entities = EntityManager::Instance();
  if (!entities) return;
  for (const Ref<Unit2D>& unit : entities->Units()) {
    // NPCs are passed over before the name is compared, so one that shares a member's name keeps
    // its own mark.
    if (!unit->Npc && unit->TitleUI() && IsMyGuildMember(unit->NickName)) unit->TitleUI()->UpdateGuildMark(guildEmblem);
  }
}

// Besides answering, this sets the shared IsEnableAttendance flag, so it is meant for the player's
// own name: another name would overwrite the flag with that member's state. An unknown name gives
// false.
bool GuildManager::GetIsEnableAttendance(const std::string& name) {
  const auto member = _guildMemberDictionary.ValueOr(name);
  const bool enabled = member && MayCheckIn(*member);
  IsEnableAttendance.Set(enabled);
  return enabled;
}

void GuildManager::RecordAttendance(const std::string& name) {
  if (const auto member = _guildMemberDictionary.ValueOr(name)) {
    // Stored as a number in the pattern that MayCheckIn parses, so both must use the same one. The
    // IsEnableAttendance flag stays unchanged until GetIsEnableAttendance runs again.
    member->GuildAttendanceTime = std::stoi(Helpers::GetNowLocalTime().Format(kAttendancePattern));
  }
}

void GuildManager::AddGuildTotalAttendanceCount(int32_t count) {
  if (_myGuildInfo) _myGuildInfo->GuildToDayAttendance += count;
}

void GuildManager::SetAttendanceEndDate() {
  const DateTime now = Helpers::GetNowLocalTime();
  const DateTime today = ResetMomentOn(now);
  // The next reset still ahead: with a reset time of 5, at 03:00 it is today 05:00, at 14:00
  // tomorrow 05:00.
  AttendanceEndDate = now > today ? today.AddDays(1) : today;
}

void GuildManager::RemoveJoinRequestMemberList(const std::string& memberName) {
  _guildJoinRequestMemberDictionary.Remove(memberName);
  // The notice goes out with the last applicant; while others wait it stays.
  if (_guildJoinRequestMemberDictionary.Count() == 0) SetHasApplicants(false);
}

void GuildManager::SetHasApplicants(bool hasApplicants) {
  NewJoinRequestMember.Set(hasApplicants);
  UpdateAlarm();
}

// One badge for two reasons, so clearing the applicants leaves it lit while a skill can still be
// learned, and the reverse.
void GuildManager::UpdateAlarm() { IsGuildAlarm.Set(NewJoinRequestMember.Get() || IsLearnSkill.Get()); }

Shared<CGuildInfo> GuildManager::SetSummaryGuildInfo(const SummaryGuildInfo& summary) { return Share(Unpack(summary)); }

void GuildManager::AddGuildJoinInfo(const SummaryGuildInfo& summary, GuildDictionary& dictionary) {
  AddGuildJoinInfo(SetSummaryGuildInfo(summary), dictionary);
}

void GuildManager::AddGuildJoinInfo(Shared<CGuildInfo> guildInfo, GuildDictionary& dictionary) {
  dictionary.Set(guildInfo->GuildName, guildInfo);
}

void GuildManager::AddSuggestGuildJoinInfo(const SummaryGuildInfo& summary) {
  // A guild already in the request list is not offered again as a suggestion.
  if (!_guildRequestListDictionary.Contains(summary.GuildName()))
    AddGuildJoinInfo(summary, _guildJoinRequestDictionary);
}

Shared<CGuildWarInfo> GuildManager::SetGuildWarInfo(const GuilWarInfo& guildWarInfo) {
  return Share(Unpack(guildWarInfo));
}

// Fills just the given dictionary; unlike BeginWar it leaves the enemy list alone.
Shared<CGuildWarInfo> GuildManager::AddGuildWarInfo(const GuilWarInfo& guildWarInfo, WarDictionary& dictionary) {
  const auto war = SetGuildWarInfo(guildWarInfo);
  dictionary.Set(war->WarGuildName, war);
  return war;
}

Shared<CGuildWarInfo> GuildManager::AddGuildAttackWarInfo(const GuilWarInfo& guildWarInfo) {
  return BeginWar(SetGuildWarInfo(guildWarInfo), _guildAttackWarDictionary);
}

Shared<CGuildWarInfo> GuildManager::AddGuildAttackWarInfo(Shared<CGuildWarInfo> war) {
  return BeginWar(std::move(war), _guildAttackWarDictionary);
}

Shared<CGuildWarInfo> GuildManager::AddGuildDefenceWarInfo(const GuilWarInfo& guildWarInfo) {
  return BeginWar(SetGuildWarInfo(guildWarInfo), _guildDefenceWarDictionary);
}

Shared<CGuildWarInfo> GuildManager::AddGuildDefenceWarInfo(Shared<CGuildWarInfo> war) {
  return BeginWar(std::move(war), _guildDefenceWarDictionary);
}

void GuildManager::RemoveGuildAttackWarInfo(const std::string& guildName) {
  EndWar(guildName, _guildAttackWarDictionary);
}

void GuildManager::RemoveGuildDefenceWarInfo(const std::string& guildName) {
  EndWar(guildName, _guildDefenceWarDictionary);
}

// One record is shared by the list of its direction and the enemy list, so an edit shows in both.
// A null war is handed back without touching either.
Shared<CGuildWarInfo> GuildManager::BeginWar(Shared<CGuildWarInfo> war, WarDictionary& direction) {
  if (war) {
    direction.Set(war->WarGuildName, war);
    _guildEnemyWarDictionary.Set(war->WarGuildName, war);
  }
  return war;
}

// The name is a copy because the caller's may belong to the record that is removed.
void GuildManager::EndWar(std::string guildName, WarDictionary& direction) {
  direction.Remove(guildName);
  // A guild can be at war in both directions. If the attack on it ends while its own war on the
  // player's guild goes on, it remains an enemy until the defence entry is gone too.
  if (!_guildAttackWarDictionary.Contains(guildName) && !_guildDefenceWarDictionary.Contains(guildName))
    _guildEnemyWarDictionary.Remove(guildName);
}

Shared<CLeaderMasterInfo> GuildManager::SetLeaderMasterInfo(const LeaderMasterInfo& leader) {
  return Share(Unpack(leader));
}

void GuildManager::AddGuildLeaderMasterInfo(const LeaderMasterInfo& leader) {
  _guildLeaderMasterInfoDictionary.Set(leader.CharNick(), SetLeaderMasterInfo(leader));
}

void GuildManager::AddGuildSkill(int32_t skillIndex) {
  // A repeated index is ignored, because SetGuildAblility adds up the list and would count the
  // skill twice.
  if (std::ranges::find(_guildSkillList, skillIndex) == _guildSkillList.end()) _guildSkillList.push_back(skillIndex);
}

// Adds to the skills already held and recalculates once after the last one, not for each.
void GuildManager::SetGuildSkillInfo(const STC_GUILD_INFO_NTF& protocol) {
  for (const int32_t skillIndex : protocol.GuildSkillList()) AddGuildSkill(skillIndex);
  SetGuildAblility();
}

// Rebuilt from zero on each call, so call it after the skill list has changed. An index that the
// table does not know adds nothing.
void GuildManager::SetGuildAblility() {
  GuildAblilityData.Init();
  for (const int32_t skillIndex : _guildSkillList) {
    if (const auto skill = TableManager::GetGuildSkill(skillIndex)) {
      GuildAblilityData.AddValueAblilityTy(skill->AbilityType, static_cast<int32_t>(skill->AbilityValue));
    }
  }
  // The buff depends on the list alone: it shows as soon as one skill is held, whatever that skill
  // is worth.
  Publish(StandingBuffShown{TableManager::Vars()->Guild_ApplyAbilityIndex, !_guildSkillList.empty()});
  // Without a character the sums wait in this store, and the subscription in OnCreate hands them
  // over when one appears. With one, the totals are summed again after the new values are in
  // place.
  if (const auto character = CharacterInfo::Instance()) {
    character->GuildAblilityData = GuildAblilityData;
    character->SumTotalAblity();
  }
}

// Only the master's client sets this flag. It reads the skill points from the guild record, so
// write new points there before calling: 1 left lights the badge, 0 clears this reason for it.
void GuildManager::SetIsLearnSkill() {
  if (!IsGuildMaster(GuildHelper::MyName())) return;
  IsLearnSkill.Set(_myGuildInfo->GuildSkillPoint > 0);
  UpdateAlarm();
}

void GuildManager::AddGuildHistory(const GuildHistoryInfo& historyInfo) {
  // Entries stay in the order they are added, with no check for repeats, until the list is
  // cleared.
  _guildHistoryList.push_back({historyInfo.MessageKey(), historyInfo.Message()});
}

}  // namespace farland
