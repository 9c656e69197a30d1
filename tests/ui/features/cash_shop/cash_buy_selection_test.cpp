/*
 * Checks the rules behind the count in the cash shop's buy popup: how adding, typing and the
 * keypad's maximum are held to what is left of a limited product, and which products ask for a
 * count at all. Each test loads a few shop rows and runs a table of cases over them.
 */
#include "ui/features/cash_shop/state/cash_buy_selection.h"

#include <gtest/gtest.h>

#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "tests/data/state/store_test.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

constexpr int kLimited = 71, kUnlimited = 72;

// The count of the cash shop's buy popup stops at what is left of a limited product, and the keypad offers that much.
using CashBuySelectionTest = StoreTest;

TEST_F(CashBuySelectionTest, TheCountStopsAtWhatIsLeftOfALimitedProduct) {
  Table("FLM_Shop", R"({"Shop": [{"Index": 71, "ShopType": "ShopType_Cash", "MaxBuyCnt": 5, "Cost": 40},
                                 {"Index": 72, "ShopType": "ShopType_Cash", "Cost": 40}]})");
  ShopManager& shops = Make<ShopManager>();
  // Three of the five allowed are bought, which leaves 2 as the most for kLimited.
  shops.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = kLimited, .buyAmount = 3}));

  const struct {
    int shopIndex, added;
    int32_t counted, keypad, checked, typedHuge;
  } cases[] = {{kLimited, 10, 2, 2, 2, 2}, {kLimited, 0, 1, 2, 2, 2}, {kUnlimited, 2000, 2001, 999, 7, INT32_MAX}};
  for (const auto& [shopIndex, added, counted, keypad, checked, typedHuge] : cases) {
    CashBuySelection buy{.shopItem = TableManager::GetShop(shopIndex)};
    buy.Add(added);
    EXPECT_EQ(buy.selectCount, counted) << shopIndex << " +" << added;
    EXPECT_EQ(buy.Total(), int64_t{counted} * 40);
    EXPECT_EQ(buy.KeypadMost(), keypad);
    // This sets the count to the smaller of 7 and what is left, and does not merely cut it: the
    // second case goes up from 1 to 2.
    buy.CheckMaxCount(7);
    EXPECT_EQ(buy.selectCount, checked);
    buy.SetInput(0);
    EXPECT_EQ(buy.selectCount, 1) << "the keypad gives one at least";
    // 2^40 does not fit in 32 bits and its low half is 0, so it has to be limited before it is
    // narrowed.
    buy.SetInput(int64_t{1} << 40);
    EXPECT_EQ(buy.selectCount, typedHuge);
  }
}

// The popup asks for a count only of a product paid with an in-game currency that summons nothing.
TEST_F(CashBuySelectionTest, OnlyAProductPaidInACurrencyItemIsCounted) {
  Table("FLM_Item", R"({"Item": [{"Index": 9, "NameLocale": "Diamond"}]})");
  Table("FLM_Shop", R"({"Shop": [{"Index": 1, "CostItemId": 9}, {"Index": 2, "CostItemId": 0},
                                 {"Index": 3, "CostItemId": 9, "RewardGiveType": "RewardGiveType_PolyImmediately"},
                                 {"Index": 4, "CostItemId": 9, "RewardGiveType": "RewardGiveType_PetImmediately"},
                                 {"Index": 5, "CostItemId": 8}]})");
  const struct {
    int shopIndex;
    bool counted, costRow;
  } cases[] = {{1, true, true}, {2, false, false}, {3, false, true}, {4, false, true}, {5, true, false}};
  for (const auto& [shopIndex, counted, costRow] : cases) {
    const CashBuySelection buy{.shopItem = TableManager::GetShop(shopIndex)};
    EXPECT_EQ(buy.Counted(), counted) << shopIndex;
    EXPECT_EQ(static_cast<bool>(buy.CostItem()), costRow) << shopIndex;
  }
  EXPECT_FALSE(CashBuySelection{}.Counted()) << "no product, no count";
}

}  // namespace
}  // namespace farland
