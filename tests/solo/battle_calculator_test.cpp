/*
 * Checks the damage arithmetic between two monsters whose abilities each test sets by hand, so
 * that expected values can be worked out on paper. Where a draw is involved, a test either narrows
 * the range to one value, forces the outcome through a buff or a table row, or repeats the draw
 * and checks the count or the extremes. The running damage total and the player's entity id are
 * shared state outside the calls, so the test that uses them sets them itself.
 */
#include "solo/battle_calculator.h"

#include <gtest/gtest.h>

#include <climits>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/table_manager.h"
#include "tests/solo/solo_fixture.h"

namespace farland::solo {
namespace {

using namespace TBL;

class BattleCalculatorTest : public SoloFixture {
 protected:
  // Both monsters are made by their member initialisers before this body runs, so they exist
  // before the ability rows are loaded. Tests refer to the rows by these indices, and a changed
  // row shifts the expected values of the tests that use it.
  BattleCalculatorTest() {
    // 1 always critical, 2 a stun that only its row's -1 makes certain, 3 a stun without that, 4 a factor of max HP.
    LoadAbilities(R"(
      {"Index": 1, "RootAbilityIndex": 1, "IsRoot": true, "ApplyAbilityType": "ApplyAbilityType_CriticalAttack",
       "BuffType": "BuffType_Buff", "IsSelf": true},
      {"Index": 2, "HitCheckType": "HitCheckType_Stun", "SkillSuccessPer": -1},
      {"Index": 3, "HitCheckType": "HitCheckType_Stun", "SkillSuccessPer": 0},
      {"Index": 4, "CharFactorType": "CharFactorType_MaxHp", "CharFactorPer": 100000},
      {"Index": 5, "ApplyAbilityType": "ApplyAbilityType_MagicAttack"},
      {"Index": 6, "ApplyAbilityType": "ApplyAbilityType_Ability"})");
    target._aniRate.Initialize(100, 100, 100);
  }

  static Checked<const FLM_ApplyAbility::Ability> Row(uint32_t index) { return TableManager::GetApplyAbility(index); }

  // Not the ids of the player's entity (kMe).
  tiny_net_entity& attacker = Monster(5, kGoblin, Cell(1, 1));
  tiny_net_entity& target = Monster(6, kSlime, Cell(2, 1));
};

// The near roll is a single value when near, weapon and random damage sum to 1: Weapon_Dmg_Min (1) plus AddDmg.
TEST_F(BattleCalculatorTest, NearDamageAfterReductionsBonusAndMinimum) {
  // Each row starts from 1 + 99 = 100. Flat reductions come off first (100 - 10 - 5 = 85), a
  // species bonus is added (100 + 50 = 150), and the final percentage applies to the result (25 %
  // leaves 75). Without a weapon the 99 does not count and the minimum of 1 remains.
  const struct {
    const char* name;
    int32_t addDmg;
    bool hasWeapon;
    int32_t reduce, pveReduce, undeadBonus, finalReducePer;
    SpeciesType species;
    int32_t finalDamage;
  } cases[] = {
      {"plain", 99, true, 0, 0, 0, 0, SpeciesType_Animal, 100},
      {"both reductions", 99, true, 10, 5, 0, 0, SpeciesType_Animal, 85},
      {"never below 0", 99, true, 500, 0, 0, 0, SpeciesType_Animal, 0},
      {"a species bonus counts for its species", 99, true, 0, 0, 50, 0, SpeciesType_Undead, 150},
      {"and for no other", 99, true, 0, 0, 50, 0, SpeciesType_Animal, 100},
      {"final reduction", 99, true, 0, 0, 0, 25, SpeciesType_Animal, 75},
      // 10 x 0.01 in single precision lies just below 0.1, so 110 loses only 10.
      {"bonus, then final reduction", 99, true, 0, 0, 10, 10, SpeciesType_Undead, 100},
      {"unarmed hits for the minimum", 99, false, 0, 0, 0, 0, SpeciesType_Animal, 1},
  };
  for (const auto& c : cases) {
    SetAbilities(attacker,
                 {{AbilityType_AddDmg, c.addDmg}, {AbilityType_NearDmg, 1}, {AbilityType_UndeadDmg, c.undeadBonus}});
    // The PvP reduction of 1000 is a decoy: if it applied to a blow between monsters, the plain
    // case would fall from 100 to 0.
    SetAbilities(target, {{AbilityType_ReduceDmg, c.reduce},
                          {AbilityType_PvEReduceDmg, c.pveReduce},
                          {AbilityType_PVPReduceDmg, 1000},
                          {AbilityType_FinalReduceDmgPer, c.finalReducePer}});
    // The bonus is the attacker's ability, but the species that decides whether it counts is the
    // target's.
    target.UnitSpeciesType = c.species;
    DamageInfo dmgInfo;
    BattleCalculator::CalculateDamage_NearAttack(&attacker, &target, c.hasWeapon, dmgInfo);
    EXPECT_EQ(dmgInfo.finalDamage, c.finalDamage) << c.name;
    // Checked in the row whose finalDamage is 0 as well: the floor holds for the critical value on
    // its own.
    EXPECT_GE(dmgInfo.criticalDamage, 1) << c.name << ": never below Dmg_Min";
  }
}

TEST_F(BattleCalculatorTest, ACriticalScalesTheFinalDamageAndAddsTheElements) {
  // The buff from row 1 makes the blow critical without a draw; without it the table below would
  // hold only now and then.
  ASSERT_NE(attacker.AddBuff(1, &attacker, -1, true), nullptr);
  // A critical is worth 150 % plus the attacker's share less the target's: 150 + 50 - 100 gives
  // 100 % of 100. Fire is added afterwards and is not scaled: 40 unresisted makes 150 + 40 = 190.
  // The resisted rows fit 40 x 100 / (100 + resist), which is 20 at 100 and 10 at 300.
  const struct {
    const char* name;
    int32_t criticalDmg, criticalReduce, fire, fireResist;
    int32_t criticalDamage, totalDamage;
  } cases[] = {
      {"the constant alone", 0, 0, 0, 0, 150, 150}, {"the attacker's and the target's shares", 50, 100, 0, 0, 100, 100},
      {"never below Dmg_Min", 0, 1000, 0, 0, 1, 1}, {"half the fire resisted", 0, 0, 40, 100, 150, 170},
      {"no resistance", 0, 0, 40, 0, 150, 190},     {"three quarters resisted", 0, 0, 40, 300, 150, 160},
  };
  for (const auto& c : cases) {
    SetAbilities(attacker, {{AbilityType_AddDmg, 99},
                            {AbilityType_NearDmg, 1},
                            {AbilityType_CriticalDmg, c.criticalDmg},
                            {AbilityType_FireDmg, c.fire}});
    SetAbilities(target, {{AbilityType_CriticalDmgReduce, c.criticalReduce}, {AbilityType_FireResist, c.fireResist}});
    DamageInfo dmgInfo;
    BattleCalculator::CalculateDamage_NearAttack(&attacker, &target, true, dmgInfo);
    // The critical is kept apart from finalDamage, which stays at the plain 100 in every row.
    EXPECT_EQ(dmgInfo.finalDamage, 100) << c.name;
    EXPECT_EQ(dmgInfo.criticalDamage, c.criticalDamage) << c.name;
    EXPECT_EQ(dmgInfo.totalDamage, c.totalDamage) << c.name;
    EXPECT_EQ(dmgInfo.dmgType, DamageType::CriticalWithHarmDelay) << c.name;
  }
}

TEST_F(BattleCalculatorTest, GoodAndExcellentRolls) {
  // The span is bound less low, 101 in the first rows. A roll is excellent when its height above
  // low is over 90 % of the span and good from 60 % up; excellent excludes good. In {0, 11, 10}
  // the height 10 would pass 9.9, but the roll is under 11. In {0, 1000, 11} the roll reaches 11
  // but is a tiny part of the span.
  const struct {
    int32_t low, bound, roll;
    bool good, excellent;
  } cases[] = {
      {10, 111, 101, false, true},                             // over 91 > 90.9
      {10, 111, 71, true, false},                              // over 61 >= 60.6
      {10, 111, 70, false, false}, {0, 11, 10, false, false},  // a roll below 11 is neither, whatever the span
      {0, 1000, 11, false, false}, {5, 5, 20, false, true},    // no span: anything over the low end
  };
  for (const auto& c : cases) {
    const auto grade = BattleCalculator::CheckGoodOrExcellent(c.low, c.bound, c.roll);
    EXPECT_EQ(grade.isGood, c.good) << c.low << ".." << c.bound << ": " << c.roll;
    EXPECT_EQ(grade.isExcellent, c.excellent) << c.low << ".." << c.bound << ": " << c.roll;
  }
}

TEST_F(BattleCalculatorTest, CharacterFactorsElementsAndSuccessRates) {
  // 21475 is the smallest HP that shows the overflow: times the row's 100000 it is 2,147,500,000,
  // just over the 32-bit limit of 2,147,483,647. Dividing by 100000 again gives the HP back, so
  // this row's factor is the whole value.
  SetAbilities(attacker, {{AbilityType_Hp, 21475}});
  EXPECT_EQ(BattleCalculator::CalculateCharacterFactor(&attacker, &target, Row(4)), 21475)
      << "value x per is taken in 64 bits; in 32 it would wrap";
  SetAbilities(attacker, {{AbilityType_Hp, 300}});
  EXPECT_EQ(BattleCalculator::CalculateCharacterFactor(&attacker, &target, Row(4)), 300);
  EXPECT_EQ(BattleCalculator::CalculateCharacterFactor(&attacker, &target, Row(3)), 0) << "no factor";

  // Water is halved by a resistance of 100, from 30 to 15, as fire is in the critical test; the
  // negative earth value is raised to 0 and does not lower the sum.
  SetAbilities(attacker, {{AbilityType_WaterDmg, 30}, {AbilityType_EarthDmg, -20}});
  SetAbilities(target, {{AbilityType_WaterResist, 100}});
  const ElementalDamage parts = BattleCalculator::CalculateElemental(&attacker, &target);
  EXPECT_EQ(parts.water, 15);
  EXPECT_EQ(parts.earth, 0) << "no part is negative";
  EXPECT_EQ(BattleCalculator::CalculateElemental(&attacker, nullptr).water, 30) << "nothing resists without a target";

  // The row's -1 comes back unchanged, since callers must be able to tell it from a computed
  // chance; a null row counts as 0.
  EXPECT_EQ(BattleCalculator::GetSkillSucceedPer(&attacker, Row(2)), -1);
  EXPECT_EQ(BattleCalculator::GetSkillSucceedPer(&attacker, nullptr), 0);
  EXPECT_EQ(BattleCalculator::RandomRange(7, 7), 7);
  // The bounds are reversed and sit at the top of int, where adding one to the upper bound would
  // overflow. Checking the lower side is enough, as no int exceeds INT_MAX.
  EXPECT_EQ(BattleCalculator::RandomRange(INT_MAX, INT_MAX - 1) >= INT_MAX - 1, true);
}

TEST_F(BattleCalculatorTest, OnlyTheRowsMinusOneMakesAStatusHitCertain) {
  // The stun's sum comes to -1 without its row saying so: it is a chance of less than nothing.
  SetAbilities(attacker, {{AbilityType_StunHit, 4}});
  SetAbilities(target, {{AbilityType_StunTolerance, 5}});
  int certain = 0, summed = 0;
  for (int i = 0; i < 300; ++i) {
    certain += BattleCalculator::IsSkillHitSucceed(&attacker, &target, true, Row(2));
    summed += BattleCalculator::IsSkillHitSucceed(&attacker, &target, true, Row(3));
  }
  EXPECT_EQ(certain, 300);
  EXPECT_EQ(summed, 0);
}

TEST_F(BattleCalculatorTest, EvenAChanceOfNothingIsCriticalOnAboutOneBlowInAHundred) {
  SetAbilities(attacker, {});
  SetAbilities(target, {{AbilityType_CriticalResist, 50}});
  int zero = 0, capped = 0;
  // With this many draws the expected 200 criticals vary by a standard deviation of about 14, so
  // the allowed 80 is more than five of them and a chance failure is very rare.
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) zero += BattleCalculator::IsCritical(&attacker, &target, AttackType::Near);
  SetAbilities(attacker, {{AbilityType_Critical, 150}});
  SetAbilities(target, {});
  for (int i = 0; i < kDraws; ++i) capped += BattleCalculator::IsCritical(&attacker, &target, AttackType::Near);
  EXPECT_NEAR(zero, kDraws / 100, kDraws / 250);
  // Capped at 75 %: 76 of each 100 whole percents.
  EXPECT_NEAR(capped, kDraws * 76 / 100, kDraws / 50);
}

TEST_F(BattleCalculatorTest, SkillDamageByKind) {
  SetAbilities(attacker, {{AbilityType_MagicDmg, 100}});
  SetAbilities(target, {});
  // The roll covers 90 to 100 for a magic damage of 100. With 11 even outcomes, 400 draws miss one
  // end with a chance of about (10/11)^400, so both extremes can be demanded exactly. No target is
  // passed, so nothing reduces the result.
  int lowest = INT_MAX, highest = 0;
  for (int i = 0; i < 400; ++i) {
    DamageInfo dmgInfo;
    BattleCalculator::CalculateSkillDmg_MagicAttack(&attacker, nullptr, Row(5), true, ExecuteType::Skill, dmgInfo);
    lowest = std::min(lowest, dmgInfo.finalDamage);
    highest = std::max(highest, dmgInfo.finalDamage);
  }
  EXPECT_EQ(lowest, 90);
  EXPECT_EQ(highest, 100);

  // A row of the plain ability kind deals no damage, so the result keeps the type None and a total
  // of 0.
  const DamageInfo none =
      BattleCalculator::CalculateSkillDamage(&attacker, &target, true, 1, Row(6), ExecuteType::Skill);
  EXPECT_EQ(none.dmgType, DamageType::None);
  EXPECT_EQ(none.totalDamage, 0);
}

TEST_F(BattleCalculatorTest, TheRunningTotalCountsThePlayersBasicBlowsOnly) {
  // Passing 99 and reading back 0 shows that the call clears the total and does not store its
  // argument.
  BattleCalculator::SetTotalMyEntityDamage(99);
  EXPECT_EQ(BattleCalculator::GetToalMyEntityDamage(), 0);
  SetAbilities(attacker, {{AbilityType_AddDmg, 99}, {AbilityType_NearDmg, 1}, {AbilityType_Hit, 1000}});
  SetAbilities(target, {});
  BattleCalculator::CalculateDamage(&attacker, &target);
  EXPECT_EQ(BattleCalculator::GetToalMyEntityDamage(), 0) << "a monster's blow";
  // Making the monster the player's entity is the one change between the two blows, so the id
  // alone decides whether a blow is counted.
  Entities().MyEntityId = attacker.EntityId;
  const DamageInfo blow = BattleCalculator::CalculateDamage(&attacker, &target);
  // At least 100, not exactly 100, because a blow may turn out critical. Stopping here on a
  // smaller total also keeps the next check from passing on two zeros.
  ASSERT_GE(blow.totalDamage, 100);
  EXPECT_EQ(BattleCalculator::GetToalMyEntityDamage(), blow.totalDamage);

  // The tower books the total in 64 bits, so it must not wrap where a single blow's 32 bits would.
  SetAbilities(attacker, {{AbilityType_AddDmg, 1'500'000'000}, {AbilityType_NearDmg, 1}, {AbilityType_Hit, 1000}});
  // The blow above is still in the total, so it is cleared to match the test's own sum, which
  // starts at 0.
  BattleCalculator::SetTotalMyEntityDamage(0);
  int64_t dealt = 0;
  // Two plain blows of 1,500,000,001 make 3,000,000,002, over the 32-bit limit, while one alone
  // fits. The sum is kept in 64 bits here too, so the comparison does not wrap on both sides
  // alike.
  for (int each = 0; each < 2; ++each) dealt += BattleCalculator::CalculateDamage(&attacker, &target).totalDamage;
  ASSERT_GT(dealt, int64_t{INT32_MAX});
  EXPECT_EQ(BattleCalculator::GetToalMyEntityDamage(), dealt);
}

}  // namespace
}  // namespace farland::solo
