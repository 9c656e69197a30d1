/*
 * Runs single abilities between a goblin and a slime and checks both the hit points and the hit
 * records left in the user's sector. The abilities are table rows loaded by the fixture, so the
 * expected numbers follow from those rows and from the hit points set beside them. No frame is
 * stepped between calls, so records pile up and a test reads back what it has executed so far, in
 * order.
 */
#include <gtest/gtest.h>

#include "data/tables/table_manager.h"
#include "solo/sector.h"
#include "tests/solo/solo_fixture.h"

namespace farland::solo {
namespace {

using namespace TBL;

// Abilities that always hit the one monster they are aimed at.
class SoloAbilitiesTest : public SoloFixture {
 protected:
  // A CharFactorPer of 50000 is one half, so ability 51 takes half of the user's maximum plus its
  // fixed 10. Rows 57 and 58 differ in IsClean as well as in buff type, and row 59 names both as
  // targets of its cleansing.
  SoloAbilitiesTest() {
    LoadAbilities(R"(
      {"Index": 51, "ApplyAbilityType": "ApplyAbilityType_StealHP", "SkillSuccessPer": -1, "IsUnit": true,
       "Range": -1, "IsIgnoreWall": true, "FixValue": 10, "CharFactorType": "CharFactorType_MaxHp",
       "CharFactorPer": 50000},
      {"Index": 52, "ApplyAbilityType": "ApplyAbilityType_HealHP", "SkillSuccessPer": -1, "IsUnit": true,
       "Range": -1, "IsIgnoreWall": true, "FixValue": 25},
      {"Index": 53, "ApplyAbilityType": "ApplyAbilityType_Dmg", "SkillSuccessPer": -1, "IsUnit": true,
       "Range": -1, "IsIgnoreWall": true, "FixValue": 6},
      {"Index": 54, "ApplyAbilityType": "ApplyAbilityType_UndeadKill", "SkillSuccessPer": -1, "IsUnit": true,
       "Range": -1, "IsIgnoreWall": true},
      {"Index": 55, "ApplyAbilityType": "ApplyAbilityType_Ability", "SkillSuccessPer": -1, "IsUnit": true,
       "Range": -1, "IsIgnoreWall": true, "ExplodeWidth": 1, "ExplodeLength": 2, "TargetLimit": 2},
      {"Index": 56, "RootAbilityIndex": 56, "IsRoot": true, "ApplyAbilityType": "ApplyAbilityType_CounterMagic",
       "BuffType": "BuffType_Buff", "LifeTime": 30},
      {"Index": 57, "RootAbilityIndex": 57, "IsRoot": true, "BuffType": "BuffType_DeBuff", "LifeTime": 30,
       "IsClean": true},
      {"Index": 58, "RootAbilityIndex": 58, "IsRoot": true, "BuffType": "BuffType_Buff", "LifeTime": 30},
      {"Index": 59, "RootAbilityIndex": 59, "IsRoot": true, "BuffType": "BuffType_Buff", "LifeTime": 0,
       "SkillSuccessPer": -1, "IsUnit": true, "Range": -1, "IsIgnoreWall": true, "CleanAbilityIndexes": [57, 58]})");
    // These set the maximum hit points, 100 and 60; the tests set CurHP themselves where they need
    // another value.
    SetAbilities(goblin, {{AbilityType_Hp, 100}});
    SetAbilities(slime, {{AbilityType_Hp, 60}});
    // Makes the slime a living kind, so the undead kill of ability 54 has no hold on it.
    slime.UnitSpeciesType = SpeciesType_Animal;
  }

  void Execute(tiny_net_entity& user, uint32_t ability, tiny_net_entity& target) {
    user.ExecuteAbility(user.EntityId, &user, TableManager::GetApplyAbility(ability), &target, ExecuteType::Skill);
  }
  // The changes of the hit records left in the user's sector so far.
  std::vector<std::pair<int32_t, int32_t>> Changes(const tiny_net_entity& user) const {
    // Flattens the records into pairs of entity id and change, in the order they were added. A
    // loss is positive and a gain negative.
    std::vector<std::pair<int32_t, int32_t>> changes;
    for (const auto& record : user.GetSector()->GetSkillHitDataList()) {
      for (const auto& entry : record->SkillHitUserDataList) changes.emplace_back(entry->EntityID, entry->ChangeHP);
    }
    return changes;
  }

  // The ids 5 and 6 given here are the ones that show up in the expected change lists.
  tiny_net_entity& goblin = Monster(5, kGoblin, Cell(3, 3));
  tiny_net_entity& slime = Monster(6, kSlime, Cell(5, 3));
};

TEST_F(SoloAbilitiesTest, AStealGivesWhatTheTargetLost) {
  // Starting at 20 leaves room for the whole gain: 20 + 60 = 80, below the maximum of 100, so the
  // cap doesn't hide a wrong amount.
  goblin.CurHP = 20;
  // Set above its maximum of 60, so that the full 60 can be taken and 40 remain.
  slime.CurHP = 100;
  Execute(goblin, 51, slime);  // half of the goblin's 100 plus 10
  EXPECT_EQ(slime.CurHP, 40);
  EXPECT_EQ(goblin.CurHP, 80);
  using Change = std::pair<int32_t, int32_t>;
  EXPECT_EQ(Changes(goblin), (std::vector<Change>{{6, 60}, {5, -60}})) << "the target's loss and the user's gain";
}

TEST_F(SoloAbilitiesTest, AHealReportsWhatWasAskedForAndADamageItsFixedPart) {
  slime.CurHP = 60;
  Execute(goblin, 52, slime);
  EXPECT_EQ(slime.CurHP, 60) << "full already";
  Execute(goblin, 54, slime);
  EXPECT_EQ(slime.CurHP, 60) << "not undead";
  using Change = std::pair<int32_t, int32_t>;
  // The heal is recorded as -25 although the slime was full and gained nothing, so a record shows
  // the amount asked for and not the effect. The failed undead kill still leaves a record, with a
  // change of 0.
  EXPECT_EQ(Changes(goblin), (std::vector<Change>{{6, -25}, {6, 0}}));

  tiny_net_entity& me =
      *processor->CreateEntity(kMe, EEntityKind::Pc, kFighter, Cell(8, 8), false, 100, 1, 0, nullptr, 0);
  // A player without a weapon brings 1 to the blow and ability 53 adds its fixed 6, which makes
  // the 7 taken off below.
  Execute(me, 53, slime);
  EXPECT_EQ(slime.CurHP, 60 - 7) << "unarmed: 1 and the fixed value";
}

TEST_F(SoloAbilitiesTest, ACounterWithoutCountTurnsAsideOneHarmfulAbility) {
  slime.CurHP = 60;
  ASSERT_NE(slime.AddBuff(56, nullptr, 30, true), nullptr);
  Execute(goblin, 53, slime);
  EXPECT_EQ(slime.CurHP, 60) << "countered";
  EXPECT_EQ(slime.GetBuffByIndex(56), nullptr) << "and spent";
  // The same ability again, now without the counter: it was used up by one hit, well before its
  // life time of 30 ran out.
  Execute(goblin, 53, slime);
  EXPECT_LT(slime.CurHP, 60);
}

TEST_F(SoloAbilitiesTest, AnAbilityOfNoLifeTimeGivesNoBuffButCleansesWhatItMay) {
  slime.AddBuff(57, nullptr, 30, true);
  slime.AddBuff(58, nullptr, 30, true);
  // Both buffs are on the cleansing list of 59, yet only 57 is marked IsClean, so being listed
  // isn't enough to be removed. With a life time of 0 the ability does its cleansing and leaves no
  // buff of its own.
  Execute(goblin, 59, slime);
  EXPECT_EQ(slime.GetBuffByIndex(59), nullptr);
  EXPECT_EQ(slime.GetBuffByIndex(57), nullptr) << "removable";
  EXPECT_NE(slime.GetBuffByIndex(58), nullptr) << "not removable";
  // True says that the buff was found, not that it is gone; a caller who needs to know has to look
  // it up again.
  EXPECT_TRUE(slime.RemoveBuffConditional(58, false)) << "found, though kept";
  EXPECT_NE(slime.GetBuffByIndex(58), nullptr);
}

TEST_F(SoloAbilitiesTest, AnAreaTakesTheFirstTargetsInScanOrder) {
  tiny_net_entity& second = Monster(7, kSlime, Cell(5, 5));
  // Inside the area at (6, 1), but in a later column than the other two, so the limit of two
  // targets is used up before the scan gets to it.
  tiny_net_entity& third = Monster(8, kSlime, Cell(6, 1));
  Monster(9, kSlime, Cell(7, 3));  // outside the rectangle of 3 x 5 cells
  // Width 1 and length 2 reach out to both sides of the target's cell: 2 * 1 + 1 = 3 columns and 2
  // * 2 + 1 = 5 rows around (5, 3). The goblin in column 3 lies outside as well.
  const std::vector<tiny_net_entity*> reached =
      goblin.FindApplyAbilityUserList(&slime, TableManager::GetApplyAbility(55));
  // Columns along x from the low corner, each along z: (4..6, 1..5) holds the slime at (5, 3) before (5, 5).
  EXPECT_EQ(reached, (std::vector<tiny_net_entity*>{&slime, &second}));
  (void)third;
}

}  // namespace
}  // namespace farland::solo
