/*
 * Checks how the bag's load and free slots follow its contents, and how both decide what may still
 * be picked up or received. The tests drive one ItemManager with Refresh, Create and Delete over a
 * four-row item table, while the weight capacity comes from the character's total ability. They
 * call CalculateWeight after changing the capacity and SetSlotExpansion after changing the slots,
 * before asking again.
 */
#include <string>
#include <vector>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

constexpr int32_t kZen = 1, kPotion = 2, kSword = 3, kBoost = 4, kUnknown = 99;

class ItemRoomTest : public StoreTest {
 protected:
  // The three stores below have member initializers, so they are made before this body runs: the
  // tables load after the ItemManager exists, and SetCapacity can already use it.
  ItemRoomTest() {
    Table("FLM_Vars", R"({"Inventory_DefaultSlotsCnt": 2, "ImmediatelyBoost_ItemIndex": 4, "ExpBoost_MaxCnt": 5})");
    Table("FLM_Item", R"({"Item": [
        {"Index": 1, "ItemType": "ItemType_Zen", "Weight": 1},
        {"Index": 2, "IsViewInventory": true, "ItemUseType": "ItemUseType_Use", "Weight": 7},
        {"Index": 3, "IsViewInventory": true, "ItemUseType": "ItemUseType_Equip", "Weight": 30},
        {"Index": 4, "IsViewInventory": true, "ItemUseType": "ItemUseType_Booster"}]})");
    SetCapacity(100);
  }

  void SetCapacity(int32_t weight) {
    character.TotalAbility.SetAblilityTy(TBL::AbilityType_Weight, weight);
    items.CalculateWeight();
  }

  UserInfo& user = Make<UserInfo>();
  CharacterInfo& character = Make<CharacterInfo>();
  ItemManager& items = Make<ItemManager>();
};

TEST_F(ItemRoomTest, TheLoadIsFollowedFromTheFirstListAndTheBagsObserversSeeItAlready) {
  items.Create(10, kPotion, 10, 0, 0);
  EXPECT_EQ(items.WeightRatio().Get(), 0) << "nothing weighs before the full list";

  items.Refresh({Share(ItemInfo{.ItemSeq = 10, .ItemIndex = kPotion, .ItemAmount = 10}),
                 Share(ItemInfo{.ItemSeq = 11, .ItemIndex = kZen, .ItemAmount = 5000})});
  EXPECT_EQ(items.GetItemWeight(), 70) << "a currency takes no slot and weighs nothing";
  EXPECT_EQ(items.WeightPercent(), 69) << "truncated from just below 0.7";

  std::vector<int> seen;
  items.ItemInfoDictionary().Added.Subscribe(&engine, [&] { seen.push_back(items.WeightPercent()); });
  items.ItemInfoDictionary().Removed.Subscribe(&engine, [&] { seen.push_back(items.WeightPercent()); });
  // The sword takes the load from 70 to 100, and dropping the ten potions leaves 30. The observers
  // read the percentage inside the callback, so the load must be up to date before the dictionary
  // announces a change.
  items.Create(12, kSword, 1, 0, 0);
  items.Delete(10);
  EXPECT_EQ(seen, (std::vector<int>{100, 30}));

  SetCapacity(60);
  EXPECT_EQ(items.WeightPercent(), 50);
  EXPECT_FLOAT_EQ(items.PreCalculateWeight(30), 1);
  SetCapacity(0);
  EXPECT_EQ(items.WeightRatio().Get(), 0) << "without a capacity there is no share";
}

TEST_F(ItemRoomTest, RoomDecidesPickUpsAndRewards) {
  items.Refresh({Share(ItemInfo{.ItemSeq = 10, .ItemIndex = kPotion, .ItemAmount = 1}),
                 Share(ItemInfo{.ItemSeq = 11, .ItemIndex = kZen, .ItemAmount = 5})});
  user.ExpansionSlotCount = 0;
  items.SetSlotExpansion(0);
  // Two default slots less the one potion stack; the currency takes none.
  EXPECT_EQ(items.FreeSlots(), 1);
  EXPECT_TRUE(items.IsEnablePickItem(kSword));

  items.Create(12, kSword, 1, 0, 0);
  EXPECT_EQ(items.FreeSlots(), 0);
  EXPECT_TRUE(items.IsEnablePickItem(kPotion)) << "it stacks";
  EXPECT_FALSE(items.IsEnablePickItem(kSword)) << "equipment never stacks";
  EXPECT_FALSE(items.IsEnablePickItem(kUnknown));

  // One more slot makes three with two taken, so the rewards below have room for just one new
  // piece.
  items.SetSlotExpansion(1);
  struct Case {
    const char* name;
    std::vector<ReceiveItemInfo> rewards;
    bool fits;
  };
  const Case cases[] = {
      {"a held stack, a currency, the boost and one new piece",
       {{0, kPotion, 0, 1}, {0, kZen, 0, 9}, {0, kBoost, 0, 1}, {0, kSword, 0, 1}},
       true},
      {"two new pieces", {{0, kSword, 0, 1}, {0, kSword, 0, 1}}, false},
      {"a piece and an item without a row", {{0, kSword, 0, 1}, {0, kUnknown, 0, 1}}, false},
  };
  for (const Case& test : cases) EXPECT_EQ(items.IsCanGetRewards_SlotCount(test.rewards), test.fits) << test.name;

  const int64_t remain = static_cast<int64_t>(items.GetRemainWeight());
  EXPECT_EQ(remain, 100 - 7 - 30);
  // 63 of weight remain and a potion weighs 7, so nine fill the capacity exactly and still fit,
  // while a tenth does not.
  std::vector<ReceiveItemInfo> load{{0, kPotion, 0, remain / 7}};
  EXPECT_TRUE(items.IsCanGetRewards_Weight(load));
  ++load[0].ItemCount;
  EXPECT_FALSE(items.IsCanGetRewards_Weight(load));

  struct Stack {
    const char* name;
    int32_t itemIndex;
    int64_t count;
    bool fits;
  };
  // 71582789 swords of 30 weigh 2147483670, just over the 32-bit maximum of 2147483647, so the
  // weight has to be computed in a wider type.
  const Stack stacks[] = {
      {"a stack that fills the load to the capacity", kPotion, remain / 7, true},
      {"one piece more", kPotion, remain / 7 + 1, false},
      {"a count whose weight wraps to below 0 in 32 bits", kSword, 71582789, false},
      {"an item without a row", kUnknown, 1, false},
  };
  for (const Stack& test : stacks) EXPECT_EQ(items.FitsWeight(test.itemIndex, test.count), test.fits) << test.name;

  // 3 held and 2 more reach the table's maximum of 5, which is allowed; 3 more would make 6.
  character.CharInfo.Boost.Set(3);
  EXPECT_TRUE(items.IsCanGetRewards_Booster(std::vector<ReceiveItemInfo>{{0, kBoost, 0, 2}}));
  EXPECT_FALSE(items.IsCanGetRewards_Booster(std::vector<ReceiveItemInfo>{{0, kBoost, 0, 3}}));
}

}  // namespace
}  // namespace farland
