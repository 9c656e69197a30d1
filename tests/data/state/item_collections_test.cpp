#include "data/state/item_collections.h"

#include "data/state/user_info.h"
#include "data/tables/groups/collection_table.h"
#include "data/tables/table_manager.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

class ItemCollectionsTest : public StoreTest {
 protected:
  ItemCollectionsTest() {
    Table("FLM_Collection", R"({"CollectionItem": [
        {"Index": 1, "Grade": 0, "ItemIndex1": ["11:0:3"], "ItemIndex2": ["12:1:1", "13:0:1"], "ItemIndex3": ["0:0:0"]},
        {"Index": 2, "Grade": 99, "ItemIndex1": ["14:0:1"]},
        {"Index": 3, "Grade": 7, "ItemIndex1": ["15:0:2"]}]})");
    Make<UserInfo>();
  }
  UserInfo& User() { return *UserInfo::Instance(); }
};

// A slot counts as filled once its wanted count is registered, or when its collection is complete; the rewarded ones
// count by grade, and a grade of no tab only in the whole.
TEST_F(ItemCollectionsTest, ProgressCountsFilledSlotsAndRewardsByGrade) {
  User().ItemCollectionRunInfoList = {{.CollectionIndex = 1, .Count_1 = 3, .Count_2 = 0},
                                      {.CollectionIndex = 3, .Count_1 = 1}};
  User().ItemCollectionComInfoList = {{.CollectionIndex = 2, .Reward = true}};
  const CollectionProgress progress = ItemCollections::Progress();
  EXPECT_EQ(progress.Slots, 4);
  EXPECT_EQ(progress.FilledSlots, 2);
  EXPECT_EQ(progress.Collections, 3);
  EXPECT_EQ(progress.Rewarded, 1);
  EXPECT_EQ(progress.CollectionsByGrade, (std::array<int32_t, 4>{1, 0, 0, 1}));
  EXPECT_EQ(progress.RewardedByGrade, (std::array<int32_t, 4>{0, 0, 0, 1}));

  EXPECT_EQ(ItemCollections::Registered(1, 0), 3);
  EXPECT_EQ(ItemCollections::Registered(1, 4), 0);
  EXPECT_TRUE(ItemCollections::IsComplete(2));
  EXPECT_TRUE(ItemCollections::IsRewarded(2));
  EXPECT_FALSE(ItemCollections::IsComplete(1));
  EXPECT_EQ(ItemCollections::Wanted(*TableManager::GetCollectionItem(1), 1).Level, 1);
}

}  // namespace
}  // namespace farland
