#include "ui/features/shop/shop_manager.h"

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

}  // namespace
}  // namespace farland
