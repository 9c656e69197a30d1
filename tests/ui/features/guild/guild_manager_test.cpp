/*
 * Checks the guild store by calling GuildManager directly, without the packet handlers. Most tests
 * first load a guild from an info notice, then change members, wars, grades or applicants one call
 * at a time and read the derived values after each step. Those values, such as the player's
 * standing, the alarm and the right to check in, have to follow from the stored data without being
 * set by the test. The clock is fixed, because the check-in rules depend on the hour.
 */
#include "ui/features/guild/state/guild_manager.h"

#include "data/state/user_info.h"
#include "protocol/messages/guild_info.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

using namespace std::chrono_literals;

class GuildManagerTest : public StoreTest {
 protected:
  // The clock stands at 04:00 on 10 March 2024, one hour before the reset hour of 5, so the date
  // has already changed but the day's reset has not yet come.
  GuildManagerTest() : StoreTest({.wallClock = std::chrono::sys_days(2024y / 3 / 10) + 4h}) {
    Table("FLM_Vars", R"({"Guild_FreeResetTime": 5})");
    Make<UserInfo>().SelectCharName = "Ann";
  }

  // Takes the notice by value and fills in the guild's summary, so a test names only the lists it
  // cares about. GuildData set by the caller would be overwritten.
  void Receive(STC_GUILD_INFO_NTFT notice, int16_t skillPoints = 0) {
    SummaryGuildInfoT summary{.GuildName = "Owls"};
    summary.MasterName = "Ann";
    summary.GuildSkillPoint = skillPoints;
    notice.GuildData = GuildInfoT{.SummaryGuildData = summary};
    guild.SetMyGuildInfo(*Packed(notice));
  }

  GuildManager& guild = Make<GuildManager>();
};

TEST_F(GuildManagerTest, TheNoticeReplacesTheMembers) {
  Receive({.MemberList = {GuildUserInfoT{.CharNick = "Ann"}, GuildUserInfoT{.CharNick = "Bob"}}});
  // The second notice leaves Bob out, and he must be gone: the list is replaced, not merged.
  Receive({.MemberList = {GuildUserInfoT{.CharNick = "Ann"}}});
  EXPECT_EQ(guild.GetMyGuildName(), "Owls");
  EXPECT_FALSE(guild.IsMyGuildMember("Bob"));
  EXPECT_TRUE(guild.IsEnableAttendance.Get());
}

TEST_F(GuildManagerTest, AMutualWarLastsUntilBothSidesEndIt) {
  Receive({.GuildAttackWarList = {GuilWarInfoT{.WarGuildName = "Crows"}},
           .GuildDefenceWarList = {GuilWarInfoT{.WarGuildName = "Crows"}}});
  // The Crows stand in both war lists, so ending the attack leaves them an enemy through the
  // defence.
  guild.RemoveGuildAttackWarInfo("Crows");
  EXPECT_TRUE(guild.IsEnemyGuild("Crows"));
  guild.RemoveGuildDefenceWarInfo("Crows");
  EXPECT_FALSE(guild.IsExistEnemyGuild());
}

// The bottom bar shows what the store says of the player; each change of master, grade, members or wars tells it.
TEST_F(GuildManagerTest, TheStandingFollowsTheMasterTheGradesTheMembersAndTheWars) {
  using Grade = FarlandProtocol::GuildMemberGradeType;
  std::vector<GuildStanding> told;
  // Collects each standing that is announced, so the test sees the notifications as well as the
  // current value.
  guild.MyStanding.Changed().Subscribe(&guild, [&told](const GuildStanding& now) { told.push_back(now); });
  Receive({.MemberList = {GuildUserInfoT{.CharNick = "Ann", .GradeType = Grade::Master}}});
  EXPECT_EQ(guild.MyStanding.Get(), (GuildStanding{.Master = true, .Grade = Grade::Master, .MayDisband = true}));

  // Disbanding needs a master who is alone and at peace. Bob's presence blocks it, and once he has
  // left, a defence war alone blocks it too.
  guild.AddGuildMemberInfo(Share(CGuildMemberInfo{.CharNick = "Bob"}));
  EXPECT_FALSE(guild.MyStanding.Get().MayDisband);
  guild.RemoveGuildmemberListGuild("Bob");
  guild.AddGuildDefenceWarInfo(Share(CGuildWarInfo{.WarGuildName = "Crows"}));
  EXPECT_FALSE(guild.MyStanding.Get().MayDisband);
  guild.RemoveGuildDefenceWarInfo("Crows");
  EXPECT_TRUE(guild.MyStanding.Get().MayDisband);

  guild.AddGuildMemberInfo(Share(CGuildMemberInfo{.CharNick = "Bob"}));
  // The master's name and a member's grade are stored apart, so handing over the guild takes both
  // calls before the standing is right.
  guild.SetMasterName("Bob");
  guild.ChangeMemberGrade("Ann", Grade::Elder);
  EXPECT_EQ(guild.MyStanding.Get(), (GuildStanding{.Master = false, .Grade = Grade::Elder, .MayDisband = false}));
  guild.Init();
  EXPECT_EQ(guild.MyStanding.Get(), GuildStanding{});
  // MayDisband alone goes true, false, true, false, true, false over the steps above, which makes
  // six announcements the least there can be.
  EXPECT_GE(told.size(), 6u);
}

TEST_F(GuildManagerTest, CheckInOpensAtTheResetHourOfTheNextDay) {
  // It is four in the morning of the tenth.
  for (const auto& [last, allowed] : {std::pair{24030823, true}, {24030903, false}, {24031101, false}, {77, false}}) {
    // Adding Ann again replaces her entry. Times are numbers of the form yyMMddHH: 24030823 opens
    // at 05:00 on the 9th, which is past, but 24030903 opens only at 05:00 on the 10th, although a
    // reset hour came just two hours after it. A later date and the malformed 77 are refused.
    guild.AddGuildMemberInfo(Share(CGuildMemberInfo{.CharNick = "Ann", .GuildAttendanceTime = last}));
    EXPECT_EQ(guild.GetIsEnableAttendance("Ann"), allowed) << last;
  }
  guild.RecordAttendance("Ann");
  EXPECT_EQ(guild.GetGuildMemberInfoDictionary().At("Ann")->GuildAttendanceTime, 24031004);
  // At four the reset hour of five is still ahead, so the end falls on the same day.
  guild.SetAttendanceEndDate();
  EXPECT_EQ(guild.AttendanceEndDate, DateTime(2024, 3, 10, 5));
}

TEST_F(GuildManagerTest, TheAlarmStaysForApplicantsOrSkillPoints) {
  Receive({}, 1);
  // Removing an applicant who was never there works out the alarm anew, and the one skill point
  // must keep it on.
  guild.RemoveJoinRequestMemberList("Bob");
  EXPECT_TRUE(guild.IsGuildAlarm.Get());
  guild.SetHasApplicants(true);
  // With no points left, the applicants alone hold the alarm until the last one is removed.
  Receive({}, 0);
  EXPECT_FALSE(guild.IsLearnSkill.Get());
  EXPECT_TRUE(guild.IsGuildAlarm.Get());
  guild.RemoveJoinRequestMemberList("Bob");
  EXPECT_FALSE(guild.IsGuildAlarm.Get());
}

TEST_F(GuildManagerTest, LeavingForgetsTheGuildButNotTheWait) {
  Receive({});
  guild.GuildSeq = 4;
  guild.GuildJoinDelay = 2.5f;
  guild.Init();
  // The wait survives Init and goes on running. It falls from 2.5 to -0.5 and stops there although
  // 5 pass, so it no longer counts once it is below zero.
  Pass(5);
  EXPECT_FALSE(guild.IsJoinGuild());
  EXPECT_EQ(guild.GuildSeq, 0);
  EXPECT_EQ(guild.GuildJoinDelay, -0.5f);
}

}  // namespace
}  // namespace farland
