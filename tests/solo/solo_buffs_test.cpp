/*
 * Drives the buffs of one goblin through AddBuff, DecreaseBuffOverlapCount, ClearBuffs and
 * ExecuteAbility, then reads back stacks, ability totals and the pool's free records. The ability
 * rows loaded by the suite's constructor are wired to each other by index and by buff group, and
 * each row serves a single test. Only the test in which a buff has to fire by itself starts the
 * dungeon's frame steps; the others act on the entity directly.
 */
#include <gtest/gtest.h>

#include "solo/tiny_buff.h"
#include "tests/harness/expected_errors.h"
#include "tests/solo/solo_fixture.h"

namespace farland::solo {
namespace {

using namespace TBL;

class SoloBuffsTest : public SoloFixture {
 protected:
  SoloBuffsTest() {
    LoadAbilities(R"(
      {"Index": 31, "RootAbilityIndex": 31, "IsRoot": true, "BuffType": "BuffType_Buff", "LifeTime": 30,
       "MaxOverLap": 3, "AbilityType": "AbilityType_NearDmg", "AbilityValue": 10, "IsClean": true},
      {"Index": 32, "RootAbilityIndex": 32, "IsRoot": true, "BuffType": "BuffType_Buff", "LifeTime": 30,
       "BuffGroup": "BuffGroup_SpeedUp_Lv1", "AbilityType": "AbilityType_MoveSpeed", "AbilityValue": 50},
      {"Index": 33, "RootAbilityIndex": 33, "IsRoot": true, "BuffType": "BuffType_Buff", "LifeTime": 30,
       "BuffGroup": "BuffGroup_SpeedUp_Lv1", "AbilityType": "AbilityType_MoveSpeed", "AbilityValue": 5},
      {"Index": 34, "RootAbilityIndex": 34, "IsRoot": true, "BuffType": "BuffType_Buff", "LifeTime": 10,
       "TickTime": 1, "IsClean": true, "InvokeAbilityIndex": 35, "InvokSuccessPer": -1},
      {"Index": 35, "ApplyAbilityType": "ApplyAbilityType_AllCancel", "IsSelf": true, "SkillSuccessPer": -1},
      {"Index": 36, "RootAbilityIndex": 36, "IsRoot": true, "ApplyAbilityType": "ApplyAbilityType_Hold",
       "BuffType": "BuffType_DeBuff", "LifeTime": 600, "AbilityType": "AbilityType_MoveSpeed", "AbilityValue": -40},
      {"Index": 37, "ApplyAbilityType": "ApplyAbilityType_Ability", "IsSelf": true, "SkillSuccessPer": -1,
       "UpgradeCheckBuffGroup": "BuffGroup_SpeedUp_Lv2", "UpgradeUseBuffIndex": 42, "UpgradeUseOverLap": 1,
       "UpgradeAbilityIndex": 999},
      {"Index": 38, "ApplyAbilityType": "ApplyAbilityType_Ability", "IsSelf": true, "SkillSuccessPer": -1,
       "InvokeAbilityIndex": 39, "InvokSuccessPer": -1},
      {"Index": 39, "ApplyAbilityType": "ApplyAbilityType_Ability", "IsSelf": true, "SkillSuccessPer": -1,
       "InvokeAbilityIndex": 38, "InvokSuccessPer": -1},
      {"Index": 40, "RootAbilityIndex": 40, "IsRoot": true, "BuffType": "BuffType_Buff", "LifeTime": 30,
       "InvokeAbilityIndex": 41, "InvokSuccessPer": -1},
      {"Index": 41, "RootAbilityIndex": 41, "IsRoot": true, "BuffType": "BuffType_Buff", "LifeTime": 30,
       "InvokeAbilityIndex": 40, "InvokSuccessPer": -1},
      {"Index": 42, "RootAbilityIndex": 42, "IsRoot": true, "BuffType": "BuffType_Buff", "LifeTime": 30,
       "MaxOverLap": 3, "BuffGroup": "BuffGroup_SpeedUp_Lv2"})");
    // A hand-set base of 100 makes the speeds below plain sums: 150 with row 32, 105 with row 33,
    // 60 with row 36.
    SetAbilities(goblin, {{AbilityType_MoveSpeed, 100}});
    goblin.RefreshBuff();
  }

  // Compared with a count taken earlier in the same test, this shows records that were not
  // returned or were returned twice.
  int FreeRecords() const { return tiny_buff_builder::GETINSTANCE()->FACTORY_COUNT(); }

  // Initialised before the constructor's body runs, so the goblin already exists when the rows are
  // loaded and its abilities are set.
  tiny_net_entity& goblin = Monster(5, kGoblin, Cell(3, 3));
};

TEST_F(SoloBuffsTest, StacksCountUpToTheirMaximumAndTheNewestOfAGroupWins) {
  // MaxOverLap of row 31 is 3, so the fourth call still returns the buff but adds no stack, and
  // the value stays at 3 x 10 = 30.
  for (int i = 0; i < 4; ++i) ASSERT_NE(goblin.AddBuff(31, &goblin, 30, true), nullptr);
  EXPECT_EQ(goblin.GetBuffByIndex(31)->OverlapCount, 3);
  EXPECT_EQ(goblin.AbilityForBuff().Get(AbilityType_NearDmg), 30);

  goblin.AddBuff(32, &goblin, 30, true);
  EXPECT_EQ(goblin.GetAbility(AbilityType_MoveSpeed), 150);
  // Rows 32 and 33 share a group, so 50 is taken away before 5 is added: 105, not 155.
  goblin.AddBuff(33, &goblin, 30, true);
  EXPECT_EQ(goblin.GetBuffByIndex(32), nullptr) << "the weaker newcomer of the group replaces it";
  EXPECT_EQ(goblin.GetAbility(AbilityType_MoveSpeed), 105);

  // Taking 2 of 3 stacks leaves the buff in place with one.
  goblin.DecreaseBuffOverlapCount(31, 2);
  ASSERT_NE(goblin.GetBuffByIndex(31), nullptr);
  EXPECT_EQ(goblin.GetBuffByIndex(31)->OverlapCount, 1);
  goblin.DecreaseBuffOverlapCount(31, 1);
  EXPECT_EQ(goblin.GetBuffByIndex(31), nullptr) << "its last stack gone, a buff that is not passive goes";
}

TEST_F(SoloBuffsTest, ABuffThatItsOwnFiringRemovesIsNotCountedDownAgain) {
  RunDungeon();
  const int free = FreeRecords();
  ASSERT_NE(goblin.AddBuff(34, &goblin, 10, true), nullptr);
  // More than two tick times of 1 s, so a second countdown of the removed buff would have had time
  // to happen.
  ui.Run(2.5);
  EXPECT_EQ(goblin.GetBuffByIndex(34), nullptr) << "its first firing cancelled it";
  // Its always-firing link made a buff of the cancel too, which no cancel removes.
  EXPECT_EQ(goblin.BuffList().size(), 1u);
  // Two records were taken, for buff 34 and for the cancel, and one came back. A double return of
  // the first would bring the count up to `free`.
  EXPECT_EQ(FreeRecords(), free - 1) << "its record went back to the pool once";
}

TEST_F(SoloBuffsTest, ARevivedMonsterLosesItsBuffsAndWhatTheyDid) {
  const int free = FreeRecords();
  // Row 36 does two things at once, 100 - 40 = 60 speed and the hold, and ClearBuffs has to undo
  // both. The buff has no caster here.
  goblin.AddBuff(36, nullptr, 600, true);
  ASSERT_EQ(goblin.GetAbility(AbilityType_MoveSpeed), 60);
  ASSERT_FALSE(goblin.IsBuffMovable) << "held";
  goblin.ClearBuffs();
  EXPECT_EQ(goblin.GetAbility(AbilityType_MoveSpeed), 100);
  EXPECT_TRUE(goblin.IsBuffMovable);
  EXPECT_EQ(FreeRecords(), free);
}

TEST_F(SoloBuffsTest, AMissingUpgradeCostsNoStacks) {
  goblin.AddBuff(42, &goblin, 30, true);
  goblin.AddBuff(42, &goblin, 30, true);
  ExpectLoggedError("The upgrade 999 of ability 37 is missing");
  // Ability 37 would spend one stack of buff 42 on upgrade 999, which has no row. Both stacks must
  // survive, so the upgrade has to be found before anything is paid.
  goblin.ExecuteAbility(goblin.EntityId, &goblin, TableManager::GetApplyAbility(37), &goblin, ExecuteType::Skill);
  ASSERT_NE(goblin.GetBuffByIndex(42), nullptr);
  EXPECT_EQ(goblin.GetBuffByIndex(42)->OverlapCount, 2);
}

// Two loops of two links: 38 and 39 are plain abilities run by ExecuteAbility, 40 and 41 are buffs
// that add each other. In both, the repeat is logged and ends the chain, while the links before it
// keep their effect.
TEST_F(SoloBuffsTest, LinksThatLeadBackEndAtTheRepeat) {
  ExpectLoggedError("The ability 38 invokes itself again");
  goblin.ExecuteAbility(goblin.EntityId, &goblin, TableManager::GetApplyAbility(38), &goblin, ExecuteType::Skill);

  ExpectLoggedError("A chain of abilities leads back to 40");
  EXPECT_NE(goblin.AddBuff(40, &goblin, 30, true), nullptr);
  EXPECT_NE(goblin.GetBuffByIndex(41), nullptr) << "the chain went as far as it could";
}

}  // namespace
}  // namespace farland::solo
