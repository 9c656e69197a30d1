#include <gmock/gmock.h>

#include "data/state/character_info.h"
#include "data/state/option_manager.h"
#include "data/state/user_info.h"
#include "net/client/network_client.h"
#include "net/dispatch/register.h"
#include "protocol/messages/party.h"
#include "protocol/messages/party_member.h"
#include "tests/data/state/store_test.h"
#include "ui/features/chat/state/friend_manager.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/party/state/party_manager.h"

namespace farland {
namespace {

// The party's notices without a field or a window: only the store hears them.
class PartyHandlersTest : public StoreTest {
 protected:
  PartyHandlersTest() { Table("FLM_Vars", R"({"Party_InviteCollTime": 20})"); }

  template <class Value>
  static void Receive(const Value& message) {
    const Packet packet = Helper::BUILD(message);
    Register::GETINSTANCE().Find(packet->GetCode())(*packet);
  }
  static Shared<PartyMemberInfo> Pending(int32_t inviteIndex, std::string name) {
    return Share(
        PartyMemberInfo{.State = 1, .InviteIndex = inviteIndex, .MemberName = std::move(name), .Remaintime = 20});
  }
  static FarlandProtocol::PartyPartherInfoT Partner(std::string name, int32_t joined) {
    return {.CharName = std::move(name), .Online = true, .CharacterIndex = 10001, .ConnectedIndex = joined};
  }

  UserInfo& user = Make<UserInfo>();
  CharacterInfo& character = Make<CharacterInfo>();
  FriendManager& friends = Make<FriendManager>();
  GuildManager& guild = Make<GuildManager>();
  PartyManager& party = Make<PartyManager>();
};

// The answer to an invitation, and the cancelling of one, forget the invitation; a member of that name stays.
TEST_F(PartyHandlersTest, AnAnsweredInvitationIsNoLongerPendingAndNobodyLeaves) {
  party.AddPartyMemberInfo(Share(PartyMemberInfo{.MemberName = "Bob"}));
  party.AddPartyReqInfo(Pending(7, "Bob"));
  party.AddPartyReqInfo(Pending(8, "Cy"));
  Receive(STC_PARTY_ACCEPT_TO_REQUESTER_NTFT{.ResCharName = "Bob"});
  EXPECT_TRUE(party.IsMyparty("Bob"));
  EXPECT_FALSE(party.IsExistReqList("Bob"));
  EXPECT_TRUE(party.IsExistReqList("Cy"));
}

TEST_F(PartyHandlersTest, WhoLeadsAndWhoIsInTheParty) {
  user.SelectCharName = "Ann";
  character.CharInfo.CharNickName = "Ann";
  Receive(STC_PARTY_INFO_NTFT{.PartyData = FarlandProtocol::PartyInfoT{.PartySeq = 4, .MasterName = "Bob"},
                              .SettingData = FarlandProtocol::SettingPartyInfoT{.AutoAccept = true},
                              .PartnerList = {Partner("Bob", 1), Partner("Ann", 2)}});
  EXPECT_EQ(party.PartySeq.Get(), 4);
  EXPECT_TRUE(party._IsPartyAuto);
  EXPECT_FALSE(party.IsPartyMaster());
  EXPECT_EQ(party.GetPartyMember("Ann")->EnterNumber, 2);

  // A newcomer is on line whatever the record says; an online notice for a stranger keeps nothing of a row.
  auto joined = Partner("Cy", 3);
  joined.Online = false;
  Receive(STC_PARTY_ADD_BRCT{.PartherData = joined});
  EXPECT_TRUE(party.GetPartyMember("Cy")->Online);
  Receive(STC_PARTY_ONLINE_NTFT{.CharName = "Di", .Level = 9, .Flag = false});
  EXPECT_EQ(party.GetPartyMember("Di")->CharacterIndex, -1);
  EXPECT_EQ(party.GetPartyMember("Di")->EnterNumber, std::numeric_limits<int32_t>::max());

  // A change of master to someone else keeps the player's setting; to the player, takes the party's.
  Receive(STC_PARTY_CHANGE_MASTER_BRCT{.MasterCharName = "Cy",
                                       .SettingData = FarlandProtocol::SettingPartyInfoT{.AutoAccept = false}});
  EXPECT_TRUE(party._IsPartyAuto);
  Receive(STC_PARTY_CHANGE_MASTER_BRCT{.MasterCharName = "Ann",
                                       .SettingData = FarlandProtocol::SettingPartyInfoT{.AutoAccept = false}});
  EXPECT_FALSE(party._IsPartyAuto);
  EXPECT_TRUE(party.IsPartyMaster()) << "the store knows its master without a window";

  // The fifth member drops every request that waits.
  party.AddPartyRecInfo(Pending(3, "Ed"));
  Receive(STC_PARTY_ADD_BRCT{.PartherData = Partner("Fay", 5)});
  EXPECT_EQ(party.PartyRecDictionary().Count(), 0);

  Receive(STC_PARTY_KICK_BRCT{.KickCharName = "Cy"});
  EXPECT_FALSE(party.IsMyparty("Cy"));
  EXPECT_TRUE(party.IsExistparty());
  Receive(STC_PARTY_KICK_BRCT{.KickCharName = "Ann"});
  EXPECT_FALSE(party.IsExistparty());
  EXPECT_EQ(party.PartySeq.Get(), -1);
}

TEST_F(PartyHandlersTest, InvitationsComeFromWhomTheOptionAllows) {
  OptionManager& options = Make<OptionManager>();  // no frames pass: it never starts
  friends.AddFriendInfo(Share(FriendInfoData{.CharNick = "Pal"}));
  struct Case {
    uint8_t option;
    const char* inviter;
    bool listed;
  } cases[] = {{0, "Stranger", true}, {1, "Stranger", false}, {1, "Pal", true}, {2, "Pal", false}};
  int32_t index = 0;
  for (const Case& c : cases) {
    options.controlOption.partyInvite = c.option;
    party.InitPartyRec();
    Receive(STC_PARTY_INVITE_TO_RESPONSER_NTFT{.InviteIndex = ++index, .ReqCharName = c.inviter});
    EXPECT_EQ(party.IsExistRecList(c.inviter), c.listed) << int(c.option) << c.inviter;
  }
  // A sign-up to the player's party is listed whatever the option.
  Receive(STC_PARTY_SIGNUP_MASTER_NTFT{.InviteIndex = 40, .ReqCharName = "Stranger", .CharIndex = 10004});
  EXPECT_EQ(party.GetPartyRec(40)->State, PartyMemberInfo::kReceivedSignUp);
  EXPECT_EQ(party.GetPartyRec(40)->CharacterIndex, 10004);
}

// A listener that answers the next request as one expires, as the request popup does, sees each go once.
TEST_F(PartyHandlersTest, ExpiryToleratesListenersThatChangeTheRequests) {
  Table("FLM_Vars", R"({"Party_InviteCollTime": 1})");
  party.AddPartyRecInfo(Share(PartyMemberInfo{.InviteIndex = 1, .MemberName = "Bob", .Remaintime = 1}));
  party.AddPartyRecInfo(Share(PartyMemberInfo{.InviteIndex = 2, .MemberName = "Cy", .Remaintime = 1}));
  std::vector<std::string> gone;
  party.PartyRecDictionary().Removed.Subscribe(&engine, [&](const int32_t&, const Shared<PartyMemberInfo>& request) {
    gone.push_back(request->MemberName);
    if (const auto next = party.GetPartyRecFirst()) party.DeletePartyRec(next->InviteIndex);
  });
  Pass(3);
  EXPECT_THAT(gone, ::testing::ElementsAre("Bob", "Cy"));
  EXPECT_EQ(party.PartyRecDictionary().Count(), 0);
}

}  // namespace
}  // namespace farland
