/*
 * Checks the shop's rules by feeding ShopManager small tables and hand-made records, then
 * asserting on what its queries, commands and notices give back. Table supplies the rows as JSON,
 * Make hands out the managers by reference, and the managers a fixture makes work on the same bag,
 * warehouse and abilities. CartRulesTest fixes one set of weights, prices and limits, which
 * CartLinesTest inherits to drive the cart's commands line by line, so a changed number there
 * shifts the expected values of both. PickRulesTest has its own items for the questions of what
 * may be sold or stored. Rows have to be loaded before the call that reads them, and a purchase
 * count before the allowance that depends on it.
 */
#include "ui/features/shop/state/shop_manager.h"

#include <gmock/gmock.h>

#include "data/state/character_info.h"
#include "data/state/storage_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "rules/server_clock.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

using ShopManagerTest = StoreTest;

// Three counts of 5 differ in one respect each: products 1 and 3 carry 77 in the third field where
// product 2 carries 0, and product 3 has a weekly period. A daily reset passes over the weekly
// count, and touches the one with 0 only when its second argument is true.
TEST_F(ShopManagerTest, AResetSparesOtherPeriodsAndSharedLimits) {
  auto& shop = Make<ShopManager>();
  shop.AddLimitInfo(Share(ShopLimitInfo{1, 5, 77, TBL::ResetTimeType_Day}));
  shop.AddLimitInfo(Share(ShopLimitInfo{2, 5, 0, TBL::ResetTimeType_Day}));
  shop.AddLimitInfo(Share(ShopLimitInfo{3, 5, 77, TBL::ResetTimeType_Week}));
  std::vector<int32_t> zeroed;
  // Subscribed after the three counts are in, so the list holds just what the resets tell.
  shop.ShopLimitSubject().Subscribe(&engine, [&](const auto& limit) { zeroed.push_back(limit->ShopIndex); });

  shop.ResetLimit(TBL::ResetTimeType_Day, false);
  EXPECT_EQ(shop.GetLimitItem(2)->buyAmount, 5);
  shop.ResetLimit(TBL::ResetTimeType_Day, true);
  EXPECT_EQ(shop.GetLimitItem(2)->buyAmount, 0);
  // Product 1 is told at both resets, although the first had already brought it to zero; product 2
  // joins at the second, and the weekly product 3 is missing from both.
  EXPECT_EQ(zeroed, (std::vector{1, 1, 2}));
}

// The last argument tells a change to be saved from a value merely taken in. The first call sets 5
// without marking it, the second marks nothing because 5 is already there, and only the step from
// 5 to 6 raises the save count to 1.
TEST_F(ShopManagerTest, OnlyAChangedAutoSellCountIsSent) {
  auto& shop = Make<ShopManager>();
  shop.AddAutoSellInfo(7, 5, false);
  shop.AddAutoSellInfo(7, 5, true);
  EXPECT_EQ(shop.GetAutoSellSaveCount(), 0);
  shop.AddAutoSellInfo(7, 6, true);
  EXPECT_EQ(shop.GetAutoSellSaveCount(), 1);
}

// A product locked behind another waits until that one is bought; a limited product counts what the period has
// bought, once the store has a count of it.
TEST_F(ShopManagerTest, AProductsLocksAreWhatTheStoreKnows) {
  Table("FLM_Shop", R"({"Shop": [{"Index": 1}, {"Index": 2, "HideOnBuyIndex": 1},
                                 {"Index": 3, "IsMaxLimited": true, "MaxBuyCnt": 5}, {"Index": 4}]})");
  auto& shop = Make<ShopManager>();
  const auto product = [](int index) { return *TableManager::GetShop(index); };
  // The answer has three states: no value for a product without a prerequisite, true while the
  // prerequisite is missing and false once it is there. A caller that tests only whether a value
  // exists would mix up the last two.
  EXPECT_EQ(shop.AwaitsPrerequisite(product(1)), std::nullopt);
  EXPECT_EQ(shop.AwaitsPrerequisite(product(2)), true);
  // The record names product 1, the prerequisite, and not product 2, the product it unlocks.
  shop.AddHideInfo(Share(ShopHideInfo{.ShopIndex = 1}));
  EXPECT_EQ(shop.AwaitsPrerequisite(product(2)), false);

  EXPECT_EQ(shop.BoughtInPeriod(product(3)), std::nullopt) << "nothing counted yet";
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = 3, .buyAmount = 2}));
  // Product 4 gets a count as well, so that the empty answer for it below comes from its row,
  // which has no IsMaxLimited, and not from a missing count.
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = 4, .buyAmount = 2}));
  EXPECT_EQ(shop.BoughtInPeriod(product(3)), 2);
  EXPECT_EQ(shop.BoughtInPeriod(product(4)), std::nullopt) << "an unlimited product has no limit to count";
}

// The buy-back tab lists the newest sales first, however they came.
TEST_F(ShopManagerTest, TheNewestSalesComeFirstWhateverTheirArrival) {
  auto& shop = Make<ShopManager>();
  // The order of arrival differs from both the rising and the falling order, so a list that merely
  // kept or reversed it would fail.
  for (const int64_t seq : {5, 9, 1, 7}) shop.AddRebuyInfo(Share(ShopRebuyInfo{.ShopSeq = seq, .ItemCount = 1}));
  const auto seqs = [&](size_t most) {
    std::vector<int64_t> shown;
    for (const auto& record : shop.NewestRebuys(most)) shown.push_back(record->ShopSeq);
    return shown;
  };
  EXPECT_EQ(seqs(3), (std::vector<int64_t>{9, 7, 5}));
  // Asking for more than there are gives the four that exist, without padding.
  EXPECT_EQ(seqs(10), (std::vector<int64_t>{9, 7, 5, 1}));
}

// The server keeps the newest sales and tells nobody of those it lets go: a long stay at the merchant's leaves the
// list at its length, with its newest records, and a row that showed one that went is told.
TEST_F(ShopManagerTest, TheBuyBackListKeepsItsLengthWithTheNewestSales) {
  Table("FLM_Vars", R"({"SellItem_MaxListCnt": 3})");
  auto& shop = Make<ShopManager>();
  std::vector<int64_t> gone;
  shop.ShopRebuyDictionary().Removed.Subscribe(&engine, [&](int64_t seq, const auto&) { gone.push_back(seq); });
  // With room for three, 5, 1 and 7 fill the list. The arrival of 2 pushes out 1, the lowest
  // number, and 9 then pushes out 2, which leaves 5, 7 and 9. The age of a sale is read from
  // ShopSeq: by arrival, 5 would have been the first to go.
  for (const int64_t seq : {5, 1, 7, 2, 9}) shop.AddRebuyInfo(Share(ShopRebuyInfo{.ShopSeq = seq, .ItemCount = 1}));
  EXPECT_THAT(shop.ShopRebuyDictionary().Keys(), testing::UnorderedElementsAre(5, 7, 9));

  EXPECT_THAT(gone, testing::ElementsAre(1, 2));

  // Number 7 is already listed, so its record changes under the same key and nothing has to leave.
  shop.AddRebuyInfo(Share(ShopRebuyInfo{.ShopSeq = 7, .ItemCount = 4}));
  EXPECT_EQ(shop.ShopRebuyDictionary().Count(), 3) << "an update is no sale";
  for (int64_t seq = 10; seq < 1000; ++seq) shop.AddRebuyInfo(Share(ShopRebuyInfo{.ShopSeq = seq}));
  EXPECT_THAT(shop.ShopRebuyDictionary().Keys(), testing::UnorderedElementsAre(997, 998, 999));
}

// The cart's bounds: 200 may be carried, the bag holds 70 (ten potions of 7). Product 1 sells potions without a
// limit, product 2 sells them with a limit of 5 a period, product 3 a sword, product 4 a feather that weighs nothing,
// product 5 a currency and product 6 the sword with a limit of 2.
class CartRulesTest : public StoreTest {
 protected:
  // The members below are initialized before this body runs, so the managers exist by the time the
  // tables and the bag are filled.
  CartRulesTest() {
    // The warehouse starts with three slots, and taking a stack out of it costs 50.
    Table("FLM_Vars", R"({"Storage_DefaultSlotsCnt": 3, "Storage_FindCostItemCnt": 50})");
    Table("FLM_Item", R"({"Item": [
        {"Index": 1, "ItemType": "ItemType_Zen", "ItemUseType": "ItemUseType_Goods", "Weight": 1},
        {"Index": 2, "IsViewInventory": true, "ItemUseType": "ItemUseType_Use", "Weight": 7, "SellGoldCost": 4,
         "IsStorage": true},
        {"Index": 3, "IsViewInventory": true, "ItemUseType": "ItemUseType_Equip", "Weight": 30, "IsStorage": true},
        {"Index": 4, "IsViewInventory": true, "ItemUseType": "ItemUseType_Etc"},
        {"Index": 6, "IsViewInventory": true, "ItemUseType": "ItemUseType_Etc", "Weight": 1}]})");
    // Only product 1 has a cost. Products 1 and 2 sell the same potion, as 3 and 6 sell the same
    // sword, with one of each pair limited: this lets the tests tell a rule about the product from
    // a rule about its item.
    Table(
        "FLM_Shop",
        R"({"Shop": [{"Index": 1, "BuyItemId": 2, "Cost": 3, "CostItemId": 1}, {"Index": 2, "BuyItemId": 2, "IsMaxLimited": true,
                                   "MaxBuyCnt": 5}, {"Index": 3, "BuyItemId": 3}, {"Index": 4, "BuyItemId": 4},
                                   {"Index": 5, "BuyItemId": 1}, {"Index": 6, "BuyItemId": 3, "IsMaxLimited": true,
                                   "MaxBuyCnt": 2}]})");
    character.TotalAbility.SetAblilityTy(TBL::AbilityType_Weight, 200);
    // Ten potions of weight 7 make the 70 that the bag carries, and the expected rooms and fills
    // count from there.
    items.Refresh({Share(ItemInfo{.ItemSeq = 10, .ItemIndex = 2, .ItemAmount = 10})});
  }

  UserInfo& user = Make<UserInfo>();
  CharacterInfo& character = Make<CharacterInfo>();
  ItemManager& items = Make<ItemManager>();
  StorageManager& warehouse = Make<StorageManager>();
  ShopManager& shop = Make<ShopManager>();
};

// The argument is the cart's weight with its sign: 200 - 70 - 21 leaves 109, while a sale counts
// as negative, so 200 - 70 + 70 gives the whole capacity back.
TEST_F(CartRulesTest, TheRoomIsTheCapacityLessTheBagAndTheCart) {
  EXPECT_EQ(shop.CarryCapacity(), 200);
  EXPECT_EQ(shop.CarryRoom(0), 130);
  EXPECT_EQ(shop.CarryRoom(21), 109) << "three potions to buy";
  EXPECT_EQ(shop.CarryRoom(-70), 200) << "the whole stack to sell";
}

// The allowance is the limit less what was bought less what the cart holds: 5 - 0 - 2 is 3, and 5
// - 4 - 3 is -2. It is not cut off at zero, so callers must expect a negative number. A product
// without a limit gives INT64_MAX, to which nothing may be added without overflow.
TEST_F(CartRulesTest, ALimitedProductAllowsWhatThePeriodHasNotBought) {
  const auto product = [](int index) { return *TableManager::GetShop(index); };
  EXPECT_EQ(shop.Allowance(1, 40), INT64_MAX) << "no limit";
  EXPECT_EQ(shop.Allowance(2, 2), 3) << "nothing counted yet";
  EXPECT_FALSE(shop.SoldOut(product(2)));
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = 2, .buyAmount = 4}));
  EXPECT_EQ(shop.Allowance(2, 0), 1);
  EXPECT_EQ(shop.Allowance(2, 3), -2) << "a cart beyond the rest of the limit";
  EXPECT_FALSE(shop.SoldOut(product(2)));
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = 2, .buyAmount = 5}));
  EXPECT_TRUE(shop.SoldOut(product(2)));
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = 1, .buyAmount = 5}));
  EXPECT_FALSE(shop.SoldOut(product(1))) << "a count of an unlimited product";
}

// Each currency must cover the sum of its costs, tested in the order the costs first name them.
TEST_F(CartRulesTest, APurchaseNamesTheFirstCurrencyThatTheBagDoesNotCover) {
  // Costs of one currency are summed before they are compared, and an exact match is enough: ten
  // of ten is covered, 6 + 5 is not. In the last case both currencies fall short, and the gem is
  // named because its cost comes first.
  constexpr int32_t kZen = 1, kPotion = 2, kGem = 8;
  EXPECT_EQ(shop.UncoveredCurrency(std::vector<ShopManager::Cost>{{kPotion, 10}}), std::nullopt);
  EXPECT_EQ(shop.UncoveredCurrency(std::vector<ShopManager::Cost>{{kPotion, 6}, {kPotion, 5}}), kPotion)
      << "eleven of ten";
  EXPECT_EQ(shop.UncoveredCurrency(std::vector<ShopManager::Cost>{{kPotion, 4}, {kZen, 1}, {kPotion, 7}}), kPotion)
      << "named first, though it runs short last";
  EXPECT_EQ(shop.UncoveredCurrency(std::vector<ShopManager::Cost>{{kGem, 1}, {kPotion, 11}}), kGem)
      << "none held at all";
}

// The half of 200 is 100, 30 above the bag.
TEST_F(CartRulesTest, AFillStopsAtThePenaltyLevelWithinTheLimit) {
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = 2, .buyAmount = 1}));
  // The units are the room below the level divided by the weight of one, rounded down, then cut to
  // the allowance. At 80 percent the level is 160, so 90 / 7 gives 12; with 14 in the cart at 50
  // percent, 16 / 7 gives 2. For product 2 the limit decides: 5 - 1 bought - 1 in the cart is 3. A
  // level below the bag, as 60 is below 70, gives 0 and no negative number, and the weightless
  // feather gives 0 too, where a plain division would divide by zero.
  const struct {
    int32_t percent, cartWeight, shopIndex, itemIndex;
    int64_t inCart, units;
    const char* what;
  } cases[] = {
      {50, 0, 1, 2, 0, 4, "four potions of 7 reach 98"},
      {50, 14, 1, 2, 2, 2, "two in the cart already"},
      {80, 0, 1, 2, 0, 12, "the higher level"},
      {80, 0, 2, 2, 1, 3, "the limit leaves three"},
      {30, 0, 1, 2, 0, 0, "the bag is above the level already"},
      {50, 0, 3, 3, 0, 0, "equipment is bought one by one"},
      {50, 0, 4, 4, 0, 0, "a feather has no such bound"},
      {50, 0, 5, 1, 0, 0, "nor a currency"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shop.UnitsUpToWeight(c.percent, c.cartWeight, c.shopIndex, c.itemIndex, c.inCart), c.units) << c.what;
}

// Three slots, a potion and a sword stored: one is free.
TEST_F(CartRulesTest, AStackOfAStoredItemNeedsNoSlotOfItsOwn) {
  // The slots are the three of the table plus the expansion, so 0 leaves three here and 2 makes
  // five further down.
  shop.SetStorageExpansion(0);
  warehouse.Create(100, 2, 5, 0, 0);
  warehouse.Create(101, 3, 1, 0, 0);
  constexpr int32_t kPotion = 2, kSword = 3, kHerb = 6;
  const auto fits = [&](std::initializer_list<int32_t> indexes) {
    std::vector<ReceiveItemInfo> stacks;
    for (const int32_t index : indexes) stacks.push_back({.ItemIndex = index, .ItemCount = 1});
    return shop.IsCanSaveItemCount(stacks);
  };
  // Both potions join the stored stack, which leaves the one free slot to the herb.
  EXPECT_TRUE(fits({kPotion, kPotion, kHerb}));
  EXPECT_TRUE(fits({kSword}));
  EXPECT_FALSE(fits({kSword, kSword})) << "equipment never joins a stored piece";
  EXPECT_FALSE(fits({kHerb, kSword}));
  // Five slots less the two in use leave three: a herb and two swords fill them, and a third sword
  // is one too many.
  shop.SetStorageExpansion(2);
  EXPECT_EQ(shop.StorageMaxSlot().Get(), 5);
  EXPECT_TRUE(fits({kHerb, kSword, kSword}));
  EXPECT_FALSE(fits({kHerb, kSword, kSword, kSword}));
}

// The cart's lines as the shop's commands leave them: amounts in order, and the selected line.
class CartLinesTest : public CartRulesTest {
 protected:
  // The first four are product indexes, while kPotion is an item index. It has the same value as
  // kLimitedPotions, so mixing the two up would compile and even find a row.
  static constexpr int32_t kPotions = 1, kLimitedPotions = 2, kSwords = 3, kLimitedSwords = 6, kPotion = 2;

  const TBL::FLM_Shop::Shop& Product(int32_t index) { return *TableManager::GetShop(index); }
  std::vector<int64_t> Amounts() const {
    std::vector<int64_t> amounts;
    for (const CartLine& line : shop.CartLines().Get()) amounts.push_back(line.ItemCount);
    return amounts;
  }
  int Selected() const { return shop.SelectSlot().Get(); }
};

TEST_F(CartLinesTest, ProductsMergeByProductButEveryPieceOfEquipmentTakesALine) {
  shop.SetCartMode(TBL::ShopType_Use);
  EXPECT_EQ(shop.AddCartItem(Product(kPotions), 1), CartRefusal::None);
  EXPECT_EQ(shop.AddCartItem(Product(kLimitedPotions), 1), CartRefusal::None);
  EXPECT_EQ(shop.AddCartItem(Product(kPotions), 2), CartRefusal::None);
  EXPECT_EQ(Selected(), 0) << "a merged line is selected";
  shop.AddCartItem(Product(kSwords), 1);
  shop.AddCartItem(Product(kSwords), 1);
  EXPECT_EQ(Amounts(), (std::vector<int64_t>{3, 1, 1, 1}));
  EXPECT_EQ(Selected(), 3);
  // The limited product holds a fourth potion on its own line, which this count leaves out, while
  // the weight below includes it.
  EXPECT_EQ(shop.GetCartItemCount(kPotion), 3) << "the first line of the item";
  EXPECT_EQ(shop.GetCartWeight(), 4 * 7 + 2 * 30);
  EXPECT_EQ(shop.CartTotal(), 9) << "only the product with a currency of its own costs";

  shop.DeleteCartItem(1);
  EXPECT_EQ(Amounts(), (std::vector<int64_t>{3, 1, 1}));
  EXPECT_EQ(Selected(), 2) << "the selection keeps its line";
  shop.DeleteCartItem(2);
  EXPECT_EQ(Selected(), -1);
  shop.ClearCart();
  EXPECT_FALSE(shop.CheckExistSlot());
}

// Of 200, 130 may still be carried: four swords, and the fifth is too heavy.
TEST_F(CartLinesTest, AProductIsRefusedWhenTheCartIsFullTooHeavyOrBeyondItsLimit) {
  shop.SetCartMode(TBL::ShopType_Use);
  // Four swords weigh 120 of the 130 that are free, and a fifth would make 150.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(shop.AddCartItem(Product(kSwords), 1), CartRefusal::None);
  EXPECT_EQ(shop.AddCartItem(Product(kSwords), 1), CartRefusal::TooHeavy);
  EXPECT_EQ(std::ssize(shop.CartLines().Get()), 4);

  shop.ClearCart();
  // The higher capacity takes the weight out of play, so that the number of lines is what refuses.
  // It leaves 930, room for 31 swords: a larger _MaxSelectSlot would need a larger capacity here.
  character.TotalAbility.SetAblilityTy(TBL::AbilityType_Weight, 1000);
  for (int i = 0; i < ShopManager::_MaxSelectSlot; ++i)
    ASSERT_EQ(shop.AddCartItem(Product(kSwords), 1), CartRefusal::None);
  EXPECT_EQ(shop.AddCartItem(Product(kSwords), 1), CartRefusal::Full);
  // This is product 1, the potions. They could merge, but have no line in this cart to merge into,
  // so they are refused as well.
  EXPECT_EQ(shop.AddCartItem(Product(kSwords - 2), 1), CartRefusal::Full);
  EXPECT_EQ(std::ssize(shop.CartLines().Get()), ShopManager::_MaxSelectSlot);

  shop.ClearCart();
  // Four of five are bought, so the first potion uses up the allowance and the second meets 5 - 4
  // - 1 = 0.
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = kLimitedPotions, .buyAmount = 4}));
  EXPECT_EQ(shop.AddCartItem(Product(kLimitedPotions), 1), CartRefusal::None);
  EXPECT_EQ(shop.AddCartItem(Product(kLimitedPotions), 1), CartRefusal::Quiet) << "the limit is reached";
  EXPECT_EQ(shop.AddCartItem(Product(kPotions), 1), CartRefusal::None) << "another product has none";
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = kLimitedPotions, .buyAmount = 5}));
  shop.ClearCart();
  EXPECT_EQ(shop.AddCartItem(Product(kLimitedPotions), 1), CartRefusal::Quiet) << "sold out";
}

// Each piece takes a line of its own, and every one of them counts against the limit.
TEST_F(CartLinesTest, ALimitedPieceOfEquipmentCountsEveryLineOfItsProduct) {
  shop.SetCartMode(TBL::ShopType_Use);
  // Each run starts from an empty cart, so its result depends only on the limit and on what is
  // counted as bought. Two swords weigh 60 of 130, so the weight is not what stops the third tap.
  const auto linesAfterThreeTaps = [&] {
    shop.ClearCart();
    for (int i = 0; i < 3; ++i) shop.AddCartItem(Product(kLimitedSwords), 1);
    return std::ssize(shop.CartLines().Get());
  };
  EXPECT_EQ(linesAfterThreeTaps(), 2) << "a limit of two";
  EXPECT_EQ(shop.AddCartItem(Product(kLimitedSwords), 1), CartRefusal::Quiet);
  EXPECT_EQ(shop.AddCartItem(Product(kSwords), 1), CartRefusal::None) << "the unlimited sword has its own lines";
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = kLimitedSwords, .buyAmount = 1}));
  EXPECT_EQ(linesAfterThreeTaps(), 1) << "one bought already";
}

TEST_F(CartLinesTest, AStepIsBoundByTheWeightAndTheLimitAndALineLeftWithNoneLeaves) {
  shop.SetCartMode(TBL::ShopType_Use);
  shop.AddCartItem(Product(kPotions), 1);
  // A step acts on the selected line, which the add has just chosen. Too large a step is cut to
  // what fits, 130 / 7 = 18, and still counts as accepted; a refusal comes only when not even one
  // more fits, as 126 + 7 is above 130.
  EXPECT_EQ(shop.StepCartLine(1000), CartRefusal::None);
  EXPECT_EQ(Amounts(), (std::vector<int64_t>{18})) << "130 carry 18 potions";
  EXPECT_EQ(shop.StepCartLine(10), CartRefusal::TooHeavy);
  shop.FillCartLine(50);
  EXPECT_EQ(Amounts(), (std::vector<int64_t>{18})) << "already above the level";

  shop.ClearCart();
  shop.AddCartItem(Product(kLimitedPotions), 3);
  // The level of 160 would allow nine more, as 160 - 70 - 21 = 69 and 69 / 7 is 9, but the limit
  // of 5 less the 3 in the cart allows two.
  shop.FillCartLine(80);
  EXPECT_EQ(Amounts(), (std::vector<int64_t>{5})) << "the limit leaves two more";
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = kLimitedPotions, .buyAmount = 5}));
  // A step up can also lower a line: with all five bought elsewhere nothing is left for the cart,
  // so the line is removed and the selection with it.
  shop.StepCartLine(10);
  EXPECT_TRUE(shop.CartLines().Get().empty()) << "a purchase elsewhere used the limit up";
  EXPECT_EQ(Selected(), -1);

  shop.AddCartItem(Product(kSwords), 1);
  shop.StepCartLine(10);
  EXPECT_EQ(Amounts(), (std::vector<int64_t>{1})) << "equipment is bought piece by piece";
}

// Auto-buy keeps ten potions in the bag, which holds ten: a stock of fifteen buys five and of twelve two.
TEST_F(CartLinesTest, ATopUpSetsItsLineToWhatTheBagLacksWithinTheWeight) {
  // A top-up sets the line to the shortfall and does not add to it: a stock of 15 asks for 5, and
  // the following 12 replaces that with 2. A stock already met makes no line. The swords stand as
  // one line of three here, unlike those of AddCartItem.
  shop.SetCartMode(TBL::ShopType_Use);
  shop.AddCartAutoItem(Product(kPotions), 10);
  EXPECT_TRUE(shop.CartLines().Get().empty());
  shop.AddCartAutoItem(Product(kPotions), 15);
  shop.AddCartAutoItem(Product(kPotions), 12);
  shop.AddCartAutoItem(Product(kSwords), 10);
  EXPECT_EQ(Amounts(), (std::vector<int64_t>{2, 3})) << "three swords are what 130 - 14 carry";

  // A limited product tops up no further than its limit leaves, which a purchase elsewhere may use up.
  shop.ClearCart();
  // The bag lacks five, but 5 - 2 leaves three to buy.
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = kLimitedPotions, .buyAmount = 2}));
  shop.AddCartAutoItem(Product(kLimitedPotions), 15);
  EXPECT_EQ(Amounts(), (std::vector<int64_t>{3})) << "a limit of five, two bought";
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = kLimitedPotions, .buyAmount = 5}));
  shop.ClearCart();
  shop.AddCartAutoItem(Product(kLimitedPotions), 15);
  EXPECT_TRUE(shop.CartLines().Get().empty());
}

TEST_F(CartLinesTest, StacksGoOneWayAtATimeUpToTheStackAndTakingOutCostsAFeeEach) {
  // The same stack as the fixture's bag holds, by its ItemSeq of 10; the cart's lines for selling
  // and storing are found by that number.
  const ItemInfo potions{.ItemSeq = 10, .ItemIndex = kPotion, .ItemAmount = 10};
  shop.SetCartMode(TBL::ShopType_Sell);
  shop.AddCartItem(potions, false);
  shop.AddCartItem(potions, true);
  EXPECT_EQ(Amounts(), (std::vector<int64_t>{2})) << "a stack in the cart gains one";
  // The step stops at the ten that the stack has. Selling relieves the bag, hence the weight of
  // -70, and brings 10 * 4 = 40.
  shop.StepCartLine(100);
  EXPECT_EQ(Amounts(), (std::vector<int64_t>{10}));
  EXPECT_EQ(shop.CartAmountOfStack(10), 10);
  EXPECT_EQ(shop.GetCartWeight(), -70);
  EXPECT_EQ(shop.CartTotal(), 40);

  shop.ClearCart();
  shop.SetCartMode(TBL::ShopType_Storage);
  shop.CheckCartStorageType(CartDirection::Storing);
  // One call lays in the whole stack, as the weight of -70 below shows.
  shop.AddCartStorageItem(potions, true);
  EXPECT_EQ(shop.AddCartStorageItem(
                {.ItemSeq = 11, .ItemIndex = 3, .ItemAmount = 1, .ItemEquipType = TBL::EquipType_Slots_Weapon}, true),
            CartRefusal::Quiet)
      << "a worn sword stays out";
  EXPECT_EQ(shop.CartTotal(), 0) << "storing is free";
  EXPECT_EQ(shop.GetCartWeight(), -70);

  warehouse.Create(100, kPotion, 5, 0, 0);
  // A storage cart holds lines of one direction only, so the direction has to be set before the
  // first stack of the other kind is added.
  shop.CheckCartStorageType(CartDirection::TakingOut);
  EXPECT_TRUE(shop.CartLines().Get().empty()) << "turning round empties the cart";
  shop.AddCartStorageItem({.ItemSeq = 100, .ItemIndex = kPotion, .ItemAmount = 5}, false);
  EXPECT_EQ(shop.SelectedStackAmount(), 5) << "the stack in the warehouse";
  shop.SetCartLineAmount(*shop.SelectedStackAmount());
  // Five potions cost 50 and not 250, because the fee is charged for the stack. Their weight is
  // positive now, 5 * 7 = 35, as they come into the bag.
  EXPECT_EQ(shop.CartTotal(), 50) << "one fee, whatever the amount";
  EXPECT_EQ(shop.GetCartWeight(), 35);
  EXPECT_EQ(shop.CartAmountOfStack(10), 0);
}

// A herb, a potion, a sword of the first grade and a timed charm; the market takes only the herb.
class PickRulesTest : public StoreTest {
 protected:
  static constexpr int32_t kHerb = 6, kPotion = 2, kSword = 3, kCharm = 7;

  PickRulesTest() {
    // Items of the first grade that the market does not take are set as one kind under the index
    // 900. The sword is of this kind, which lets an automatic-sell setting for 900 stand for it.
    Table("FLM_Vars", R"({"AutoSet_NoneTradeItem_Grade_1": 900})");
    Table("FLM_Item", R"({"Item": [
        {"Index": 2, "IsViewInventory": true, "ItemType": "ItemType_Potion", "ItemUseType": "ItemUseType_Use",
         "IsSell": true},
        {"Index": 3, "IsViewInventory": true, "ItemUseType": "ItemUseType_Equip", "Grade": 1, "IsSell": true},
        {"Index": 6, "IsViewInventory": true, "ItemUseType": "ItemUseType_Etc", "IsSell": true, "IsTradeShop": true,
         "IsStorage": true},
        {"Index": 7, "IsViewInventory": true, "ItemUseType": "ItemUseType_Etc", "IsSell": true, "ExpireTime": 60}]})");
  }

  // An unlocked stack that is not worn and has no trade period, so that a test can add the one
  // property it is about. The sequence number follows from the index and differs from item to
  // item.
  static ItemInfo Stack(int32_t index) { return {.ItemSeq = 10 + index, .ItemIndex = index, .ItemAmount = 3}; }
  static ItemInfo Locked(int32_t index) {
    ItemInfo item = Stack(index);
    item.ItemLock = 1;
    return item;
  }

  StorageManager& warehouse = Make<StorageManager>();
  ShopManager& shop = Make<ShopManager>();
};

// The second argument asks for the market's rule, which is the stricter one. The locked, worn and
// timed pieces are tried without it, so their refusal cannot come from the market.
TEST_F(PickRulesTest, ASellTabListsWhatItsBuyerTakesAndNothingLockedWornOrTimed) {
  ItemInfo worn = Stack(kSword);
  worn.ItemEquipType = TBL::EquipType_Slots_Weapon;
  EXPECT_TRUE(shop.IsSellable(Stack(kHerb), false));
  EXPECT_TRUE(shop.IsSellable(Stack(kHerb), true));
  EXPECT_TRUE(shop.IsSellable(Stack(kSword), false));
  EXPECT_FALSE(shop.IsSellable(Stack(kSword), true)) << "the market does not take it";
  EXPECT_FALSE(shop.IsSellable(worn, false));
  EXPECT_FALSE(shop.IsSellable(Locked(kHerb), false));
  EXPECT_FALSE(shop.IsSellable(Stack(kCharm), false)) << "of limited time";
}

// A setting of 0 counts as off, the same as none at all. The sword has no setting under its own
// index 3 and is sold only once its kind, 900, is on. Being locked or still in a trade period
// overrides a setting that is on: the herb passes without either.
TEST_F(PickRulesTest, TheAutomaticSellTakesWhatItsSettingNamesByIndexOrByKind) {
  shop.AddAutoSellInfo(kHerb, 1, false);
  shop.AddAutoSellInfo(kPotion, 0, false);
  EXPECT_TRUE(shop.IsAutoSold(Stack(kHerb)));
  EXPECT_FALSE(shop.IsAutoSold(Stack(kPotion))) << "its setting is off";
  EXPECT_FALSE(shop.IsAutoSold(Stack(kSword))) << "its kind is not set";
  shop.AddAutoSellInfo(900, 1, false);
  EXPECT_TRUE(shop.IsAutoSold(Stack(kSword)));
  EXPECT_FALSE(shop.IsAutoSold(Locked(kHerb)));
  ItemInfo traded = Stack(kHerb);
  traded.ItemTradeLimitTime = Helpers::GetNowLocalTime().AddSeconds(60);
  EXPECT_FALSE(shop.IsAutoSold(traded)) << "still in its trade period";
}

// The second argument says whether the piece is worn, which outweighs a row that allows storing.
// An index without a row is allowed, so the check refuses only what the table is known to forbid.
TEST_F(PickRulesTest, TheWarehouseTakesWhatItsRowAllowsAndNothingWorn) {
  EXPECT_TRUE(ShopManager::MayStore(kHerb, false));
  EXPECT_FALSE(ShopManager::MayStore(kHerb, true));
  EXPECT_FALSE(ShopManager::MayStore(kPotion, false));
  EXPECT_TRUE(ShopManager::MayStore(99, false)) << "an item without a row";
}

TEST_F(PickRulesTest, TheAutomaticStoreJoinsStoredItemsButKeepsPotionsAndEquipmentOnHand) {
  // Potion and sword are stored too, so their refusal below cannot be put down to the warehouse
  // holding none of them.
  warehouse.Create(100, kHerb, 1, 0, 0);
  warehouse.Create(101, kPotion, 1, 0, 0);
  warehouse.Create(102, kSword, 1, 0, 0);
  EXPECT_TRUE(shop.IsAutoStored(Stack(kHerb)));
  EXPECT_FALSE(shop.IsAutoStored(Locked(kHerb)));
  EXPECT_FALSE(shop.IsAutoStored(Stack(kPotion)));
  EXPECT_FALSE(shop.IsAutoStored(Stack(kSword)));
  EXPECT_FALSE(shop.IsAutoStored(Stack(kCharm))) << "the warehouse holds none";
}

// The cash shop's featured places: the first best product takes the first place, even when it is the second too.
TEST_F(ShopManagerTest, ABestProductKnowsItsFeaturedPlace) {
  // Places count from 1, and a product that is only monthly has none. With 8 in both places the
  // search stops at the first, so the answer changes from 2 to 1.
  auto& shop = Make<ShopManager>();
  shop.AddBestProduct(5, 8);
  shop.AddMontlyProduct(4);
  EXPECT_EQ(shop.BestPlaceOf(5), 1);
  EXPECT_EQ(shop.BestPlaceOf(8), 2);
  EXPECT_EQ(shop.BestPlaceOf(4), std::nullopt);
  shop.AddBestProduct(8, 8);
  EXPECT_EQ(shop.BestPlaceOf(8), 1);
  EXPECT_TRUE(shop.IsMonthly(4));
  EXPECT_FALSE(shop.IsMonthly(5));
}

}  // namespace
}  // namespace farland
