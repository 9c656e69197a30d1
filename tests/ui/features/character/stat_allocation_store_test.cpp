/*
 * Places stat points on a trial copy of the character's stats and takes them off again. Restart
 * gives the points to spend and copies the stats afresh, Raise and Lower change the copy together
 * with the pending list, and Clear ends the editing. The character's own stats stay untouched
 * throughout.
 */
#include "ui/features/character/state/stat_allocation_store.h"

#include "data/state/character_info.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

class StatAllocationTest : public StoreTest {
 protected:
  StatAllocationTest() {
    // With Dexterity at 2 and a cap of 3, a single point fills it, so the cap is met while points
    // are still left.
    Table("FLM_Exp", R"({"Exp": [{"Index": 1, "MaxStatPoint": 3}]})");
    character.CharExStatsData->StatDex = 2;
  }

  CharacterInfo& character = Make<CharacterInfo>();
  StatAllocationStore& points = Make<StatAllocationStore>();
};

TEST_F(StatAllocationTest, PointsGoOnTheTrialCopyUpToTheLevelsCapAndComeBack) {
  points.Restart(3);
  EXPECT_EQ(character.CharExStatsDataTest.StatDex, 2) << "the trial copy starts from the character's stats";
  EXPECT_EQ(points.Raise(TBL::AbilityType_Dex), StatAllocationStore::Refusal::None);
  EXPECT_FALSE(points.CanRaise(TBL::AbilityType_Dex)) << "3 is the cap of level 1";
  EXPECT_EQ(points.Raise(TBL::AbilityType_Dex), StatAllocationStore::Refusal::Capped);
  EXPECT_EQ(points.Raise(TBL::AbilityType_Hp), StatAllocationStore::Refusal::NotAStat);
  EXPECT_EQ(points.Raise(TBL::AbilityType_Str), StatAllocationStore::Refusal::None);
  EXPECT_EQ(points.Raise(TBL::AbilityType_Str), StatAllocationStore::Refusal::None);
  // Strength stands at 2, below the cap, so the refusal comes from the points: one went to
  // Dexterity and two here. The refused calls cost none.
  EXPECT_EQ(points.Raise(TBL::AbilityType_Str), StatAllocationStore::Refusal::NoPoint);
  ASSERT_EQ(points.Pending().size(), 2u);
  EXPECT_EQ(points.Pending()[0].StatType, TBL::AbilityType_Dex) << "in the order of the first point";
  EXPECT_EQ(points.Pending()[1].StatCount, 2);
  EXPECT_EQ(character.CharExStatsDataTest.StatStr, 2);
  EXPECT_EQ(character.CharExStatsData->StatStr, 0) << "nothing is the character's before the server says so";

  EXPECT_TRUE(points.Lower(TBL::AbilityType_Dex));
  EXPECT_FALSE(points.Lower(TBL::AbilityType_Dex)) << "only what was placed comes off";
  EXPECT_FALSE(points.CanLower(TBL::AbilityType_Dex));
  // Two of the 3 points are still on Strength. Dexterity's entry left the pending list when its
  // count fell to zero.
  EXPECT_EQ(points.Remaining(), 1);
  EXPECT_EQ(points.Pending().size(), 1u);
  EXPECT_TRUE(points.IsEditing());

  points.Clear(4);
  EXPECT_FALSE(points.IsEditing());
  EXPECT_EQ(character.CharExStatsDataTest.StatStr, 2) << "clearing leaves the trial copy";
  points.Restart(4);
  EXPECT_EQ(character.CharExStatsDataTest.StatStr, 0);
}

}  // namespace
}  // namespace farland
