/*
 * Checks the state machine of the entities, first alone with StateUpdate and then inside running
 * frames: death and revival, the timing of a blow, the chase and its limits, and a whole fight
 * repeated from a seed. ChangeState only files a request, and the next update carries it out, so
 * the tests step once between asking and looking. SoloSwingTest sets up one goblin about to strike
 * one slime, and its tests differ in what they change between the start of the blow and its hit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/random.h"

#include "rules/directions.h"
#include "solo/state_attack.h"
#include "solo/state_death.h"
#include "solo/state_idle.h"
#include "solo/state_seek.h"
#include "tests/solo/solo_fixture.h"

namespace farland::solo {
namespace {

using namespace TBL;

class SoloStatesTest : public SoloFixture {
 protected:
  tiny_net_entity& goblin = Monster(5, kGoblin, Cell(3, 3));
};

TEST_F(SoloStatesTest, TheMachineMakesTheLastChangeOfAStepExceptOverADeath) {
  // A new entity is in no state until its first update, so the first update comes before the
  // requests under test.
  goblin.StateUpdate();
  ASSERT_TRUE(goblin.IsCurrentState<state_idle>()) << "the first step enters the initial state";

  goblin.ChangeState<state_death>();
  // Unlike the two requests to the slime below, the later one loses here, because the pending one
  // is a death.
  goblin.ChangeState<state_idle>();
  goblin.StateUpdate();
  EXPECT_TRUE(goblin.IsCurrentState<state_death>()) << "nothing overrides a pending death";

  tiny_net_entity& slime = Monster(6, kSlime, Cell(8, 8));
  slime.StateUpdate();
  slime.ChangeState<state_attack>();
  slime.ChangeState<state_seek>();
  EXPECT_TRUE(slime.IsNextState<state_seek>());
  slime.StateUpdate();
  EXPECT_TRUE(slime.IsCurrentState<state_seek>()) << "the later request wins";

  slime.ChangeState<state_idle>();
  slime.StateUpdate();
  auto& idle = slime.GetState<state_idle>();
  // A mark: idle is the state before and after, so only this time falling back to near zero shows
  // that it was entered anew.
  idle.stateElapsedTime = 5;
  // Asking for the state it is already in counts as a re-entry, and the seek asked for next does
  // not replace it.
  slime.ChangeState<state_idle>();
  slime.ChangeState<state_seek>();
  slime.StateUpdate();
  EXPECT_TRUE(slime.IsCurrentState<state_idle>()) << "a pending re-entry holds off other requests";
  EXPECT_LT(idle.stateElapsedTime, 1) << "and it enters the state again";
}

// The time spent dead is the respawn time but no less than 5 s: 3 gives 5, 12 gives 12. With a
// respawn time of 0 the monster leaves after those 5 s.
TEST_F(SoloStatesTest, AMonsterLiesDeadAtLeastFiveSecondsThenRevivesOrLeaves) {
  RunDungeon();
  const struct {
    int32_t respawn;
    double dead;   // seconds it stays dead
    bool revives;  // else it leaves the dungeon
  } cases[] = {{0, 5, false}, {3, 5, true}, {12, 12, true}};
  int id = 10;
  for (const auto& c : cases) {
    ++id;
    tiny_net_entity& monster = Monster(id, kSlime, Cell(id % 10, 1));
    monster.RespawnTime = c.respawn;
    // Enters the initial state before death is asked for.
    ui.Step();
    monster.ChangeState<state_death>();
    // Looks 0.3 s before the due time and again 0.3 s after it, at 4.7 s and 5.3 s for the first
    // two cases.
    ui.Run(c.dead - 0.3);
    ASSERT_TRUE(processor->GetEntity(id)) << c.respawn;
    EXPECT_TRUE(monster.IsCurrentState<state_death>()) << c.respawn;
    ui.Run(0.6);
    if (c.revives) {
      EXPECT_TRUE(monster.IsCurrentState<state_idle>()) << c.respawn;
      EXPECT_FALSE(monster.IsDeath()) << c.respawn;
    } else {
      // Only the id is used here, as the reference may point to an entity that no longer exists.
      EXPECT_FALSE(processor->GetEntity(id)) << c.respawn;
    }
  }
}

// A blow takes its damage when it starts; the flinch and the damage queue wait for the hit, and only while the
// attack state is still current.
class SoloSwingTest : public SoloStatesTest {
 protected:
  // Leaves the attack state requested but not entered, so a test can still change abilities before
  // its first frame.
  SoloSwingTest() {
    RunDungeon();
    SetAbilities(goblin, {{AbilityType_AtkSpeed, 100},
                          {AbilityType_AddDmg, 4},
                          {AbilityType_NearDmg, 1},
                          {AbilityType_Hit, 1000},
                          {AbilityType_Hp, 100}});
    goblin.aniEventTimes.attack = {.eventTime = 0.4f, .clipLength = 1.0f};
    // Keeps the slime alive however many blows land.
    slime.CurHP = 100000;
    slime._aniRate.Initialize(100, 100, 100);
    // The target is set before the attack state is asked for, so the state has somebody to strike
    // when it is entered.
    goblin.SetTargetEntity(&slime, false);
    goblin.ChangeState<state_attack>();
  }

  tiny_net_entity& slime = Monster(6, kSlime, Cell(4, 3));
};

TEST_F(SoloSwingTest, TheHitLandsAtItsEventTimeAfterTheDamage) {
  ui.Run(0.18);  // the state's start delay of 0.1 s, then the blow
  EXPECT_LT(slime.CurHP, 100000) << "the damage is taken when the blow starts";
  EXPECT_FALSE(slime.IsHarmDelay());
  // The blow began between 0.1 s and 0.18 s, so at 0.48 s it is at most 0.38 s old, short of the
  // event time of 0.4 s. The next 0.15 s take it past that.
  ui.Run(0.3);
  EXPECT_FALSE(slime.IsHarmDelay()) << "0.3 s into the blow";
  ui.Run(0.15);
  EXPECT_TRUE(slime.IsHarmDelay()) << "0.4 s into the blow the target flinches";
}

TEST_F(SoloSwingTest, ABlowWhoseStateWasLeftNeverLands) {
  ui.Run(0.18);
  const int32_t hp = slime.CurHP;
  ASSERT_LT(hp, 100000);
  goblin.ChangeState<state_idle>();
  // Reaches 1.18 s in all, past the hit at about 0.5 s and past the end of the 1 s clip, when
  // another blow could have begun.
  ui.Run(1);
  EXPECT_FALSE(slime.IsHarmDelay()) << "no flinch after the state was left";
  EXPECT_EQ(slime.CurHP, hp) << "the damage taken at the start stands, and no other blow came";
}

// A swing in flight keeps its entity in memory, but not in the dungeon: nothing it does lands, and nobody aims at it.
TEST_F(SoloSwingTest, ARemovedEntityLandsNoBlowAndIsNobodysTarget) {
  // Aims the slime back at the goblin, so that the removal has a target to clear.
  slime.SetTargetEntity(&goblin, false);
  ui.Run(0.18);
  ASSERT_LT(slime.CurHP, 100000) << "the blow has started";
  // Falls between the start of the blow and its hit.
  processor->DeleteEntity(goblin.EntityId);
  ui.Step();
  EXPECT_EQ(slime.Target(), nullptr);
  ui.Run(0.45);
  EXPECT_FALSE(slime.IsHarmDelay()) << "the blow of a removed entity never lands";
  EXPECT_EQ(slime.Target(), nullptr);
}

TEST_F(SoloSwingTest, ABlowEndsWithItsDungeon) {
  ui.Run(0.18);
  // Held here, as the next map's code might still hold it.
  const std::shared_ptr<tiny_state_entity> keep = slime.shared_from_this();
  ASSERT_FALSE(slime.IsHarmDelay());
  // The reference to the slime stays valid after this only because `keep` owns it.
  processor->Object().DestroyNow();
  ui.Run(1);
  EXPECT_FALSE(slime.IsHarmDelay()) << "a blow of a dungeon that has ended lands nowhere";
}

TEST_F(SoloSwingTest, TwiceTheAttackSpeedHalvesTheTimes) {
  // Replaces the whole list, since SetAbilities empties the old one first. No frame has run yet,
  // so the state will be entered with the speed of 200: 1.0 / 2 = 0.5 s and 0.4 / 2 = 0.2 s.
  SetAbilities(goblin, {{AbilityType_AtkSpeed, 200},
                        {AbilityType_AddDmg, 4},
                        {AbilityType_NearDmg, 1},
                        {AbilityType_Hit, 1000},
                        {AbilityType_Hp, 100}});
  goblin.ChangeState<state_attack>();
  ui.Step();
  const auto& attack = goblin.GetState<state_attack>();
  EXPECT_FLOAT_EQ(attack.m_animationClipLength, 0.5f);
  EXPECT_FLOAT_EQ(attack.m_animationHitLength, 0.2f);
  ui.Run(0.18 + 0.25);
  EXPECT_TRUE(slime.IsHarmDelay());
}

// Chasers on a room wide enough to lose sight of their prey.
class SoloSeekTest : public SoloFixture {
 protected:
  // The default 12 cells could not hold a distance of 31 nodes.
  SoloSeekTest() : SoloFixture(40) {}

  // Makes a hunter that is already after its prey. It starts with 1 of 100 hit points, so healing
  // shows.
  tiny_net_entity& Chase(int id, int x, int z, tiny_net_entity& prey, int returnRange) {
    tiny_net_entity& hunter = Monster(id, kGoblin, Cell(x, z));
    SetAbilities(hunter, {{AbilityType_Hp, 100}, {AbilityType_MoveSpeed, 100}});
    hunter.CurHP = 1;
    hunter.ReturnRange = returnRange;
    hunter.SetTargetEntity(&prey, false);
    hunter.ChangeState<state_seek>();
    return hunter;
  }
};

TEST_F(SoloSeekTest, AChaserGivesUpBeyondThirtyNodesOrFarFromHome) {
  // The first two differ by one node, 32 - 2 = 30 and 33 - 2 = 31, and their return range of 100
  // keeps the home rule out of it. The third sees its prey at 18 nodes but may go only 3 from
  // home.
  tiny_net_entity& near = Chase(10, 2, 2, Monster(11, kSlime, Cell(32, 2)), 100);
  tiny_net_entity& far = Chase(12, 2, 6, Monster(13, kSlime, Cell(33, 6)), 100);
  tiny_net_entity& homesick = Chase(14, 2, 12, Monster(15, kSlime, Cell(20, 12)), 3);
  RunDungeon();
  ui.Step(3);
  EXPECT_TRUE(near.Target()) << "30 nodes away";
  EXPECT_FALSE(far.Target()) << "31 nodes away";
  EXPECT_TRUE(far.IsCurrentState<state_idle>());

  // Time to pass the 3 nodes, turn round and walk back.
  ui.Run(6);
  EXPECT_FALSE(homesick.Target());
  EXPECT_EQ(homesick.CurHP, 100) << "healed on the way home";
  EXPECT_LE(FLM_Extentions::NodeDistance(homesick.netPosition(), homesick.StartPosition), 3);
}

TEST_F(SoloStatesTest, TheSameSeedFightsTheSameFightTwice) {
  RunDungeon();
  const auto fight = [&](int firstId, uint32_t seed) {
    // Seeded before the fighters are made, so that draws during their creation would repeat too.
    Random() = RandomSource(seed);
    tiny_net_entity& a = Monster(firstId, kGoblin, Cell(6, 6));
    tiny_net_entity& b = Monster(firstId + 1, kSkeleton, Cell(7, 6));
    a.SetTargetEntity(&b, true);
    b.SetTargetEntity(&a, true);
    std::vector<int32_t> trace;
    // Samples both hit points every 0.1 s for 6 s, 120 values in all, so two fights are equal only
    // if each blow fell in the same sample with the same damage.
    for (int i = 0; i < 60; ++i) {
      ui.Run(0.1);
      trace.push_back(a.CurHP);
      trace.push_back(b.CurHP);
    }
    // Clears the field for the next pair, and the step lets the removal finish.
    processor->DeleteEntity(firstId);
    processor->DeleteEntity(firstId + 1);
    ui.Step();
    return trace;
  };
  // The suite's own goblin must not take part or use up random draws.
  processor->DeleteEntity(goblin.EntityId);
  ui.Step();
  const std::vector<int32_t> first = fight(20, 7);
  EXPECT_NE(first.front(), first.back()) << "blows were struck";
  // Other ids with the same seed give the same trace, so the ids have no say in it.
  EXPECT_EQ(fight(30, 7), first);
  EXPECT_NE(fight(40, 8), first) << "the draws decide it";
}

}  // namespace
}  // namespace farland::solo
