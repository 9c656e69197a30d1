// The boss arena's match, played by a bare client: the titan waits for the team, and the match ends when it falls or
// when the play time runs out.

#include <gtest/gtest.h>

#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/vars_table.h"
#include "protocol/messages/boss_dungeon.h"
#include "protocol/messages/field.h"
#include "protocol/messages/party.h"
#include "protocol/messages/server_move.h"
#include "sandbox/field/death.h"
#include "sandbox/field/staging.h"
#include "tests/harness/paths.h"
#include "tests/sandbox/lockstep.h"
#include "tests/scenarios/other_player.h"

namespace farland {
namespace {

constexpr int kFighter = 10001, kTitan = 20012;
constexpr int kTown = 1001, kArena = 140001;
constexpr int kPotion = 11010101, kDiamond = 11040102;

class BossMatchTest : public testing::Test {
 protected:
  // Ann founds a party of her own, queues, accepts the match and enters the arena. Gives the titan.
  sandbox::Actor& IntoTheArena() {
    ann.EnterWorld();
    ann.Send(CTS_PARTY_CREATE_REQT{});
    ann.Await<STC_PARTY_CREATE_ACK>();
    ann.Send(CTS_BOSS_DUNGEON_MATCHING_REQT{.DungeonIndex = kArena});
    ann.Await<STC_BOSS_DUNGEON_COMPLETED_MATCHING_NTF>();
    ann.Send(CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQT{.AccpetFlag = true});
    EXPECT_EQ(FollowMove(), kArena);
    sandbox::Field& arena = stage.Here();
    const auto titan = std::ranges::find(arena.npcs, kTitan, &sandbox::Actor::unitIndex);
    EXPECT_NE(titan, arena.npcs.end());
    return *titan;
  }

  // The rest of a change of map. Gives the new map.
  int32_t FollowMove() {
    const int32_t map = ann.Await<STC_MOVE_SERVER_NTF>().MapIndex;
    ann.Send(CTS_FIELD_INFO_REQT{});
    ann.Send(CTS_ENTER_FIELD_REQT{});
    ann.Await<STC_ENTER_FIELD_ACK>();
    return map;
  }

  const TBL::FLM_Stage::BossCompetition& Row() {
    return *sandbox.World().Table<TBL::FLM_Stage::RootObject>().BossCompetition.Find(kArena);
  }

  // Ann founds a party and Bob joins it.
  void PartyWith(OtherPlayer& bob) {
    ann.EnterWorld();
    bob.EnterWorld();
    ann.Send(CTS_PARTY_CREATE_REQT{});
    ann.Await<STC_PARTY_CREATE_ACK>();
    ann.Send(CTS_PARTY_INVITE_REQT{.ResCharName = bob.Character().nick});
    const auto invitation = bob.Await<STC_PARTY_INVITE_TO_RESPONSER_NTF>();
    bob.Send(CTS_PARTY_ACCEPT_REQT{.InviteIndex = invitation.InviteIndex, .Flag = true});
    bob.Await<STC_PARTY_ACCEPT_ACK>();
  }

  // Ann queues the party, and both hear of the match found.
  void QueueWith(OtherPlayer& bob) {
    ann.Send(CTS_BOSS_DUNGEON_MATCHING_REQT{.DungeonIndex = kArena});
    ann.Await<STC_BOSS_DUNGEON_COMPLETED_MATCHING_NTF>();
    bob.Await<STC_BOSS_DUNGEON_COMPLETED_MATCHING_NTF>();
  }

  void Run(double seconds) { ui.Run(seconds, 0.1); }

  UiDriver ui;
  Sandbox sandbox{{.content = BuildFolder() / "content"}};
  Lockstep lockstep{sandbox};
  OtherPlayer ann{ui, sandbox, kFighter, "Anna"};
  const sandbox::Staging stage{sandbox.World(), ann.Character()};
};

// Felling the titan wins: the victory's experience, money and items, and after a while the way back to town.
TEST_F(BossMatchTest, FellingTheTitanWinsTheMatch) {
  sandbox::Actor& titan = IntoTheArena();
  Run(30);
  EXPECT_TRUE(ann.Received<STC_BOSS_DUNGEON_RESULT_NTF>().empty()) << "a match won before any blow";

  const int64_t exp = ann.Character().exp, potions = ann.Character().inventory.CountOf(kPotion);
  sandbox::Fell(titan, stage.Self().id);
  const auto result = ann.Await<STC_BOSS_DUNGEON_RESULT_NTF>();
  EXPECT_EQ(result.Result, BossDungeonResultType::Win);
  EXPECT_EQ(result.TotalExp, Row().VictoryRewardExp);
  EXPECT_EQ(result.UpdateItemList.size(), Row().VictoryRewardItem.size());
  EXPECT_EQ(ann.Character().exp, exp + Row().VictoryRewardExp);
  EXPECT_EQ(ann.Character().inventory.CountOf(kPotion), potions + 1);

  Run(sandbox.World().Vars().BossCompetition_EndDelay - 1.0);
  EXPECT_EQ(ann.Received<STC_MOVE_SERVER_NTF>().size(), 1u) << "moved out before the end's delay";
  EXPECT_EQ(FollowMove(), kTown);
}

// When the play time runs out with the titan standing, neither side has won: a draw, with the draw's rewards, and
// the titan is gone.
TEST_F(BossMatchTest, TheTimeRunningOutIsADraw) {
  const int32_t titan = IntoTheArena().id;
  const int64_t diamonds = ann.Character().inventory.CountOf(kDiamond);
  Run(Row().TotalPalyTime - 1.0);
  EXPECT_TRUE(ann.Received<STC_BOSS_DUNGEON_RESULT_NTF>().empty());

  const auto result = ann.Await<STC_BOSS_DUNGEON_RESULT_NTF>();
  EXPECT_EQ(result.Result, BossDungeonResultType::Draw);
  EXPECT_EQ(result.TotalExp, Row().DrawRewardExp);
  EXPECT_EQ(ann.Character().inventory.CountOf(kDiamond), diamonds + 1);
  EXPECT_FALSE(stage.Here().Find(titan));
  EXPECT_EQ(FollowMove(), kTown);
}

// A match that a member leaves unanswered is called off when the time to answer is up, in that member's name, for
// the member who said yes as well; the party can queue again.
TEST_F(BossMatchTest, AMatchNotEveryoneAcceptsInTimeIsCalledOff) {
  OtherPlayer bob{ui, sandbox, kFighter, "Bob"};
  PartyWith(bob);
  QueueWith(bob);
  ann.Send(CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQT{.AccpetFlag = true});
  ann.Await<STC_BOSS_DUNGEON_ACCEPT_MATCHING_ACK>();
  Run(sandbox.World().Vars().BossCompetition_AgreeDelay - 1.0);
  EXPECT_TRUE(ann.Received<STC_BOSS_DUNGEON_CANCEL_MATCHING_BRC>().empty()) << "called off before its time";

  for (OtherPlayer* member : {&ann, &bob})
    EXPECT_EQ(member->Await<STC_BOSS_DUNGEON_CANCEL_MATCHING_BRC>().CharNick, "Bob");
  // The answer that comes too late finds no match; the party queues again, and a no calls it off at once.
  bob.Send(CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQT{.AccpetFlag = true});
  EXPECT_EQ(bob.Await<STC_BOSS_DUNGEON_ACCEPT_MATCHING_NAK>().Code, ErrorCode::State_Error);
  QueueWith(bob);
  bob.Send(CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQT{.AccpetFlag = false});
  EXPECT_EQ(ann.Await<STC_BOSS_DUNGEON_CANCEL_MATCHING_BRC>().CharNick, "Bob");
  EXPECT_EQ(ann.Character().mapIndex, kTown);
}

// A party that queues again while a match found waits for its answers starts afresh: the old match's time to answer
// does not call off the new one, and a yes given to the old match does not count for the new.
TEST_F(BossMatchTest, QueueingAgainDropsTheMatchFoundBefore) {
  OtherPlayer bob{ui, sandbox, kFighter, "Bob"};
  PartyWith(bob);
  QueueWith(bob);
  bob.Send(CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQT{.AccpetFlag = true});
  bob.Await<STC_BOSS_DUNGEON_ACCEPT_MATCHING_ACK>();
  Run(sandbox.World().Vars().BossCompetition_AgreeDelay - 0.5);
  QueueWith(bob);
  EXPECT_TRUE(ann.Received<STC_BOSS_DUNGEON_CANCEL_MATCHING_BRC>().empty()) << "the old match called off the new";

  ann.Send(CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQT{.AccpetFlag = true});
  ann.Await<STC_BOSS_DUNGEON_ACCEPT_MATCHING_ACK>();
  Run(1);
  EXPECT_TRUE(ann.Received<STC_BOSS_DUNGEON_JOIN_BRC>().empty()) << "Bob went in on his yes to the old match";
  bob.Send(CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQT{.AccpetFlag = true});
  EXPECT_EQ(FollowMove(), kArena);
}

}  // namespace
}  // namespace farland
