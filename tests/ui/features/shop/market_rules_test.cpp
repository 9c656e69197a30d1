// The market's figures and list, and the shop notices that keep limits, as they change the stores.

#include "net/dispatch/register.h"
#include "protocol/messages/shop.h"
#include "protocol/messages/trade_shop.h"
#include "tests/data/state/store_test.h"
#include "ui/features/shop/state/market_records.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/state/trade_shop_buy_list.h"
#include "ui/features/shop/view/trade_shop_sell.h"

namespace farland {
namespace {

class MarketRulesTest : public StoreTest {
 protected:
  MarketRulesTest() {
    Table("FLM_Vars", R"({"TradeShop_Tax_Per": 5, "TradeShop_ListAdd_Tax_Per": 10, "TradeShop_Tax_Min": 100,
                          "TradeShop_KeepSellTime": 1000, "TradeShop_ListDelayTime": 10})");
    Table("FLM_Shop", R"({"Shop": [{"Index": 1, "ResetTimeType": "ResetTimeType_Day"},
                                   {"Index": 3, "ResetTimeType": "ResetTimeType_Week"}]})");
  }

  template <class Value>
  static void Receive(const Value& message) {
    const Packet packet = Helper::BUILD(message);
    Register::GETINSTANCE().Find(packet->GetCode())(*packet);
  }

  static TradeShopBuyEntry Listing(int64_t seq, int16_t count, int32_t price) {
    STC_TRADE_SHOP_SEARCH_3_ACKT answer;
    answer.SearchResult.emplace_back(
        TradeShopInfo_3T{.TradeShopTableSeq = seq,
                         .TradeShopItem = TradeShopItemInfoT{.ItemIndex = 7, .ItemCount = count},
                         .SellPrice = price});
    flatbuffers::FlatBufferBuilder builder;
    builder.Finish(STC_TRADE_SHOP_SEARCH_3_ACK::Pack(builder, &answer));
    return TradeShopBuyEntry::Listing(
        flatbuffers::GetRoot<STC_TRADE_SHOP_SEARCH_3_ACK>(builder.GetBufferPointer())->SearchResult()[0]);
  }

  // One of the player's listings as the sell list tells it at `now`, with `remainSec` left.
  static MarketListing Listed(int32_t remainSec, double now) {
    STC_TRADE_SHOP_SELL_LIST_ACKT answer;
    answer.SearchResult.emplace_back(TradeShopInfo_3T{.TradeShopTableSeq = 41, .EndRemainSec = remainSec});
    flatbuffers::FlatBufferBuilder builder;
    builder.Finish(STC_TRADE_SHOP_SELL_LIST_ACK::Pack(builder, &answer));
    return MarketListing::Of(
        flatbuffers::GetRoot<STC_TRADE_SHOP_SELL_LIST_ACK>(builder.GetBufferPointer())->SearchResult()[0], now);
  }
};

// The tax rounds up; the fee is the whole price (percent below 100) and never under its least.
TEST_F(MarketRulesTest, TheSellDialogsFigures) {
  struct Case {
    int64_t price, count, commission, fee, proceeds;
    double perOne;
  };
  for (const Case& each : {Case{1000, 3, 50, 1000, 950, 333.33333}, Case{50, 1, 3, 100, 47, 50},
                           Case{999999, 999, 50000, 999999, 949999, 1001.0}}) {
    const TradeShopSellFigures figures = TradeShopSellFigures::Of(each.price, each.count);
    EXPECT_EQ(figures.Commission, each.commission) << each.price;
    EXPECT_EQ(figures.ListingFee, each.fee) << each.price;
    EXPECT_EQ(figures.Proceeds, each.proceeds) << each.price;
    EXPECT_NEAR(figures.PerOne, each.perOne, 0.01) << each.price;
  }
}

// Listings sort by the price of one unit, equal ones in their order of arrival; the filter counts only what shows.
TEST_F(MarketRulesTest, TheBuyListSortsByUnitPriceAndCountsShownRows) {
  TradeShopBuyList rows;
  rows.Add(Listing(1, 1, 200));
  rows.Add(Listing(2, 10, 1000));
  rows.Add(Listing(3, 1, 100));
  rows.Add(Listing(4, 2, 200));
  rows.Add(Listing(5, 0, 50));
  rows.Sort(false);
  std::vector<int64_t> order;
  for (int i = 0; i < rows.ShownCount(); ++i) order.push_back(rows.ShownAt(i).TradeTableSeq);
  EXPECT_EQ(order, (std::vector<int64_t>{5, 2, 3, 4, 1}));
  rows.Sort(true);
  EXPECT_EQ(rows.ShownAt(0).TradeTableSeq, 1);
  EXPECT_EQ(rows.ShownAt(1).TradeTableSeq, 2) << "equal units keep their order";

  rows.Filter([](const TradeShopBuyEntry& entry) -> std::optional<bool> {
    if (entry.TradeTableSeq == 5) return std::nullopt;
    return entry.NeedCost > 150;
  });
  EXPECT_EQ(rows.ShownCount(), 4) << "a row without an answer keeps its state";
  rows.DeleteListing(1);
  EXPECT_EQ(rows.ShownCount(), 3);
  EXPECT_EQ(rows.Count(), 4);
  EXPECT_FALSE(rows.FindListing(1));
}

// A listing's key is its unit price in sixteen characters, zeros after the sign, rounded to cents half to even on the
// price as it is held; the text order of these keys is the list's order.
TEST_F(MarketRulesTest, AListingsKeyIsItsUnitPriceInSixteenCharacters) {
  struct Case {
    int16_t count;
    int32_t price;
    std::string_view key;
  };
  for (const Case each :
       {Case{1, 200, "0000000000200.00"}, Case{3, 200, "0000000000066.67"}, Case{8, 1, "0000000000000.12"},
        Case{8, 3, "0000000000000.38"}, Case{0, 50, "0000000000050.00"}, Case{1, 2147483647, "0002147483647.00"},
        Case{1, -5, "-000000000005.00"}, Case{32767, -1, "-000000000000.00"}}) {
    EXPECT_EQ(Listing(1, each.count, each.price).SortKey, each.key) << each.count << " for " << each.price;
  }
}

// A product the table lacks is passed over alone; the limits after it still count.
TEST_F(MarketRulesTest, ALimitNoticeSkipsOnlyTheUnknownProduct) {
  auto& shop = Make<ShopManager>();
  Receive(STC_SHOP_BUY_LIMIT_USE_NTFT{
      .ShopBuyLimitList = {ShopBuyLimitInfoT{.CharSeq = 9, .ShopIndex = 1, .BuyCount = 2},
                           ShopBuyLimitInfoT{.CharSeq = 9, .ShopIndex = 2, .BuyCount = 1},
                           ShopBuyLimitInfoT{.CharSeq = 9, .ShopIndex = 3, .BuyCount = 4}}});
  ASSERT_TRUE(shop.GetLimitItem(1));
  EXPECT_FALSE(shop.GetLimitItem(2));
  ASSERT_TRUE(shop.GetLimitItem(3));
  EXPECT_EQ(shop.GetLimitItem(3)->buyAmount, 4);
  EXPECT_EQ(shop.GetLimitItem(3)->ResetType, TBL::ResetTimeType_Week);

  Receive(STC_SHOP_BUY_LIMIT_RESET_NTFT{.ResetType = static_cast<int8_t>(TBL::ResetTimeType_Day), .AllDelete = false});
  EXPECT_EQ(shop.GetLimitItem(1)->buyAmount, 0);
  EXPECT_EQ(shop.GetLimitItem(3)->buyAmount, 4);
}

// Collecting more than was counted leaves 0, so the next purchase reads 1; a sale is counted while the market is shut.
TEST_F(MarketRulesTest, TheMarketsCountsNeverGoBelowZero) {
  auto& shop = Make<ShopManager>();
  shop.MinusBuyEndCount();
  EXPECT_EQ(shop.NewBuyEndCount.Get(), 0);
  shop.PlusBuyEndCount();
  EXPECT_EQ(shop.NewBuyEndCount.Get(), 1);
  Receive(STC_TRADE_SHOP_ITEM_SELL_NTFT{.SellItemIndex = 7});
  EXPECT_EQ(shop.NewSellEndCount.Get(), 1);
  EXPECT_TRUE(shop.AnyTradeNews());
}

// With 1000 s kept on sale after a delay of 10: a fresh listing prepares, a listing with less left than the time on
// sale sells at once, and one past its end has ended; listing it again starts over, under the key it is given.
TEST_F(MarketRulesTest, AListingPreparesThenSellsThenEndsAndStartsOverWhenListedAgain) {
  const MarketListing fresh = Listed(1000, 50);
  EXPECT_DOUBLE_EQ(fresh.ReadyAt, 60);
  EXPECT_DOUBLE_EQ(fresh.EndsAt, 1050);
  EXPECT_DOUBLE_EQ(Listed(400, 50).ReadyAt, 50) << "on sale at once";
  for (const auto& [at, ended] : {std::pair{55.0, false}, {1050.0, false}, {1050.5, true}})
    EXPECT_EQ(fresh.Ended(at), ended) << "at " << at;

  MarketListing over = Listed(-5, 50);
  EXPECT_TRUE(over.Ended(50));
  over.SettingRetry(1000, -1, 60);
  EXPECT_EQ(over.TradeShopTableSeq, 41) << "an acceptance without a new key keeps the old one";
  EXPECT_DOUBLE_EQ(over.ReadyAt, 70);
  EXPECT_DOUBLE_EQ(over.EndsAt, 1060);
  EXPECT_FALSE(over.Ended(61));
  over.SettingRetry(1000, 42, 60);
  EXPECT_EQ(over.TradeShopTableSeq, 42);
}

}  // namespace
}  // namespace farland
