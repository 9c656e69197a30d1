/*
 * Checks how craft recipes are picked from the tables and measured against the bag. Recipes are
 * listed by tab and sub-tab, narrowed by class, marked as craftable and then put in listing order;
 * the marking has to come before the ordering, which reads the marks. The needs of a single recipe
 * are worked out line by line, with the fee at the end. CraftBook is called through static
 * functions, so the tables and the ItemManager of the test's store are its only input besides the
 * arguments.
 */
#include "ui/features/items/state/craft_book.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/production_table.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

using ::testing::ElementsAre;

// Recipes 1 to 5 make weapons, 6 a ring; 4 is hidden and 5 has no main product. Item 10 is worn by every class,
// 11 by fighters alone; 20 and 21 are materials, 30 the fee.
class CraftBookTest : public StoreTest {
 protected:
  CraftBookTest() {
    Table("FLM_Item", R"({"Item": [
        {"Index": 10, "IsEquipFighter": true, "IsEquipDancer": true, "IsEquipDoctor": true, "IsEquipGunner": true,
         "IsEquipPolice": true, "IsEquipEngineer": true},
        {"Index": 11, "IsEquipFighter": true},
        {"Index": 20, "IsViewInventory": true}, {"Index": 21, "IsViewInventory": true},
        {"Index": 30, "IsViewInventory": true}]})");
    // A need such as "20:0:2" starts with the item's index and ends with the amount; "0:0:0" is an
    // unused line. Recipes reach their product through ReseultBonusIndex, which names a reward
    // group. Group 101 lists item 20 first but marks item 11 as the main one, and group 999 has no
    // rows, which leaves recipe 5 without a product.
    Table("FLM_Production", R"({"NormalProduction": [
        {"Index": 1, "ReseultBonusIndex": 100, "TabType": "TabType_Weapon", "SubTabType": "TabType_Weapon_Dagger",
         "Order": 2, "NeedItemInfo1": ["20:0:2"], "NeedItemInfo2": ["20:0:2"], "NeedItemInfo3": ["0:0:0"],
         "TaxItemIndex": 30, "Price": 50},
        {"Index": 2, "ReseultBonusIndex": 101, "TabType": "TabType_Weapon", "SubTabType": "TabType_Weapon_Sword",
         "Order": 1, "NeedItemInfo1": ["21:0:1"], "TaxItemIndex": 30, "Price": 10},
        {"Index": 3, "ReseultBonusIndex": 101, "TabType": "TabType_Weapon", "SubTabType": "TabType_Weapon_Dagger",
         "Order": 2, "NeedItemInfo1": ["21:0:1"], "TaxItemIndex": 30, "Price": 10},
        {"Index": 4, "ReseultBonusIndex": 100, "TabType": "TabType_Weapon", "SubTabType": "TabType_Weapon_Dagger",
         "IsHide": true},
        {"Index": 5, "ReseultBonusIndex": 999, "TabType": "TabType_Weapon", "SubTabType": "TabType_Weapon_Dagger"},
        {"Index": 6, "ReseultBonusIndex": 100, "TabType": "TabType_Accessory",
         "SubTabType": "TabType_Accessory_Ring", "Order": 1}],
      "RandomProductionReward": [
        {"GroupIndex": 100, "RewardItemIndex": 10, "RewardCnt": 1, "IsMainViewItem": true},
        {"GroupIndex": 101, "RewardItemIndex": 20, "RewardCnt": 1},
        {"GroupIndex": 101, "RewardItemIndex": 11, "RewardCnt": 1, "IsMainViewItem": true}]})");
  }

  // Reduces recipes to their table indices, so the order can be compared at a glance.
  static std::vector<uint32_t> Indices(const std::vector<CraftRecipe>& recipes) {
    std::vector<uint32_t> indices;
    for (const CraftRecipe& entry : recipes) indices.push_back(entry.NormalProductionTable->Index);
    return indices;
  }

  ItemManager& items = Make<ItemManager>();
};

TEST_F(CraftBookTest, ATabListsItsSubCategoriesWhereTheyFirstStandAndItsRecipesByOrderLaterRowsFirst) {
  EXPECT_TRUE(CraftBook::HasTab(TBL::TabType_Accessory));
  EXPECT_FALSE(CraftBook::HasTab(TBL::TabType_Event1));
  // Sub-tabs follow the rows of the table, not Order: the sword recipe has the lower Order, but a
  // dagger row stands first.
  EXPECT_THAT(CraftBook::SubTabs(TBL::TabType_Weapon),
              ElementsAre(TBL::TabType_Weapon_Dagger, TBL::TabType_Weapon_Sword));
  // Recipes 1 and 3 both have Order 2, so the later row, 3, comes first.
  const std::vector<CraftRecipe> daggers = CraftBook::Recipes(TBL::TabType_Weapon, TBL::TabType_Weapon_Dagger);
  EXPECT_THAT(Indices(daggers), ElementsAre(3, 1)) << "no hidden recipe, none without a main product";
  EXPECT_EQ(daggers[0].Product->Index, 11u) << "the main product, not the first result";

  // No class at all and ClassType_None are different questions. The empty optional asks for
  // products that every class can wear, which only item 10 is; ClassType_None matches no product
  // and gives an empty list.
  EXPECT_THAT(Indices(CraftBook::ForClass(daggers, std::nullopt)), ElementsAre(1)) << "every class";
  EXPECT_THAT(Indices(CraftBook::ForClass(daggers, TBL::ClassType_Fighter)), ElementsAre(3, 1));
  EXPECT_THAT(Indices(CraftBook::ForClass(daggers, TBL::ClassType_Gunner)), ElementsAre(1));
  EXPECT_TRUE(CraftBook::ForClass(daggers, TBL::ClassType_None).empty());
}

TEST_F(CraftBookTest, TheCraftableComeFirstAndEachMaterialLineTakesAStackOfItsOwn) {
  // Two stacks of item 20, with 4 and 2, face a recipe that asks for 2 of it on two separate
  // lines. The 60 of item 30 cover the fee of 50 once but not twice.
  items.Refresh({Share(ItemInfo{.ItemSeq = 1, .ItemIndex = 20, .ItemAmount = 4}),
                 Share(ItemInfo{.ItemSeq = 2, .ItemIndex = 20, .ItemAmount = 2}),
                 Share(ItemInfo{.ItemSeq = 3, .ItemIndex = 30, .ItemAmount = 60})});
  std::vector<CraftRecipe> daggers = CraftBook::Recipes(TBL::TabType_Weapon, TBL::TabType_Weapon_Dagger);
  // Writes the marks into the list itself, which is why the list is not const. The order stays 3,
  // 1, so daggers[1] is still recipe 1 further down.
  CraftBook::MarkCraftable(daggers);
  EXPECT_FALSE(daggers[0].IsCanCraft) << "no stack of item 21";
  EXPECT_TRUE(daggers[1].IsCanCraft);
  // Recipe 1 can be made and moves ahead of 3, against the order of the tab.
  EXPECT_THAT(Indices(CraftBook::InListingOrder(daggers)), ElementsAre(1, 3));

  const std::vector<CraftNeed> needs = CraftBook::Needs(*daggers[1].NormalProductionTable, 1);
  ASSERT_EQ(needs.size(), 3u) << "two materials and the fee";
  // Has to stop the test on a missing stack, because the next line reads through both pointers.
  ASSERT_TRUE(needs[0].Stack && needs[1].Stack);
  // The total of 6 would cover both lines from one count, but each line must claim a stack that no
  // earlier line has taken.
  EXPECT_NE(needs[0].Stack->ItemSeq, needs[1].Stack->ItemSeq);
  EXPECT_TRUE(CraftBook::Met(needs[0]) && CraftBook::Met(needs[1]));
  // The fee is listed with the materials, and this flag tells it apart from them.
  EXPECT_FALSE(needs[2].IsNeedItem);
  EXPECT_EQ(needs[2].ItemHaveCount, 60);
  EXPECT_TRUE(CraftBook::Met(needs[2]));

  // For two, the larger stack holds one line's four and the other line finds none of its own.
  const std::vector<CraftNeed> twice = CraftBook::Needs(*daggers[1].NormalProductionTable, 2);
  EXPECT_TRUE(CraftBook::Met(twice[0]));
  EXPECT_FALSE(CraftBook::Met(twice[1]));
  EXPECT_FALSE(CraftBook::Met(twice[2])) << "the fee of two is 100";
  // Item 31 is not in the bag, and that is answered with -1, not 0.
  EXPECT_EQ(CraftBook::FeeStack(31), -1);
}

}  // namespace
}  // namespace farland
