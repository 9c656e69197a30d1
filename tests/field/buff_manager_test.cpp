/*
 * Checks how buffs are counted down, announced, packed into a mask, turned into ability values and
 * written to the log. The fixture sets up a small ability table and one BuffManager, and the tests
 * drive it mostly through Create, which adds a buff, renews it or, with a duration of 0, takes it
 * away. Pass moves the time on. Item, collection and log tests add the other stores that they need
 * on top of this.
 */
#include "field/buff_manager.h"

#include <gmock/gmock.h>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/table_manager.h"
#include "field/battle_log.h"
#include "rules/child_buff_converter.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BuffManagerTest : public StoreTest {
 protected:
  // Row 10 is a root with the children 11 and 12. Row 20 stands alone and strengthens 10, which it
  // names twice, under a condition on worn items.
  BuffManagerTest() {
    Table("FLM_ApplyAbility", R"({"Ability": [
      {"Index": 10, "RootAbilityIndex": 10, "Name": "Rage", "AbilityType": "AbilityType_Defence", "AbilityValue": 5},
      {"Index": 11, "RootAbilityIndex": 10, "AbilityType": "AbilityType_Defence", "AbilityValue": 1},
      {"Index": 12, "RootAbilityIndex": 10, "AbilityType": "AbilityType_Hp", "AbilityValue": 30},
      {"Index": 20, "RootAbilityIndex": 20, "AddValueAbilityIndex": [10, 0, 10], "AddValue": 2,
       "EquipItemType": ["ItemType_None", "ItemType_Accessory_Ring"]}]})");
  }

  // A member initialiser runs before the constructor's body, so the manager exists before the
  // ability table is filled.
  BuffManager& buffs = Make<BuffManager>();
};

TEST_F(BuffManagerTest, ABuffCountsDownToZeroAndStaysUntilItIsRemoved) {
  buffs.Create(10, 30, {}, 1, 1);
  buffs.Create(20, BuffManager::kEndless, {}, 1, 1);
  // A duration of 0 creates nothing when there is no such buff yet.
  buffs.Create(11, 0, {}, 1, 1);
  EXPECT_FALSE(buffs.IsHavaBuffIndex(11));

  // 6 of the 30 seconds are left here, and 5 after one more. The need for a refresh begins between
  // the two.
  Pass(24);
  EXPECT_FALSE(buffs.IsNeedRefresh(10));
  Pass(1);
  EXPECT_EQ(buffs.GetBuff(10)->RemainTick(), 5);
  EXPECT_TRUE(buffs.IsNeedRefresh(10));

  Pass(60);
  // The count stops at 0 and does not go below it, which keeps a finished buff apart from an
  // endless one, whose -1 is a mark and not a time.
  EXPECT_EQ(buffs.GetBuff(10)->RemainTick(), 0);
  EXPECT_EQ(buffs.GetBuff(20)->RemainTick(), -1);
  std::vector<int32_t> running;
  buffs.MakeBuffList(running);
  // Neither the finished buff nor the endless one counts as running, though both still exist.
  EXPECT_THAT(running, IsEmpty());

  // Creating it again restarts the finished buff with the new duration: 8 less 2 leaves 6.
  buffs.Create(10, 8, {}, 1, 1);
  Pass(2);
  EXPECT_EQ(buffs.GetBuff(10)->RemainTick(), 6);
}

TEST_F(BuffManagerTest, EachChangeIsAnnouncedInOrder) {
  std::string heard;
  buffs.BuffInfoDictionary().Added.Subscribe(engine, [&] { heard += "added "; });
  buffs.BuffInfoDictionary().Removed.Subscribe(engine, [&] { heard += "removed "; });
  buffs.BuffSubject().Subscribe(engine, [&] { heard += "changed "; });
  buffs.BuffChildModifiedSubject().Subscribe(engine, [&] { heard += "modified "; });
  const auto after = [&](int32_t seconds, std::vector<int32_t> children, uint8_t stacks) {
    buffs.Create(10, seconds, std::move(children), stacks, 1);
    // The exchange empties the record as it returns it, so each result holds one change's
    // announcements.
    return std::exchange(heard, {});
  };

  EXPECT_EQ(after(30, {11}, 1), "added ");
  // A new duration alone does not count as modified. That needs other stacks or other children, as
  // the next two show.
  EXPECT_EQ(after(20, {11}, 1), "changed ");
  EXPECT_EQ(after(20, {11}, 2), "changed modified ");
  EXPECT_EQ(after(20, {12}, 2), "changed modified ");
  // The manager is handed its own buff here, and the children must survive being copied onto
  // themselves.
  buffs.Create(buffs.GetBuff(10));
  EXPECT_THAT(buffs.GetBuff(10)->ChildBuffList, ElementsAre(12));
  heard.clear();
  // Removal by a duration of 0 is announced as a change first, then as the removal.
  EXPECT_EQ(after(0, {}, 2), "changed removed modified ");
}

TEST_F(BuffManagerTest, ChildrenTravelAsAMask) {
  using namespace FLM_ChildBuffConverter;
  const ChildBuffData both[] = {ChildBuffData(*TableManager::GetApplyAbility(11)),
                                ChildBuffData(*TableManager::GetApplyAbility(12))};
  // Bit 0 belongs to the root and is set though only children are passed in; 11 and 12 add 2 and
  // 4, which makes 7. On the way back bit 0 yields no child.
  EXPECT_EQ(ConvertToInt(both), 7);
  EXPECT_THAT(ConvertToList(10, 1), IsEmpty());
  EXPECT_THAT(ConvertToList(10, 6), ElementsAre(11, 12));
  // The sign bit is read like the others. The table has no row for it, so it comes out as 0 after
  // the 12 from bit 2.
  EXPECT_THAT(ConvertToList(10, INT32_MIN | 4), ElementsAre(12, 0));
}

TEST_F(BuffManagerTest, ValuesFollowStacksChildrenAndWornItems) {
  Table("FLM_Item", R"({"Item": [{"Index": 5, "ItemType": "ItemType_Accessory_Ring"}]})");
  ItemManager& items = Make<ItemManager>();
  buffs.Create(10, 30, {11, 0}, 3, 1);
  // The root's 5 and the child's 1 make 6, times 3 stacks is 18. The child index 0 adds nothing.
  EXPECT_EQ(buffs.GetBuffAblityData(10).Get(TBL::AbilityType_Defence), 18);
  EXPECT_EQ(buffs.GetBuffAblityData(10).Get(TBL::AbilityType_Hp), 0);
  // The table's data counts both children, active or not, and no stacks. So Hp is 30 here and 0
  // above.
  EXPECT_EQ(buffs.GetBuffAblityTableData(10).Get(TBL::AbilityType_Hp), 30);

  buffs.Create(20, 30, {}, 1, 1);
  EXPECT_EQ(buffs.GetBuffAblityTableData(10).Get(TBL::AbilityType_Defence), 6);
  items.Create(1, 5, 1, 0, 0);
  items.EquipItem(1, TBL::EquipType{1});
  // With the ring worn, AddValue 2 counts once for each of the two mentions of 10, so 6 becomes
  // 10.
  EXPECT_EQ(buffs.GetBuffAblityTableData(10).Get(TBL::AbilityType_Defence), 10);
}

TEST_F(BuffManagerTest, ASourceThatEmptiesTakesItsStandingBuffAway) {
  Table("FLM_Vars", R"({"Item_Collection_ApplyAbilityIndex": 20})");
  Table("FLM_Collection", R"({"CollectionItem": [{"Index": 1, "ApplyAbilityIndex": 10}]})");
  auto& completed = Make<UserInfo>().ItemCollectionComInfoList;
  CharacterInfo& character = Make<CharacterInfo>();

  completed.push_back({.CollectionIndex = 1, .Reward = true});
  character.SetCollectionAblilityData();
  ASSERT_TRUE(buffs.IsHavaBuffIndex(20));
  // The 30 comes from child 12 of the collection's ability 10, gathered into the one standing buff
  // 20.
  EXPECT_EQ(buffs.GetBuffAblityData(20).Get(TBL::AbilityType_Hp), 30);

  completed.clear();
  character.SetCollectionAblilityData();
  EXPECT_FALSE(buffs.IsHavaBuffIndex(20));
}

TEST_F(BuffManagerTest, TheLogFollowsABuffAndItsChildren) {
  const auto logged = [] {
    std::vector<uint32_t> indexes;
    for (const BuffLogData& line : BattleLog::Lines().LogBuffData) indexes.push_back(line.applyAbilityIndex);
    return indexes;
  };
  buffs.Create(10, 30, {11, 12}, 1, 1);
  BattleLog::RefreshBuffLog();
  ASSERT_THAT(logged(), ElementsAre(10, 11, 12));
  // Copied, because the lines are rewritten below and the first time is needed for comparison.
  const BuffLogData first = BattleLog::Lines().LogBuffData[1];
  // Row 11 has no name of its own, so its line borrows the root's, marked as a child's.
  EXPECT_EQ(first.buffName, " Rage(자식)");

  Pass(5);
  buffs.Create(10, 30, {11}, 1, 1);
  BattleLog::WriteBuffLog(*buffs.GetBuff(10));
  ASSERT_THAT(logged(), ElementsAre(10, 11));
  // The line of a child that stays keeps its first time, although five seconds have passed and the
  // buff was renewed.
  EXPECT_EQ(BattleLog::Lines().LogBuffData[1].time, first.time);

  buffs.Create(10, 0, {}, 1, 1);
  BattleLog::WriteBuffLog_BuffDeleted(10);
  // Only the root's own line goes at once; the child's stays until the next refresh.
  EXPECT_THAT(logged(), ElementsAre(11));
  BattleLog::RefreshBuffLog();
  EXPECT_THAT(logged(), IsEmpty());
}

}  // namespace
}  // namespace farland
