// The guild's notices and broadcasts as they change the store.

#include "data/state/user_info.h"
#include "net/client/network_client.h"
#include "net/dispatch/register.h"
#include "protocol/messages/guild_info.h"
#include "protocol/messages/guild_level.h"
#include "protocol/messages/guild_member.h"
#include "protocol/messages/guild_setting.h"
#include "protocol/messages/guild_war.h"
#include "tests/data/state/store_test.h"
#include "ui/features/guild/state/guild_manager.h"

namespace farland {
namespace {

using FarlandProtocol::GuildMemberGradeType;

// Plays server messages through the dispatch register, so each test covers both the handler
// registered for a packet code and the GuildManager state that it changes.
class GuildHandlersTest : public StoreTest {
 protected:
  // The player's name has to be in the store before a message arrives, because some broadcasts are
  // judged by whether they concern the player or someone else.
  GuildHandlersTest() {
    Table("FLM_Vars", R"({"GuildJoin_TimeLimit": 60})");
    Make<UserInfo>().SelectCharName = "Anna";
  }

  template <class Value>
  static void Receive(const Value& message) {
    // The message is packed first and its handler is then found by the packet's own code, so a
    // message whose code has no handler cannot be tested this way.
    const Packet packet = Helper::BUILD(message);
    Register::GETINSTANCE().Find(packet->GetCode())(*packet);
  }

  // Anna's guild, with her as master unless another is named.
  void Join(std::string master = "Anna", bool autoJoin = false) {
    SummaryGuildInfoT summary{.GuildName = "Owls", .MasterName = master, .Introduce = "Hoot", .Notice = "Night"};
    summary.AutoJoin = autoJoin;
    // The member list is the same whatever master is named: Anna with the grade Master and Bob
    // with Elder. Join("Gone") therefore gives a guild whose master is not among its members.
    Receive(STC_GUILD_INFO_NTFT{
        .GuildData = GuildInfoT{.SummaryGuildData = summary},
        .MemberList = {GuildUserInfoT{.CharNick = "Anna", .GradeType = GuildMemberGradeType::Master},
                       GuildUserInfoT{.CharNick = "Bob", .GradeType = GuildMemberGradeType::Elder}}});
  }

  // Member initializers run before the constructor's body, so the manager already exists when the
  // table and the player's name are set.
  GuildManager& guild = Make<GuildManager>();
};

// An elder may accept for a master whose guild accepts by hand: the master takes the newcomer all the same.
TEST_F(GuildHandlersTest, EveryMemberWhoJoinsIsTaken) {
  for (const bool autoJoin : {false, true}) {
    Join("Anna", autoJoin);
    // The broadcast carries the grade None and says nothing of being online. The stored entry must
    // still come out as an online Member, so both values are filled in on arrival.
    Receive(
        STC_GUILD_ADD_BRCT{.MemberData = GuildUserInfoT{.CharNick = "Cid", .GradeType = GuildMemberGradeType::None}});
    const auto cid = guild.GetGuildMemberInfoDictionary().ValueOr("Cid");
    ASSERT_TRUE(cid) << autoJoin;
    EXPECT_TRUE(cid->Online);
    EXPECT_EQ(cid->GradeType, GuildMemberGradeType::Member);
    // Forgets the guild, so the second pass starts without one, as the first did.
    guild.Init();
  }
}

TEST_F(GuildHandlersTest, NamesThatTheGuildDoesNotKnowChangeNothing) {
  Join();
  // Each of the three broadcasts looks up a member by name. A missing name must neither fail nor
  // add an entry, so the count stays at Anna and Bob.
  Receive(STC_GUILD_ONLINE_BRCT{.CharName = "Stranger", .OnlineFlag = false, .LogOutTime = 5});
  Receive(STC_GUILD_PLAYER_AUTH_CHANGE_BRCT{.ChangeNick = "Stranger", .GradeType = GuildMemberGradeType::Elder});
  Receive(STC_GUILD_DELETE_BRCT{.DeleteName = "Stranger"});
  EXPECT_EQ(guild.GetMyGuildMemberCount(), 2);
  EXPECT_FALSE(guild.IsMyGuildMember("Stranger"));

  // The same kind of broadcast with a known name does take effect, which shows that the stranger
  // was passed over because of the name and not because the handler does nothing.
  Receive(STC_GUILD_ONLINE_BRCT{.CharName = "Bob", .OnlineFlag = false, .LogOutTime = 77});
  EXPECT_EQ(guild.GetGuildMemberInfoDictionary().At("Bob")->LogOutTime, 77);
}

// A pass flag keeps the stored text, even against an empty one.
TEST_F(GuildHandlersTest, SettingsKeepTheTextsThatArePassed) {
  Join();
  // Both texts are left empty in the message. The introduction is passed and stays "Hoot"; the
  // notice is not passed, so the empty text replaces "Night".
  Receive(STC_GUILD_SETTING_CHANGE_BRCT{
      .PassIntroduce = true, .PassNotice = false, .EmblemIndex = 7, .AutoJoinFlag = true});
  const auto& mine = *guild.GetMyGuildInfo();
  EXPECT_EQ(mine.Introduce, "Hoot");
  EXPECT_EQ(mine.Notice, "");
  EXPECT_EQ(mine.Emblem, 7);
  EXPECT_TRUE(mine.AutoJoin);
}

TEST_F(GuildHandlersTest, ANewMasterIsMadeAlsoWhenTheOldOneIsUnknown) {
  Join("Gone");
  // "Gone" has no entry to demote, and that must not stop Bob from getting both the master's name
  // and the grade.
  Receive(STC_GUILD_LEADER_CHANGE_BRCT{.ChangeNick = "Bob"});
  EXPECT_EQ(guild.GetMyGuildInfo()->MasterName, "Bob");
  EXPECT_EQ(guild.GetGuildMemberInfoDictionary().At("Bob")->GradeType, GuildMemberGradeType::Master);
  // Now the old master is known, and he drops to Member, not back to the Elder he was before.
  Receive(STC_GUILD_LEADER_CHANGE_BRCT{.ChangeNick = "Anna"});
  EXPECT_EQ(guild.GetGuildMemberInfoDictionary().At("Bob")->GradeType, GuildMemberGradeType::Member);
}

TEST_F(GuildHandlersTest, OnlyOthersCheckInsRaiseTheDaysCount) {
  Join();
  // The player's own check-in still brings the new guild and member points; only the day's count
  // is left at 0.
  Receive(STC_GUILD_ATTENDANCE_BRCT{.GuildPoint = 30, .UserCharName = "Anna", .UserGuildPoint = 10});
  EXPECT_EQ(guild.GetMyGuildInfo()->GuildToDayAttendance, 0);
  EXPECT_EQ(guild.GetMyGuildInfo()->GuildPoint, 30);
  EXPECT_EQ(guild.GetGuildMemberInfoDictionary().At("Anna")->GuildPoint, 10);
  Receive(STC_GUILD_ATTENDANCE_BRCT{.GuildPoint = 40, .UserCharName = "Bob", .UserGuildPoint = 10});
  EXPECT_EQ(guild.GetMyGuildInfo()->GuildToDayAttendance, 1);
}

// One declaration seen from each side, and its two ways to end.
TEST_F(GuildHandlersTest, WarsEnterTheListOfTheirSide) {
  Join();
  const GuilWarInfoT owls{.WarGuildName = "Owls"}, crows{.WarGuildName = "Crows"}, jays{.WarGuildName = "Jays"};
  // From the Owls' side these are an attack on the Crows, a defence against the Jays and a war
  // between strangers. The last enters neither list, which is why two enemies are counted and not
  // three.
  Receive(STC_GUILD_WAR_BRCT{.WarGuildInfo = owls, .WarTargetGuildInfo = crows});
  Receive(STC_GUILD_WAR_BRCT{.WarGuildInfo = jays, .WarTargetGuildInfo = owls});
  Receive(STC_GUILD_WAR_BRCT{.WarGuildInfo = crows, .WarTargetGuildInfo = jays});
  EXPECT_TRUE(guild.GetGuildAttackWarDictionary().Contains("Crows"));
  EXPECT_TRUE(guild.GetGuildDefenceWarDictionary().Contains("Jays"));
  EXPECT_EQ(guild.GetGuildEnemyWarDictionary().Count(), 2);

  // First the Owls give up against the Jays, then the Crows against the Owls. Whichever side
  // surrenders, it is the other guild's name that must leave the lists.
  Receive(STC_GUILD_WAR_SURREN_BRCT{.WarGuildName = "Owls", .WarSurrenTargetGuildName = "Jays"});
  EXPECT_FALSE(guild.IsEnemyGuild("Jays"));
  Receive(STC_GUILD_WAR_SURREN_BRCT{.WarGuildName = "Crows", .WarSurrenTargetGuildName = "Owls"});
  EXPECT_FALSE(guild.IsExistEnemyGuild());
}

TEST_F(GuildHandlersTest, AnExpulsionForgetsTheGuildAndStartsTheWait) {
  Join();
  // The notice has no content. The wait of 60 comes from GuildJoin_TimeLimit in the table and is
  // taken over without scaling.
  Receive(STC_GUILD_KICK_NTFT{});
  EXPECT_FALSE(guild.IsJoinGuild());
  EXPECT_EQ(guild.GuildJoinDelay, 60);
}

}  // namespace
}  // namespace farland
