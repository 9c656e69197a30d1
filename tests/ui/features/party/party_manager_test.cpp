/*
 * Checks the store behind the party screens: its members, its master, the requests sent and
 * received, and who counts for the party buff. The tests call PartyManager directly and listen to
 * its subjects and dictionaries, so no message from the server is needed. Members are known by
 * name, and so are the requests sent, while received requests can also be fetched by their invite
 * index. Requests run out as time passes, which the tests bring about with Pass.
 */
#include "ui/features/party/state/party_manager.h"

#include "net/client/network_client.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

// Requests last 3 here, both in the table and in what Pending builds, so that a few steps of Pass
// are enough to see one run out.
class PartyManagerTest : public StoreTest {
 protected:
  PartyManagerTest() { Table("FLM_Vars", R"({"Party_InviteCollTime": 3})"); }

  static Shared<PartyMemberInfo> Pending(int32_t inviteIndex, std::string name) {
    return Share(PartyMemberInfo{.InviteIndex = inviteIndex, .MemberName = std::move(name), .Remaintime = 3});
  }

  PartyManager& party = Make<PartyManager>();
};

TEST_F(PartyManagerTest, AKnownMemberKeepsItsPlace) {
  const auto shown = Share(PartyMemberInfo{.MemberName = "Ann", .Number = 2});
  int updates = 0;
  // Compares pointers, not names: an update counts only if the listener is handed the very record
  // that was stored first.
  party.PartySubject().Subscribe(&engine, [&](const auto& member) { updates += member == shown; });
  party.AddPartyMemberInfo(shown);
  // This record leaves Number unset. The stored one must take the new level and still keep its 2,
  // so an update may not simply copy the whole record over.
  party.AddPartyMemberInfo(Share(PartyMemberInfo{.MemberName = "Ann", .Level = 9}));
  EXPECT_EQ(shown->Level, 9);
  EXPECT_EQ(shown->Number, 2);
  EXPECT_EQ(updates, 1);
}

// The founder is the master and the first to have joined, on line, numbered 1 before any row numbers it.
TEST_F(PartyManagerTest, AFoundedPartyHasTheFounderAsItsMaster) {
  std::vector<std::string> told;
  // The text is put together while the Added notice is being given, so it catches what a listener
  // can read at that moment. Were the member added before the number and the master were set, the
  // text would show the old values.
  party.PartyMemberDictionary().Added.Subscribe(&engine, [&](const std::string& name, const auto&) {
    told.push_back(name + " under " + party.PartyMasterName.Get() + " in " + std::to_string(party.PartySeq.Get()));
  });
  party.FoundParty(12, "Ann", 10003);
  EXPECT_EQ(told, std::vector<std::string>{"Ann under Ann in 12"}) << "the number and master come first";
  const Shared<PartyMemberInfo> founder = party.GetPartyMember("Ann");
  EXPECT_TRUE(founder->Online);
  EXPECT_EQ(founder->CharacterIndex, 10003);
  EXPECT_EQ(founder->Number, 1);
  EXPECT_EQ(founder->EnterNumber, 1);
}

// An invitation needs a party, a name and room among the waiting requests; a sign-up only the room, and neither goes
// out twice for what already waits.
TEST_F(PartyManagerTest, ARequestIsRefusedBeforeItIsSent) {
  EXPECT_STREQ(party.InviteRefusal("Bob"), "Party_Not_Exist");
  EXPECT_EQ(party.SignUpRefusal("PartySeq_4"), nullptr) << "a sign-up is for one in no party";
  party.AddPartyMemberInfo(Share(PartyMemberInfo{.MemberName = "Ann"}));
  EXPECT_STREQ(party.InviteRefusal(""), "Party_03");
  EXPECT_EQ(party.InviteRefusal("Bob"), nullptr);
  party.AddPartyReqInfo(Pending(1, "Bob"));
  EXPECT_STREQ(party.InviteRefusal("Bob"), "Party_Already_Invite");
  EXPECT_EQ(PartyManager::SignUpKey(true, 42), "UserSeq_42");
  EXPECT_EQ(PartyManager::SignUpKey(false, 7), "PartySeq_7");
  // A sign-up is stored under its key in place of a name, with -1 as its invite index, and it is
  // found again by that key.
  party.AddPartyReqInfo(Pending(-1, PartyManager::SignUpKey(false, 7)));
  EXPECT_STREQ(party.SignUpRefusal("PartySeq_7"), "Party_Already_Invite");
  // Two requests wait already, Bob's and PartySeq_7. Each round adds a new name, since a repeated
  // one might not raise the count and the loop would then not end.
  for (int32_t index = 2; party.GetReqListCount() < PartyManager::kMostPendingRequests; ++index) {
    party.AddPartyReqInfo(Pending(index, "Pending" + std::to_string(index)));
  }
  EXPECT_STREQ(party.InviteRefusal("Cy"), "Party_Invite_memberFull");
  EXPECT_STREQ(party.SignUpRefusal("PartySeq_8"), "Party_Invite_memberFull");
  EXPECT_STREQ(party.InviteRefusal(""), "Party_Invite_memberFull") << "the full list is told before the empty name";
}

// Each broadcast names one member; the others keep their mark until they go off line or leave.
TEST_F(PartyManagerTest, WhoCountsForThePartyBuffFollowsEachMembersLastBroadcast) {
  party.AddPartyMemberInfo(Share(PartyMemberInfo{.MemberName = "Ann", .Online = true}));
  party.AddPartyMemberInfo(Share(PartyMemberInfo{.MemberName = "Bob", .Online = true}));
  party.AddPartyMemberInfo(Share(PartyMemberInfo{.MemberName = "Cy", .Online = false}));
  party.TakeBuffStanding("Ann", true);
  party.TakeBuffStanding("Bob", true);
  party.TakeBuffStanding("Cy", true);
  // Dee was not added as a member, so a broadcast about her must be ignored and not create a mark.
  party.TakeBuffStanding("Dee", true);
  EXPECT_EQ(party.BuffPartyCount.Get(), 2) << "neither one off line nor a stranger counts";
  EXPECT_TRUE(party.IsPartyBuffOk("Ann"));
  EXPECT_FALSE(party.IsPartyBuffOk("Cy"));

  party.TakeBuffStanding("Bob", false);
  EXPECT_EQ(party.BuffPartyCount.Get(), 1);
  party.TakeBuffStanding("Bob", true);
  // The flag is changed on the record itself, which tells the manager nothing. The count is
  // checked after the next broadcast, here a repeat of Bob's, and by then Ann's mark must be gone.
  party.GetPartyMember("Ann")->Online = false;
  party.TakeBuffStanding("Bob", true);
  EXPECT_EQ(party.BuffPartyCount.Get(), 1) << "going off line loses the mark";
  party.GetPartyMember("Ann")->Online = true;
  party.TakeBuffStanding("Bob", true);
  EXPECT_EQ(party.BuffPartyCount.Get(), 1) << "back on line, it waits for its own broadcast";

  // Told by a broadcast: alive and on the player's map.
  Make<NetworkClient>().MapIndex = 7;
  // This overload takes numbers in place of the flag: the first is above zero for one who is
  // alive, the second is the member's map. Map 8 differs from the player's 7, so Bob does not
  // count.
  party.TakeBuffStanding("Bob", 1, 8);
  EXPECT_FALSE(party.IsPartyBuffOk("Bob")) << "on another map";
  party.TakeBuffStanding("Bob", 0, 7);
  EXPECT_FALSE(party.IsPartyBuffOk("Bob")) << "fallen";
  party.TakeBuffStanding("Bob", 1, 7);
  EXPECT_TRUE(party.IsPartyBuffOk("Bob"));

  party.DeletePartyMember("Bob");
  // Ann has been without a mark since she went off line, so the 1 that follows is hers alone. Had
  // Bob's mark outlived him, the count would be 2.
  party.TakeBuffStanding("Ann", true);
  EXPECT_EQ(party.BuffPartyCount.Get(), 1) << "one who left counts no longer";
  EXPECT_FALSE(party.IsPartyBuffOk("Bob"));
  party.ClearBuffStanding();
  EXPECT_EQ(party.BuffPartyCount.Get(), 0);
}

TEST_F(PartyManagerTest, RequestsExpireUnlessRepeated) {
  party.Init();
  // Called twice on purpose: if the second call started another countdown beside the first, the
  // requests would run down at double speed and Bob's would be gone before the check after
  // Pass(3).
  party.Init();
  party.AddPartyReqInfo(Pending(-1, "PartySeq_1"));
  party.AddPartyRecInfo(Pending(5, "Bob"));
  party.AddPartyRecInfo(Pending(6, "Cy"));
  Pass(3);
  EXPECT_EQ(party.GetPartyRecFirst()->MemberName, "Bob");

  party.AddPartyReqInfo(Pending(-1, "PartySeq_2"));
  // Handing Cy's stored request in again counts as a repeat. Bob's was added at the same time and
  // is not repeated, so the next Pass(1) ends his and leaves Cy's.
  party.AddPartyRecInfo(party.GetPartyRec(6));
  Pass(1);
  EXPECT_FALSE(party.IsExistRecList("Bob"));
  EXPECT_TRUE(party.IsExistRecList("Cy"));
  EXPECT_TRUE(party.IsExistReqList("PartySeq_2"));
  // Both sign-ups carry the index -1, so the one that is left shows that they are kept apart by
  // their keys: PartySeq_1 has run out and PartySeq_2, added later, still waits.
  EXPECT_EQ(party.GetReqListCount(), 1);

  // A new character keeps what it was sent; only the received list's own reset forgets it.
  party.Init();
  EXPECT_TRUE(party.IsExistRecList("Cy"));
  EXPECT_EQ(party.GetReqListCount(), 0);
  party.InitPartyRec();
  EXPECT_FALSE(party.GetPartyRecFirst());
}

}  // namespace
}  // namespace farland
