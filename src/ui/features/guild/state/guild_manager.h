#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/state/ability_data.h"
#include "data/state/item_info.h"
#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "data/state/social_records.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/scene/ref.h"
#include "net/client/command.h"
#include "support/date_time.h"

namespace FarlandProtocol {
struct GuildHistoryInfo;
struct GuildUserInfo;
struct GuilWarInfo;
struct LeaderMasterInfo;
struct STC_GUILD_ATTENDANCE_ACK;
struct STC_GUILD_CREATE_ACK;
struct STC_GUILD_DESTROY_ACK;
struct STC_GUILD_DONATE_ACK;
struct STC_GUILD_HISTORY_ACK;
struct STC_GUILD_INFO_NTF;
struct STC_GUILD_KICK_ACK;
struct STC_GUILD_LEADER_CHANGE_ACK;
struct STC_GUILD_LEADER_MASTER_INFO_ACK;
struct STC_GUILD_OUT_ACK;
struct STC_GUILD_PLAYER_AUTH_CHANGE_ACK;
struct STC_GUILD_POINT_SEARCH_ACK;
struct STC_GUILD_REQLIST_ACK;
struct STC_GUILD_SEARCH_ACK;
struct STC_GUILD_SETTING_CHANGE_ACK;
struct STC_GUILD_SIGNUP_ACCEPT_ACK;
struct STC_GUILD_SIGNUP_ACK;
struct STC_GUILD_SIGNUP_CANCEL_ACK;
struct STC_GUILD_SIGNUP_LIST_ACK;
struct STC_GUILD_SKILL_LEARN_ACK;
struct STC_GUILD_SKILL_RESET_ACK;
struct STC_GUILD_SUGGESTLIST_ACK;
struct STC_GUILD_WAR_CANCEL_ACK;
struct STC_GUILD_WAR_NAK;
struct STC_GUILD_WAR_SURREN_ACK;
struct SummaryGuildInfo;
}  // namespace FarlandProtocol

namespace farland {

struct GuildHistoryLine {
  std::string MessageKey;  // The text key of its format.
  std::string Message;     // The arguments, separated by commas.
};

// What the player may do in the guild: the master's rights, the player's grade, and whether the master may disband
// now (the master of a guild of one member, at war with none).
struct GuildStanding {
  bool Master = false;
  FarlandProtocol::GuildMemberGradeType Grade = FarlandProtocol::GuildMemberGradeType::Member;
  bool MayDisband = false;
  bool operator==(const GuildStanding&) const = default;
};

// All that the character knows about guilds. The dictionaries are keyed by exact guild or character name, and adding
// under a known name replaces the record.
class GuildManager : public SessionSingleton<GuildManager> {
 public:
  using GuildDictionary = RecordDictionary<std::string, CGuildInfo>;
  using MemberDictionary = RecordDictionary<std::string, CGuildMemberInfo>;
  using WarDictionary = RecordDictionary<std::string, CGuildWarInfo>;
  using LeaderDictionary = RecordDictionary<std::string, CLeaderMasterInfo>;

  // Forgets the guild: on leaving it, and for another character. The wait before rejoining goes on.
  void Init() override;

  // The player's guild.
  void SetMyGuildInfo(const FarlandProtocol::STC_GUILD_INFO_NTF& protocol);
  void SetMyGuildInfo(Shared<CGuildInfo> guildInfo);
  void SetGuildInfo(const FarlandProtocol::STC_GUILD_CREATE_ACK& protocol);
  Shared<CGuildInfo> GetMyGuildInfo() const { return _myGuildInfo; }
  bool IsJoinGuild() const { return _myGuildInfo != nullptr; }
  std::string GetMyGuildName() const { return _myGuildInfo ? _myGuildInfo->GuildName : ""; }
  bool IsGuildMaster(const std::string& nickName) const { return _myGuildInfo && _myGuildInfo->MasterName == nickName; }
  // The guild's master is now `name`; every change of master goes through here.
  void SetMasterName(const std::string& name);
  // Member, also outside a guild.
  FarlandProtocol::GuildMemberGradeType GetMyGuildGrade() const;

  // Its members, the player among them.
  MemberDictionary& GetGuildMemberInfoDictionary() { return _guildMemberDictionary; }
  int32_t GetMyGuildMemberCount() const { return _guildMemberDictionary.Count(); }
  bool IsMyGuildMember(const std::string& name) const { return _guildMemberDictionary.Contains(name); }
  static Shared<CGuildMemberInfo> AddGuildMemberInfo(const FarlandProtocol::GuildUserInfo& memberInfo,
                                                     MemberDictionary& dictionary);
  void AddGuildMemberInfo(Shared<CGuildMemberInfo> memberInfo);
  void RemoveGuildmemberListGuild(const std::string& memberName);
  // Every change of a member's grade goes through here: the member's record, then MemberChanged.
  void SetMemberGrade(const Shared<CGuildMemberInfo>& member, FarlandProtocol::GuildMemberGradeType gradeType);
  // The same for a member known by name; an unknown name changes nothing.
  void ChangeMemberGrade(const std::string& changeNick, FarlandProtocol::GuildMemberGradeType gradeType);
  // These give the member, if there is one of that name.
  Shared<CGuildMemberInfo> ChangeMemberOnline(const std::string& changeNick, bool isOnline);
  Shared<CGuildMemberInfo> ChangeMemberLogOutTime(const std::string& changeNick, int64_t logOutTime);
  // Shows the new mark over the members who are in view.
  void ChangeGuildMemberEmblem(int32_t guildEmblem) const;

  // Attendance. The answer is also left in IsEnableAttendance.
  bool GetIsEnableAttendance(const std::string& name);
  // Notes that the member has checked in just now.
  void RecordAttendance(const std::string& name);
  void AddGuildTotalAttendanceCount(int32_t count);
  void SetAttendanceEndDate();

  // Characters who have applied to the player's guild.
  MemberDictionary& GetGuildJoinRequestMemberDictionary() { return _guildJoinRequestMemberDictionary; }
  void ClearGuildJoinRequestMemberDictionary() { _guildJoinRequestMemberDictionary.Clear(); }
  void RemoveJoinRequestMemberList(const std::string& memberName);
  // Sets NewJoinRequestMember, and IsGuildAlarm with it.
  void SetHasApplicants(bool hasApplicants);

  // Guilds on offer ("JoinRequest"), and guilds that the player has applied to ("RequestList").
  GuildDictionary& GetGuildJoinRequestDictionary() { return _guildJoinRequestDictionary; }
  GuildDictionary& GetGuildRequestListDictionary() { return _guildRequestListDictionary; }
  static Shared<CGuildInfo> SetSummaryGuildInfo(const FarlandProtocol::SummaryGuildInfo& summary);
  static void AddGuildJoinInfo(const FarlandProtocol::SummaryGuildInfo& summary, GuildDictionary& dictionary);
  static void AddGuildJoinInfo(Shared<CGuildInfo> guildInfo, GuildDictionary& dictionary);
  // Leaves out a guild that the player has applied to.
  void AddSuggestGuildJoinInfo(const FarlandProtocol::SummaryGuildInfo& summary);
  void RemoveJoinRequestGuild(const std::string& guildName) { _guildJoinRequestDictionary.Remove(guildName); }
  void RemoveRequestListGuild(const std::string& guildName) { _guildRequestListDictionary.Remove(guildName); }
  void ClearGuildJoinRequestDictionary() { _guildJoinRequestDictionary.Clear(); }
  void ClearGuildRequestListDictionary() { _guildRequestListDictionary.Clear(); }

  // Wars that we declared (attack) and that were declared on us (defence). A guild is an enemy while either lasts.
  const WarDictionary& GetGuildAttackWarDictionary() const { return _guildAttackWarDictionary; }
  const WarDictionary& GetGuildDefenceWarDictionary() const { return _guildDefenceWarDictionary; }
  const WarDictionary& GetGuildEnemyWarDictionary() const { return _guildEnemyWarDictionary; }
  static Shared<CGuildWarInfo> SetGuildWarInfo(const FarlandProtocol::GuilWarInfo& guildWarInfo);
  static Shared<CGuildWarInfo> AddGuildWarInfo(const FarlandProtocol::GuilWarInfo& guildWarInfo,
                                               WarDictionary& dictionary);
  Shared<CGuildWarInfo> AddGuildAttackWarInfo(const FarlandProtocol::GuilWarInfo& guildWarInfo);
  Shared<CGuildWarInfo> AddGuildAttackWarInfo(Shared<CGuildWarInfo> war);
  Shared<CGuildWarInfo> AddGuildDefenceWarInfo(const FarlandProtocol::GuilWarInfo& guildWarInfo);
  Shared<CGuildWarInfo> AddGuildDefenceWarInfo(Shared<CGuildWarInfo> war);
  void RemoveGuildAttackWarInfo(const std::string& guildName);
  void RemoveGuildDefenceWarInfo(const std::string& guildName);
  bool IsEnemyGuild(const std::string& guildName) const { return _guildEnemyWarDictionary.Contains(guildName); }
  bool IsExistEnemyGuild() const { return _guildEnemyWarDictionary.Count() > 0; }
  int32_t GuildAttackWarGuildCount() const { return _guildAttackWarDictionary.Count(); }

  // The listed members of a guild that the player is looking at.
  const LeaderDictionary& GetGuildLeadermasterInfoDictionary() const { return _guildLeaderMasterInfoDictionary; }
  static Shared<CLeaderMasterInfo> SetLeaderMasterInfo(const FarlandProtocol::LeaderMasterInfo& leader);
  void AddGuildLeaderMasterInfo(const FarlandProtocol::LeaderMasterInfo& leader);
  void ClearGuildLeaderMasterInfoDictionary() { _guildLeaderMasterInfoDictionary.Clear(); }

  // Learned skills. Call SetGuildAblility after changing them.
  const std::vector<int32_t>& GetGuildSkillList() const { return _guildSkillList; }
  int32_t GetGuildSkillCount() const { return static_cast<int32_t>(_guildSkillList.size()); }
  void AddGuildSkill(int32_t skillIndex);
  void ClearGuildSkillList() { _guildSkillList.clear(); }
  void SetGuildSkillInfo(const FarlandProtocol::STC_GUILD_INFO_NTF& protocol);
  void SetGuildAblility();
  void SetIsLearnSkill();

  // The page of history last received.
  const std::vector<GuildHistoryLine>& GetGuildHistoryList() const { return _guildHistoryList; }
  void AddGuildHistory(const FarlandProtocol::GuildHistoryInfo& historyInfo);
  void ClearGuildHistoryList() { _guildHistoryList.clear(); }

  // Commands (guild_commands.cpp). Each sends its request and writes the answer into the store even when the window
  // that asked has closed; `shown` then shows it, while `owner` lives. A refusal that `shown` does not answer shows
  // the usual line.
  void ReqGuildRequestList(Shown<FarlandProtocol::STC_GUILD_SIGNUP_LIST_ACK> shown);
  void ReqJoinGuildRequest(Shown<FarlandProtocol::STC_GUILD_REQLIST_ACK> shown);
  void ReqGuildSuggestList(Owner owner, Shown<FarlandProtocol::STC_GUILD_SUGGESTLIST_ACK> shown);
  void ReqGuildSearch(const std::string& guildName, Owner owner, Shown<FarlandProtocol::STC_GUILD_SEARCH_ACK> shown);
  // Accepted at once (the guild's information follows), or waiting for the guild's answer.
  void ReqJoinGuild(Shared<CGuildInfo> guild, Owner owner, Shown<FarlandProtocol::STC_GUILD_SIGNUP_ACK> shown);
  void ReqJoinCancelGuild(const std::string& guildName, Owner owner,
                          Shown<FarlandProtocol::STC_GUILD_SIGNUP_CANCEL_ACK> shown);
  void ReqLeaderMasterInfo(Shared<CGuildInfo> guild, Owner owner,
                           Shown<FarlandProtocol::STC_GUILD_LEADER_MASTER_INFO_ACK> shown);
  void ReqCreateGuild(const std::string& name, const std::string& introduce, int32_t emblem, bool autoJoin, Owner owner,
                      Shown<FarlandProtocol::STC_GUILD_CREATE_ACK> shown);
  void ReqDisperse(Owner owner, Shown<FarlandProtocol::STC_GUILD_DESTROY_ACK> shown);
  void ReqBreakAway(Owner owner, Shown<FarlandProtocol::STC_GUILD_OUT_ACK> shown);
  void ReqSignUpAccept(Shared<CGuildMemberInfo> applicant, bool accept, Owner owner,
                       Shown<FarlandProtocol::STC_GUILD_SIGNUP_ACCEPT_ACK> shown);
  void ReqChangeGuildGrade(Shared<CGuildMemberInfo> member, FarlandProtocol::GuildMemberGradeType grade, Owner owner,
                           Shown<FarlandProtocol::STC_GUILD_PLAYER_AUTH_CHANGE_ACK> shown);
  void ReqChangeMaster(Shared<CGuildMemberInfo> member, Owner owner,
                       Shown<FarlandProtocol::STC_GUILD_LEADER_CHANGE_ACK> shown);
  void ReqGuildKick(Shared<CGuildMemberInfo> member, Owner owner, Shown<FarlandProtocol::STC_GUILD_KICK_ACK> shown);
  // The check-in; its answer carries yesterday's attendance count.
  void ReqGuildAttendance(Owner owner, Shown<FarlandProtocol::STC_GUILD_ATTENDANCE_ACK> shown);
  void ReqGuildExp(Owner owner, Shown<FarlandProtocol::STC_GUILD_POINT_SEARCH_ACK> shown);
  void ReqGuildSettingChange(const std::string& introduce, const std::string& notice, int32_t emblem, bool autoJoin,
                             Owner owner, Shown<FarlandProtocol::STC_GUILD_SETTING_CHANGE_ACK> shown);
  void ReqLearnGuildSkill(int32_t skillIndex, Owner owner, Shown<FarlandProtocol::STC_GUILD_SKILL_LEARN_ACK> shown);
  void ReqResetGuildSkill(Owner owner, Shown<FarlandProtocol::STC_GUILD_SKILL_RESET_ACK> shown);
  // The donation spends its cost and adds its rewards to the bag, which LastDonationRewards then holds.
  void ReqGuildDonation(int32_t donateIndex, Owner owner, Shown<FarlandProtocol::STC_GUILD_DONATE_ACK> shown);
  // The rewards of the last donation, as they were added to the bag.
  const std::vector<ReceiveItemInfo>& LastDonationRewards() const { return _lastDonationRewards; }
  void ReqHistory(Owner owner, Shown<FarlandProtocol::STC_GUILD_HISTORY_ACK> shown);
  // Wars. The refusal of a declaration may carry the wait before the next; the ends' answers give the wait in
  // seconds, 0 when the war is over.
  void ReqStartGuildWar(Shared<CGuildWarInfo> war, Owner owner, std::function<void()> shown,
                        std::function<void(int64_t attackDelay)> delayed);
  void ReqCancelGuildWar(Shared<CGuildWarInfo> war, Owner owner,
                         Shown<FarlandProtocol::STC_GUILD_WAR_CANCEL_ACK> shown);
  void ReqSurrenderGuildWar(Shared<CGuildWarInfo> war, Owner owner,
                            Shown<FarlandProtocol::STC_GUILD_WAR_SURREN_ACK> shown);

  // Every unit looks again at what its title bar shows: own guild, enemy guild.
  static void RefreshTitleBars();
  // The player's own member record, if the player is in a guild.
  Shared<CGuildMemberInfo> MyMemberInfo() const;

  // A member's record changed in place (online, grade, points, donations).
  Subject<Shared<CGuildMemberInfo>> MemberChanged;
  // The guild's own record changed in place (experience, level, attendance, settings).
  Subject<> GuildChanged;
  // A guild window should show its main view: a sign-up taken at once, or a guild founded.
  Subject<> GuildJoined;
  // The guild is gone for the player: left, disbanded or expelled.
  Subject<> GuildLeft;

  int32_t GuildSeq = 0;      // As of entering the world; above 0 in a guild.
  bool IsAutoJoin = false;   // A sign-up was accepted at once, and the guild's information is on its way.
  float GuildJoinDelay = 0;  // Seconds until the character may sign up again; counts down by itself.
  AblilityData GuildAblilityData;
  DateTime AttendanceEndDate;

  // The player's standing, told again as the master, the grades, the members or the wars change.
  Observable<GuildStanding> MyStanding;
  Observable<bool> NewJoinRequestMember;
  Observable<bool> IsLearnSkill;  // The player is the master and has points to spend.
  Observable<bool> IsEnableAttendance;
  Observable<bool> IsGuildAlarm;  // Either of the first two.

 private:
  void OnCreate() override;
  void UpdateTime();
  void UpdateAlarm();
  void UpdateStanding();
  Shared<CGuildWarInfo> BeginWar(Shared<CGuildWarInfo> war, WarDictionary& direction);
  void EndWar(std::string guildName, WarDictionary& direction);

  Shared<CGuildInfo> _myGuildInfo;
  GuildDictionary _guildJoinRequestDictionary;
  GuildDictionary _guildRequestListDictionary;
  MemberDictionary _guildMemberDictionary;
  MemberDictionary _guildJoinRequestMemberDictionary;
  WarDictionary _guildAttackWarDictionary;
  WarDictionary _guildDefenceWarDictionary;
  WarDictionary _guildEnemyWarDictionary;
  LeaderDictionary _guildLeaderMasterInfoDictionary;
  std::vector<int32_t> _guildSkillList;
  std::vector<GuildHistoryLine> _guildHistoryList;
  std::vector<ReceiveItemInfo> _lastDonationRewards;
};

}  // namespace farland
