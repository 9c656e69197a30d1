#include "ui/features/shop/state/shop_manager.h"

#include <gmock/gmock.h>

#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

using ShopManagerTest = StoreTest;

TEST_F(ShopManagerTest, AResetSparesOtherPeriodsAndSharedLimits) {
  auto& shop = Make<ShopManager>();
  shop.AddLimitInfo(Share(ShopLimitInfo{1, 5, 77, TBL::ResetTimeType_Day}));
  shop.AddLimitInfo(Share(ShopLimitInfo{2, 5, 0, TBL::ResetTimeType_Day}));
  shop.AddLimitInfo(Share(ShopLimitInfo{3, 5, 77, TBL::ResetTimeType_Week}));
  std::vector<int32_t> zeroed;
  shop.ShopLimitSubject().Subscribe(&engine, [&](const auto& limit) { zeroed.push_back(limit->ShopIndex); });

  shop.ResetLimit(TBL::ResetTimeType_Day, false);
  EXPECT_EQ(shop.GetLimitItem(2)->buyAmount, 5);
  shop.ResetLimit(TBL::ResetTimeType_Day, true);
  EXPECT_EQ(shop.GetLimitItem(2)->buyAmount, 0);
  EXPECT_EQ(zeroed, (std::vector{1, 1, 2}));
}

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
  EXPECT_EQ(shop.AwaitsPrerequisite(product(1)), std::nullopt);
  EXPECT_EQ(shop.AwaitsPrerequisite(product(2)), true);
  shop.AddHideInfo(Share(ShopHideInfo{.ShopIndex = 1}));
  EXPECT_EQ(shop.AwaitsPrerequisite(product(2)), false);

  EXPECT_EQ(shop.BoughtInPeriod(product(3)), std::nullopt) << "nothing counted yet";
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = 3, .buyAmount = 2}));
  shop.AddLimitInfo(Share(ShopLimitInfo{.ShopIndex = 4, .buyAmount = 2}));
  EXPECT_EQ(shop.BoughtInPeriod(product(3)), 2);
  EXPECT_EQ(shop.BoughtInPeriod(product(4)), std::nullopt) << "an unlimited product has no limit to count";
}

// The buy-back tab lists the newest sales first, however they came.
TEST_F(ShopManagerTest, TheNewestSalesComeFirstWhateverTheirArrival) {
  auto& shop = Make<ShopManager>();
  for (const int64_t seq : {5, 9, 1, 7}) shop.AddRebuyInfo(Share(ShopRebuyInfo{.ShopSeq = seq, .ItemCount = 1}));
  const auto seqs = [&](size_t most) {
    std::vector<int64_t> shown;
    for (const auto& record : shop.NewestRebuys(most)) shown.push_back(record->ShopSeq);
    return shown;
  };
  EXPECT_EQ(seqs(3), (std::vector<int64_t>{9, 7, 5}));
  EXPECT_EQ(seqs(10), (std::vector<int64_t>{9, 7, 5, 1}));
}

// The server keeps the newest sales and tells nobody of those it lets go: a long stay at the merchant's leaves the
// list at its length, with its newest records, and a row that showed one that went is told.
TEST_F(ShopManagerTest, TheBuyBackListKeepsItsLengthWithTheNewestSales) {
  Table("FLM_Vars", R"({"SellItem_MaxListCnt": 3})");
  auto& shop = Make<ShopManager>();
  std::vector<int64_t> gone;
  shop.ShopRebuyDictionary().Removed.Subscribe(&engine, [&](int64_t seq, const auto&) { gone.push_back(seq); });
  for (const int64_t seq : {5, 1, 7, 2, 9}) shop.AddRebuyInfo(Share(ShopRebuyInfo{.ShopSeq = seq, .ItemCount = 1}));
  EXPECT_THAT(shop.ShopRebuyDictionary().Keys(), testing::UnorderedElementsAre(5, 7, 9));

  EXPECT_THAT(gone, testing::ElementsAre(1, 2));

  shop.AddRebuyInfo(Share(ShopRebuyInfo{.ShopSeq = 7, .ItemCount = 4}));
  EXPECT_EQ(shop.ShopRebuyDictionary().Count(), 3) << "an update is no sale";
  for (int64_t seq = 10; seq < 1000; ++seq) shop.AddRebuyInfo(Share(ShopRebuyInfo{.ShopSeq = seq}));
  EXPECT_THAT(shop.ShopRebuyDictionary().Keys(), testing::UnorderedElementsAre(997, 998, 999));
}

}  // namespace
}  // namespace farland
