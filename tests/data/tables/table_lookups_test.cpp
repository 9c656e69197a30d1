/*
 * Pins down what TableManager's lookups answer for small tables written out in each test: which of
 * several fitting rows wins, in what order lists come, and whether a miss gives no row, a zero or
 * a substitute row. Tests load JSON text straight into the current TableSet, with no files
 * involved, and TableManager then reads from that same set. Rows are chosen so that a wrong rule
 * would pick a different one.
 */
#include <gmock/gmock.h>

#include "data/tables/groups/event_table.h"
#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/rank_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_set.h"
#include "engine/scene/engine.h"
#include "support/ordered_map.h"

namespace farland {
namespace {

using namespace TBL;
using testing::ElementsAre;
using testing::IsEmpty;

class TableLookupsTest : public testing::Test {
 protected:
  static void Load(std::string_view name, std::string_view json) { TableSet::Current().Load(name, json); }

  Engine _Engine;
};

TEST_F(TableLookupsTest, FindNothingBeforeTheTablesAreLoaded) {
  // An absent row throws when it is dereferenced, so the star is what this line tests.
  EXPECT_THROW(*TableManager::GetExp(1), AbsentError);
  EXPECT_EQ(TableManager::GetItemType(1), ItemType_Max);
  EXPECT_EQ(TableManager::GetLV(5), 0);
  EXPECT_EQ(TableManager::GetSystemBoostLevelIndex(5), 0);
  EXPECT_FALSE(TableManager::GetGrowthbyStr(0));
  EXPECT_FALSE(TableManager::GetDefaultEmoticon(EmoticonType_Pvp));
  // An unknown item is never at its maximum, however high the level asked about.
  EXPECT_FALSE(TableManager::IsEnchantMax(1, 99));
}

TEST_F(TableLookupsTest, ListTheSourcesOfAnItem) {
  // Item 7 is in group 1 twice, which counts once. Unit 10 is still listed twice, once for its
  // drop group and once for its booster group. Unit 12 has no group, and the row with index 0 must
  // not match it.
  Load("FLM_Gacha", R"({"Gacha": [{"Index": 1, "ItemIndex": 7}, {"Index": 1, "ItemIndex": 7},
      {"Index": 2, "ItemIndex": 7}, {"Index": 0, "ItemIndex": 7}]})");
  Load("FLM_Unit", R"({"UnitData": [{"Index": 10, "DropGroup": 1, "BoosterDropGroup": 2, "IsViewDropInfo": true},
      {"Index": 11, "DropGroup": 1}, {"Index": 12, "IsViewDropInfo": true}]})");
  // Item 21 opens the same group but lacks IsViewDropInfo, so it stays out of the list, as unit 11
  // does above.
  Load("FLM_Item",
       R"({"Item": [{"Index": 20, "GachaIndex": 1, "IsViewDropInfo": true}, {"Index": 21, "GachaIndex": 1}]})");
  // Both shops sell item 7, but the ShopType_Test one is not shown, which leaves unit 31 as the
  // only seller.
  Load("FLM_Shop", R"({"Shop": [{"Index": 1, "ShopType": "ShopType_Test", "BuyItemId": 7},
      {"Index": 2, "ShopType": "ShopType_Use", "BuyItemId": 7}]})");
  Load("FLM_System", R"({"ShopSetting": [{"UnitIndex": 30, "BaseShopType": "ShopType_Test"},
      {"UnitIndex": 31, "BaseShopType": "ShopType_Use"}]})");
  Load("FLM_Production", R"({"NormalProduction": [{"Index": 40, "NeedItemInfo1": ["7:0:1"],
      "NeedItemInfo2": ["x", "7:0:1"], "NeedItemInfo3": ["77:0:1"], "NeedItemInfo8": ["7:0:2"]}]})");

  EXPECT_THAT(TableManager::GetItemDropUnitList(7), ElementsAre(10, 10));
  EXPECT_THAT(TableManager::GetItemUseList(7), ElementsAre(20));
  EXPECT_THAT(TableManager::GetItemShopList(7), ElementsAre(31));
  // The list is not made unique: recipe 40 comes up twice because more than one of its material
  // lists names item 7.
  EXPECT_THAT(TableManager::GetItemCraftList(7), ElementsAre(40, 40));
  EXPECT_THAT(TableManager::GetItemDropUnitList(-1), IsEmpty());
}

TEST_F(TableLookupsTest, EnchantingEndsAtTheCapOrAtTheLastRow) {
  Load("FLM_Item", R"({"Item": [{"Index": 1, "MaxEnchant": 1, "MainEnchantIndex": 100},
      {"Index": 2, "MaxEnchant": 9, "MainEnchantIndex": 100}]})");
  // The row for a level is MainEnchantIndex + level. Item 2 may go to 9 by its cap, but from level
  // 2 it would need row 103, which does not exist, so 2 is its maximum. Item 1 stops at its cap of
  // 1 although row 102 exists.
  Load("FLM_Enchant", R"({"Enchant": [{"Index": 101}, {"Index": 102}]})");
  EXPECT_TRUE(TableManager::IsEnchantMax(1, 1));
  EXPECT_FALSE(TableManager::IsEnchantMax(2, 1));
  EXPECT_TRUE(TableManager::IsEnchantMax(2, 2));
}

TEST_F(TableLookupsTest, SortingTheShopKeepsItsRowsAndItsIndex) {
  Load("FLM_Shop", R"({"Shop": [{"Index": 1, "SlotOrder": 2}, {"Index": 2, "SlotOrder": 1}]})");
  const auto first = TableManager::GetShop(1);
  TableManager::SortShopBySlotOrder();
  // At goes by position and GetShop by Index. The row with SlotOrder 2 moves to the second place,
  // yet it is the same object and is still found under Index 1.
  EXPECT_EQ(FLM_Shop::RootObject::root().Shop.At(1), first);
  EXPECT_EQ(TableManager::GetShop(1), first);
}

TEST_F(TableLookupsTest, ValuesBeyondATableFallBackAsEachTableNeeds) {
  Load("FLM_Exp", R"({"Exp": [{"Index": 1, "NextExp": 100}, {"Index": 2, "NextExp": 300}],
      "GrowthbyStr": [{"Level": 0}, {"Level": 1}]})");
  Load("FLM_System", R"({"Boost": [{"Index": 1, "BoostMax": 99}, {"Index": 2, "BoostMax": 299}],
      "Zone": [{"ZoneType": "ZoneType_Normal"}]})");
  Load("FLM_Guild", R"({"GuildAttendance": [{"GuildJoin": 5}, {"GuildJoin": 10}]})");

  EXPECT_EQ(TableManager::GetLV(99), 1);
  // NextExp is the total at which a level ends, so 99 is still level 1 and 100 is level 2. From
  // 300 on there is no further row, and the last level holds.
  EXPECT_EQ(TableManager::GetLV(100), 2);
  EXPECT_EQ(TableManager::GetLV(300), 2);
  // A strength beyond the table takes its last row.
  EXPECT_EQ(TableManager::GetGrowthbyStr(5000)->Level, 1);
  EXPECT_EQ(TableManager::GetSystemBoostLevelIndex(299), 2);
  // BoostMax is the last value within its row, so 299 gives 2. Past the end the answer goes back
  // to the first row and does not stay at the last, unlike GetLV.
  EXPECT_EQ(TableManager::GetSystemBoostLevelIndex(300), 1);
  // There is no battle zone in the table, so the normal one stands in for it.
  EXPECT_EQ(TableManager::GetZone(ZoneType_Battle)->ZoneType, ZoneType_Normal);
  // The next milestone counts: 6 is past 5 and gets the row for 10, while 11 is past them all and
  // gets none.
  EXPECT_EQ(TableManager::GetGuildAttendance(6)->GuildJoin, 10);
  EXPECT_FALSE(TableManager::GetGuildAttendance(11));
}

TEST_F(TableLookupsTest, AnimationKeysAreComposedFromDigits) {
  // A key is the resource index * 100 plus the weapon's number, so resource 7 has 700 without a
  // weapon and 719 with a gun. Row 4 is there to catch an overflow: 42949673 * 100 is 4 more than
  // 2^32.
  Load("FLM_Resource", R"({"Ani": [{"Index": 700}, {"Index": 719}, {"Index": 60500}, {"Index": 4}]})");
  EXPECT_EQ(TableManager::GetResourceAni(7, ItemType_None)->Index, 700);
  EXPECT_EQ(TableManager::GetResourceAni(7, ItemType_Weapon_Gun)->Index, 719);
  EXPECT_EQ(TableManager::GetResourcePetAni(5)->Index, 60500);
  EXPECT_FALSE(TableManager::GetResourceAni(42949673, ItemType_None));  // Would wrap to 4.
}

TEST_F(TableLookupsTest, ChildAbilitiesAreNumberedWithinTheirRoot) {
  Load("FLM_ApplyAbility",
       R"({"Ability": [{"Index": 100, "RootAbilityIndex": 100}, {"Index": 101, "RootAbilityIndex": 100},
      {"Index": 200, "RootAbilityIndex": 200}, {"Index": 102, "RootAbilityIndex": 100}]})");
  EXPECT_THAT(TableManager::GetChildBuffList(100), ElementsAre(101, 102));
  // Children count from 1 in file order, and the row of root 200 between them takes no number. The
  // root itself is 0, and asking for a child beyond the last also gives 0.
  EXPECT_EQ(TableManager::GetChildAbilityOrderNumber(100, 102), 2);
  EXPECT_EQ(TableManager::GetChildAbilityOrderNumber(100, 100), 0);
  EXPECT_EQ(TableManager::GetApplyAbilityIndexByChildOrderNumber(100, 2), 102);
  EXPECT_EQ(TableManager::GetApplyAbilityIndexByChildOrderNumber(100, 3), 0);
}

TEST_F(TableLookupsTest, ARecipeNeedsEachMaterialAsOftenAsItListsIt) {
  Load("FLM_Poly", R"({"PolyCombine": [{"Index": 1, "Grade": 2, "PolyIndexList": [5, 5, 7]},
      {"Index": 2, "Grade": 2, "PolyIndexList": [5, 7]}, {"Index": 3, "Grade": 3, "PolyIndexList": [9]}]})");
  const auto recipe = [](std::vector<uint32_t> selection) {
    return TableManager::GetPolyCombineByPolyList(2, selection);
  };
  // The order of the selection does not matter. Recipe 2 would fit as well, but recipe 1 comes
  // first in the file.
  EXPECT_EQ(recipe({5, 7, 5})->Index, 1);
  // With a single 5 recipe 1 falls short, and recipe 2 accepts the selection despite the spare 9.
  EXPECT_EQ(recipe({7, 5, 9})->Index, 2);
  // Recipe 3 needs just a 9, but it has grade 3 and the search is for grade 2.
  EXPECT_FALSE(recipe({5, 9, 9}));
  EXPECT_FALSE(TableManager::GetPolyCombineRandom(2));
}

// Bounds are inclusive, and of overlapping rows the earlier wins, a row for all classes included.
TEST_F(TableLookupsTest, BandsAndClassRowsGiveTheFirstRowThatHolds) {
  Load("FLM_System", R"({"Tend": [{"Index": 1, "MinTend": -100, "MaxTend": -1},
      {"Index": 2, "MinTend": -1, "MaxTend": 100}, {"Index": 3, "MinTend": 0, "MaxTend": 200}]})");
  Load("FLM_Rank", R"({"RankReward": [{"Index": 1, "RankConditionType": 1, "RankMin": 1, "RankMax": 1},
      {"Index": 2, "RankConditionType": 1, "RankMin": 1, "RankMax": 10}]})");
  Load("FLM_Stage", R"({"RecommendStage": [{"StageIndex": 5, "ClassType": "ClassType_All", "DmgTotal": 1},
      {"StageIndex": 5, "ClassType": "ClassType_Fighter", "DmgTotal": 2},
      {"StageIndex": 6, "ClassType": "ClassType_Dancer", "DmgTotal": 3},
      {"StageIndex": 6, "ClassType": "ClassType_All", "DmgTotal": 4}]})");

  const auto tend = [](int32_t value) {
    const auto band = TableManager::GetSystemTend(value);
    // No row has index 0, so 0 can stand for no band in the comparisons below. The reward lambda
    // does the same.
    return band ? static_cast<int>(band->Index) : 0;
  };
  EXPECT_EQ(tend(-100), 1);
  EXPECT_EQ(tend(-1), 1);
  EXPECT_EQ(tend(0), 2);
  EXPECT_EQ(tend(100), 2);
  EXPECT_EQ(tend(200), 3);
  EXPECT_EQ(tend(201), 0);

  const auto reward = [](int32_t rank) {
    const auto row = TableManager::GetRankReward(RankCondtionType(1), rank);
    return row ? static_cast<int>(row->Index) : 0;
  };
  EXPECT_EQ(reward(1), 1);
  EXPECT_EQ(reward(10), 2);
  EXPECT_EQ(reward(11), 0);
  EXPECT_EQ(reward(-1), 0);

  // The row for all classes comes first for stage 5 and hides the fighter's own. For stage 6 the
  // dancer's row comes first, and a fighter passes over it to the row for all.
  EXPECT_EQ(TableManager::GetRecommendStage(5, ClassType_Fighter)->DmgTotal, 1);
  EXPECT_EQ(TableManager::GetRecommendStage(6, ClassType_Dancer)->DmgTotal, 3);
  EXPECT_EQ(TableManager::GetRecommendStage(6, ClassType_Fighter)->DmgTotal, 4);
  EXPECT_FALSE(TableManager::GetRecommendStage(7, ClassType_Fighter));
}

TEST_F(TableLookupsTest, SearchesKeepFileOrder) {
  Load("FLM_Quest", R"({"Mission": [{"Index": 1, "QuestType": 8, "MinUserLv": 40, "MaxUserLv": 60},
      {"Index": 2, "QuestType": 8, "MaxUserLv": 40, "QuestGroupId": 1}]})");
  // Level 40 is the lowest of mission 1 and the highest of mission 2, so both fit and the first is
  // taken.
  EXPECT_EQ(TableManager::GetMission(QuestType_Mission_Day, 40)->Index, 1);
  EXPECT_FALSE(TableManager::GetMission(QuestType_Mission_Day, -1));
  // With a single argument the search is by QuestGroupId and not by Index, hence mission 2.
  EXPECT_EQ(TableManager::GetMission(1)->Index, 2);

  Load("FLM_Event", R"({"EventControl": [{"Index": 1, "EventQuest": 4}], "EventQuest": [
      {"Index": 1, "EventQuestGroup": 4, "QuestIndex": 9}, {"Index": 2, "EventQuestGroup": 4, "QuestIndex": 9}]})");
  EXPECT_EQ(TableManager::GetEventQuest(TableManager::GetEventControl(1)).size(), 2);
  // Both rows have QuestIndex 9, and the map keeps the first of them.
  EXPECT_EQ(TableManager::GetEventQuestDic(TableManager::GetEventControl(1)).at(9)->Index, 1);

  Load("FLM_DungeonSection", R"({"Colosseum": [{"Index": 1, "RewardItemId": 9}, {"Index": 2, "RewardItemId": 7},
      {"Index": 3, "RewardItemId": 9}, {"Index": 4, "RewardItemId": 3, "StageIndex": 1}]})");
  // Rewards are listed once each in order of first appearance. Row 4 belongs to stage 1, while the
  // others have no StageIndex and so count as stage 0.
  EXPECT_THAT(TableManager::GetColosseumRewardList(0), ElementsAre(9, 7));
}

}  // namespace
}  // namespace farland
