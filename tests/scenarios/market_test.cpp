#include "ui/features/shop/view/trade_shop_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/text_input.h"
#include "engine/canvas/widgets.h"
#include "protocol/messages/trade_shop.h"
#include "rules/server_clock.h"
#include "sandbox/messages/market.h"
#include "tests/scenarios/random_road.h"
#include "tests/scenarios/shop_scenario.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/trade_shop_buy.h"
#include "ui/features/shop/view/trade_shop_sell.h"
#include "ui/features/shop/view/trade_shop_settle.h"

namespace farland {
namespace {

constexpr int kDiamond = 11040102, kToughHide = 11050102;

class MarketScenario : public ShopScenario {
 protected:
  static TradeShopUI& Market() { return *TradeShopUI::Instance(); }
  static TradeShopBuy& BuyTab() { return Market().Buy(); }

  sandbox::Character& EnterWithDiamonds(int64_t diamonds) {
    return EnterWithZen(1000, [this, diamonds](sandbox::Character& character) {
      if (const auto* held = character.inventory.FindByIndex(kDiamond))
        character.inventory.Take(held->ItemSeq, held->ItemCount);
      if (diamonds > 0) character.inventory.Add(World(), kDiamond, diamonds);
    });
  }
  // Through the top menu, as a player opens it.
  void OpenMarket() {
    ui.Tap("ExtendBtn");
    ui.Run(0.5);
    ui.TapText("Market");
    ui.WaitUntil([] { return TradeShopUI::IsOpen(); }, "the market");
    ui.WaitUntil([] { return BuyTab().Rows().Count() > 0; }, "the recent listings");
    ui.WaitUntil([] { return !ShopManager::Instance()->IsLastListReq(); }, "the end of the first search");
    ui.WaitForHidden("SimpleServerProgress");
  }
  TradeShopBuyItemView& Row(int32_t itemIndex) {
    for (SceneObject* object : ui.Find("BuyItemList").Subtree()) {
      const auto row = object->Get<TradeShopBuyItemView>();
      if (row && object->ActiveInHierarchy() && row->Entry().ItemIndex == itemIndex) return *row;
    }
    throw std::runtime_error("no row of that item in the buy list");
  }
  SceneObject& InventorySlotIn(std::string_view pane, int32_t itemIndex) {
    for (SceneObject* object : ui.Find(pane).Subtree()) {
      const auto slot = object->Get<ShopItemSlot>();
      if (slot && object->ActiveInHierarchy() && slot->ItemIndex == itemIndex) return *object;
    }
    throw std::runtime_error("no slot of that item in the pane");
  }
  void SearchFor(std::string_view word) {
    ui.Type("InputFieldSearch", std::string(word));
    ui.Tap("SearchBtn");
    ui.WaitUntil([] { return BuyTab().SearchStep() == 1; }, "the word search");
    ui.Run(0.3);
  }
  // A drag to the end of the list, which asks for one more page.
  // The first page of the ingots' listings; its cheapest unit first.
  TradeShopBuyEntry OpenIngotListings() {
    OpenMarket();
    SearchFor("iron");
    ui.Tap(Row(kIronIngot).Object().Find("Step1Btn")->Get<Button>()->Object());
    ui.WaitUntil([] { return BuyTab().SearchStep() == 3 && BuyTab().Rows().Count() == 20; }, "the first page");
    return BuyTab().Rows().ShownAt(0);
  }
  void ScrollToEnd() {
    ui.Drag("BuyItemList", {0, 1500}, 0.3);
    ui.Find("BuyItemList").Get<ScrollView>()->ScrollToEnd();
    ui.Run(0.3);
    ui.WaitForHidden("SimpleServerProgress");
  }
  // Taps, and lets what it asked for arrive.
  void TapAndWait(std::string_view name) {
    ui.Tap(name);
    ui.Run(0.2);
    ui.WaitForHidden("SimpleServerProgress");
  }
};

// The recent listings that the market opens on follow the class filter, which starts at the player's own class.
TEST_F(MarketScenario, TheRecentListingsKeepToTheClassFilter) {
  sandbox::Character& bob = Stage(kGunner, "Bobby");
  EnterWorld(bob);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  OpenMarket();
  ASSERT_EQ(BuyTab().SearchStep(), 1);
  const Dropdown& filter = ui.Get<Dropdown>("ClassFilterDropdown");
  EXPECT_EQ(filter.Options().at(filter.Value()).Label, "Gunner");
  int shown = 0;
  for (SceneObject* object : ui.Find("BuyItemList").Subtree()) {
    const auto row = object->Get<TradeShopBuyItemView>();
    if (!row || !object->ActiveInHierarchy()) continue;
    ++shown;
    EXPECT_TRUE(TableManager::GetItem(row->Entry().ItemIndex)->IsEquipGunner) << row->Entry().ItemIndex;
  }
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, BuyTab().Rows().Count()) << "the sword and the dagger are the Fighter's and the Dancer's";
  ExpectLitWhileOpen("ClassFilterDropdown", "market_classes_open");
}

// The word search finds the ingots; their listings come twenty to a page, and an empty page ends the paging.
TEST_F(MarketScenario, SearchPageAndBuyAnotherPlayersListing) {
  sandbox::Character& anna = EnterWithDiamonds(5000);
  OpenMarket();
  SearchFor("iron");
  ASSERT_EQ(BuyTab().Rows().Count(), 1);
  ui.Screenshot("market_search");
  // The count and its word read as one phrase, a space apart.
  SceneObject& group = Row(kIronIngot).Object();
  const Rect count = RectTransform::Of(*group.Find("Step1SellCount")).ScreenRect();
  const Rect word = RectTransform::Of(*group.Find("Step1SellLabel")).ScreenRect();
  EXPECT_EQ(group.Find("Step1SellCount")->Get<Text>()->GetText(), "25");
  EXPECT_LE(word.x - count.Max().x, 5.f);
  // The background's embers drift behind the page's solid panels: none shows through the list or the categories.
  SceneObject& embers = ui.Find("TradeShop/BgEffectParent");
  for (int moment = 0; moment < 4; ++moment, ui.Run(0.8)) {
    for (const char* inside : {"BuyItemList", "BuySubCategoryContent"}) {
      EXPECT_EQ(DrawnWithin(embers, RectTransform::Of(ui.Find(inside)).ScreenRect()), 0) << inside << " " << moment;
    }
  }

  ui.Tap(Row(kIronIngot).Object().Find("Step1Btn")->Get<Button>()->Object());
  ui.WaitUntil([] { return BuyTab().SearchStep() == 3 && BuyTab().Rows().Count() == 20; }, "the first page");
  ui.Run(0.2);
  ui.Screenshot("market_listings");
  ScrollToEnd();
  ui.WaitUntil([] { return BuyTab().Rows().Count() == 25; }, "the second page");
  ui.Run(0.3);
  ScrollToEnd();
  ui.WaitUntil([] { return !BuyTab().IsLastBuyItemStep; }, "the empty page");
  EXPECT_EQ(Script().Received<CTS_TRADE_SHOP_SEARCH_3_REQ>().size(), 3u);
  EXPECT_EQ(BuyTab().Rows().Count(), 25) << "an empty page adds nothing";

  // The cheapest unit first, whatever the whole price: 29 ingots for 208 come before 5 for 40.
  const TradeShopBuyEntry cheapest = BuyTab().Rows().ShownAt(0);
  EXPECT_EQ(cheapest.NeedCost, 208);
  EXPECT_EQ(BuyTab().Rows().ShownAt(24).NeedCost, 40);
  ui.Find("BuyItemList").Get<ScrollView>()->ScrollToStart();
  ui.Run(0.2);
  const int64_t ingots = Items().GetItemCountByIndex(kIronIngot);
  BuyTab().OpenBuyWindow(cheapest);
  ui.Tap("BuyBtn");
  ui.WaitUntil([] { return Market().Settle().RowCount() == 1; }, "the bought goods");
  EXPECT_EQ(Items().GetItemCountByIndex(kDiamond), 5000 - cheapest.NeedCost);
  EXPECT_EQ(ShopManager::Instance()->NewBuyEndCount.Get(), 1);
  // Turned to the sold list, Collect all stays off over the bought row until that list answers, with nothing sold.
  Script().Delay(PacketID::CTS_TRADE_SHOP_SELLEND_LIST_REQ, 1);
  ui.Tap("ToggleSellComplete");
  ui.Run(0.3);
  EXPECT_EQ(Market().Settle().RowCount(), 1) << "the answer is still to come";
  EXPECT_TRUE(ui.IsShown("AllGetBtn"));
  EXPECT_FALSE(ui.Get<Button>("AllGetBtn").Interactable());
  ui.WaitUntil([] { return Market().Settle().RowCount() == 0; }, "the empty sold list");
  EXPECT_FALSE(ui.Get<Button>("AllGetBtn").Interactable());
  ui.WaitForHidden("SimpleServerProgress");
  TapAndWait("ToggleBuyComplete");
  ui.WaitUntil([] { return Market().Settle().RowCount() == 1; }, "the bought goods again");
  ui.Tap("GetBuyItemBtn");
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kIronIngot) == ingots + cheapest.ItemCount; }, "the goods");
  EXPECT_EQ(ShopManager::Instance()->NewBuyEndCount.Get(), 0);
  ExpectSettled(anna);
}

// A purchase made from an item's listings under All leaves the Buy tab, turned on again, on the recent listings that
// All names, even when it bought the last listing of that item.
TEST_F(MarketScenario, TheBuyTabShowsTheRecentListingsAfterTheLastListingOfAnItemIsBought) {
  sandbox::Character& anna = EnterWithDiamonds(5000);
  OpenMarket();
  ui.Tap(Row(kToughHide).Object().Find("Step1Btn")->Get<Button>()->Object());
  ui.WaitUntil([] { return BuyTab().SearchStep() == 3 && BuyTab().Rows().Count() == 1; }, "the hide's one listing");
  ui.WaitForHidden("SimpleServerProgress");
  BuyTab().OpenBuyWindow(BuyTab().Rows().ShownAt(0));
  ui.Tap("BuyBtn");
  ui.WaitUntil([] { return Market().Settle().RowCount() == 1; }, "the bought hide");
  ui.WaitForHidden("SimpleServerProgress");

  TapAndWait("BuyToggle");
  ui.WaitUntil([] { return BuyTab().SearchStep() == 1 && BuyTab().Rows().Count() > 0; }, "the recent listings");
  EXPECT_THROW(Row(kToughHide), std::runtime_error) << "the hide is sold out";
  EXPECT_TRUE(ui.IsShown("ClassFilterDropdown")) << "the groups' class filter, not the listings' sort by unit price";
  EXPECT_FALSE(ui.IsShown("EmptyBuyItemMsg"));
  ui.Run(0.3);
  ui.Screenshot("market_buy_tab_after_a_sell_out");
  ExpectSettled(anna);
}

// The Buy tab, turned on again, starts with an empty search, whatever word was searched before.
TEST_F(MarketScenario, TheBuyTabTurnedOnAgainClearsTheSearch) {
  EnterWithDiamonds(5000);
  OpenMarket();
  SearchFor("iron");
  TapAndWait("SellToggle");
  TapAndWait("BuyToggle");
  ui.WaitUntil([] { return BuyTab().SearchStep() == 1 && BuyTab().Rows().Count() > 0; }, "the recent listings");
  EXPECT_EQ(ui.Find("InputFieldSearch").Get<TextInput>()->GetText(), "");
  ui.Screenshot("market_buy_tab_search_cleared");
}

// Scrolling with the wheel is no drag: each time the list reaches its end again, the next page is asked for.
TEST_F(MarketScenario, TheWheelPagesOnWithoutADrag) {
  sandbox::Character& anna = EnterWithDiamonds(5000);
  OpenIngotListings();
  ScrollView& list = *ui.Find("BuyItemList").Get<ScrollView>();
  for (const size_t asked : {2u, 3u}) {
    list.ScrollToStart();
    ui.Run(0.1);
    list.ScrollToEnd();
    ui.Run(0.3);
    ui.WaitForHidden("SimpleServerProgress");
    EXPECT_EQ(Script().Received<CTS_TRADE_SHOP_SEARCH_3_REQ>().size(), asked);
  }
  EXPECT_EQ(BuyTab().Rows().Count(), 25);
  EXPECT_FALSE(BuyTab().IsLastBuyItemStep) << "the empty third page ends the paging";
  ExpectSettled(anna);
}

// The next page, asked for by dragging to the end, comes in where the player has scrolled: the list, sorted again,
// stays there and coasts on into the new rows.
TEST_F(MarketScenario, ThePageThatADragAsksForComesInWhereThePlayerIs) {
  sandbox::Character& anna = EnterWithDiamonds(5000);
  OpenIngotListings();
  ScrollView& list = *ui.Find("BuyItemList").Get<ScrollView>();
  const float end = list.MaxPosition().y;
  ASSERT_GT(end, 0);
  for (int drag = 0; drag < 6 && Script().Count(PacketID::CTS_TRADE_SHOP_SEARCH_3_REQ) < 2; ++drag) {
    ui.Drag("BuyItemList", {0, 600}, 0.3);
  }
  // The server's first two pages of the ingots, the cheapest first.
  size_t listed = 0;
  for (int page = 0; page < 2; ++page) {
    listed += sandbox::MarketPage(World(), kIronIngot, 0, TradeShopSearch3Type::SellPriceLow, page).size();
  }
  const bool came = SeenWithin(ui, [&] { return BuyTab().Rows().Count() == static_cast<int>(listed); });
  ExpectSeen("a drag to the list's end brought no next page", came,
             fmt::format("{} listings of the server's {}, after {} pages asked", BuyTab().Rows().Count(), listed,
                         Script().Count(PacketID::CTS_TRADE_SHOP_SEARCH_3_REQ)));
  ui.Run(1);
  ui.WaitForHidden("SimpleServerProgress");
  // Where the first page ended, or on into the new page.
  ExpectSeen("the next page took the list from where the player had dragged it", list.Position().y >= end - 1,
             fmt::format("the list at {:.0f}, where the first page ended at {:.0f}", list.Position().y, end));
  ui.Screenshot("market_next_page");
  ExpectSettled(anna);
}

// One's own listing stays in the list with a notice; a listing that is gone leaves it.
TEST_F(MarketScenario, ARefusedPurchaseKeepsOnlyTheBuyersOwnListing) {
  sandbox::Character& anna = EnterWithDiamonds(5000);
  const TradeShopBuyEntry first = OpenIngotListings();

  Script().Refuse(PacketID::CTS_TRADE_SHOP_ITEM_BUY_REQ, ErrorCode::eFailure_TradeShop_BuyFailMyItem);
  BuyTab().OpenBuyWindow(first);
  ui.Tap("BuyBtn");
  ui.WaitForText("You cannot buy your own listing.");
  EXPECT_TRUE(BuyTab().Rows().FindListing(first.TradeTableSeq)) << "405 keeps the row";
  ui.Tap("Button_OK");

  Script().Refuse(PacketID::CTS_TRADE_SHOP_ITEM_BUY_REQ, ErrorCode::eFailure_TradeShop_BuyFail01);
  BuyTab().OpenBuyWindow(first);
  ui.Tap("BuyBtn");
  ui.WaitUntil([&] { return !BuyTab().Rows().FindListing(first.TradeTableSeq); }, "the row to go");
  EXPECT_EQ(Items().GetItemCountByIndex(kDiamond), 5000);
  ExpectSettled(anna);
}

// A collection lands in the bag and the counts even when the market is gone before its answer comes.
TEST_F(MarketScenario, ACollectionLandsAfterTheMarketIsGone) {
  sandbox::Character& anna = EnterWithDiamonds(5000);
  const TradeShopBuyEntry cheapest = OpenIngotListings();
  const int64_t ingots = Items().GetItemCountByIndex(kIronIngot);
  BuyTab().OpenBuyWindow(cheapest);
  ui.Tap("BuyBtn");
  ui.WaitUntil([] { return Market().Settle().RowCount() == 1; }, "the bought goods");
  ui.Tap("GetBuyItemBtn");
  ASSERT_EQ(Items().GetItemCountByIndex(kIronIngot), ingots) << "the answer is still on its way";
  Market().Object().Destroy();
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kIronIngot) == ingots + cheapest.ItemCount; }, "the goods");
  EXPECT_EQ(ShopManager::Instance()->NewBuyEndCount.Get(), 0);
  ExpectSettled(anna);
}

// Goods that arrive as a stack of their own are held back from trade until the moment that the answer gives
// (a point in time, not a span from now), on the server's local clock.
TEST_F(MarketScenario, CollectedGoodsAreHeldBackFromTrade) {
  EnterWithDiamonds(5000);
  BuyTab().OpenBuyWindow(OpenIngotListings());
  ui.Tap("BuyBtn");
  ui.WaitUntil([] { return Market().Settle().RowCount() == 1; }, "the bought goods");
  const int64_t heldUntil = Helpers::GetNowTime().UnixSeconds() + 86400;
  Script().Answer(PacketID::CTS_TRADE_SHOP_BUY_ITEM_CALC_REQ, [heldUntil](sandbox::Call& call) {
    call.Reply(STC_TRADE_SHOP_BUY_ITEM_CALC_ACKT{
        .BuyItem = ServerItemInfoT{.ItemSeq = 9001, .ItemIndex = kIronIngot, .ItemLevel = 2, .ItemCount = 5},
        .BuyItemTSTerm = heldUntil});
  });
  ui.Tap("GetBuyItemBtn");
  ui.WaitUntil([] { return bool(Items().GetItemBySeq(9001)); }, "the goods");
  const ItemInfo& goods = *Items().GetItemBySeq(9001);
  EXPECT_EQ(goods.ItemAmount, 5);
  EXPECT_EQ(goods.ItemLevel, 2);
  EXPECT_EQ(goods.ItemTradeLimitTime, Helpers::GetNowLocaleTimeByAddSecond(heldUntil));
  EXPECT_FALSE(goods.IsEquipped());
}

// Buy tapped twice before its answer comes buys the listing once, and no refusal of the second follows the purchase.
TEST_F(MarketScenario, ADoubleTapOfBuyBuysOnce) {
  sandbox::Character& anna = EnterWithDiamonds(5000);
  const TradeShopBuyEntry cheapest = OpenIngotListings();
  BuyTab().OpenBuyWindow(cheapest);
  ui.Run(0.3);
  Script().Delay(PacketID::CTS_TRADE_SHOP_ITEM_BUY_REQ, 0.3);
  const Vec2 buy = RectTransform::Of(ui.Find("BuyBtn")).ScreenRect().Center();
  ui.TapAt(buy);
  ui.TapAt(buy);
  ui.WaitUntil([] { return Market().Settle().RowCount() == 1; }, "the bought goods");
  ui.Run(1);
  EXPECT_EQ(Script().Count(PacketID::CTS_TRADE_SHOP_ITEM_BUY_REQ), 1);
  EXPECT_EQ(Items().GetItemCountByIndex(kDiamond), 5000 - cheapest.NeedCost);
  EXPECT_THAT(LoggedText(), testing::Not(testing::HasSubstr("The server refused")));
  ExpectSettled(anna);
}

// Another listing's Buy, tapped while the first purchase waits for its answer, buys that listing too.
TEST_F(MarketScenario, AnotherListingIsBoughtWhileTheFirstPurchaseWaits) {
  sandbox::Character& anna = EnterWithDiamonds(5000);
  const TradeShopBuyEntry first = OpenIngotListings();
  const TradeShopBuyEntry second = BuyTab().Rows().ShownAt(1);
  Script().Delay(PacketID::CTS_TRADE_SHOP_ITEM_BUY_REQ, 1);
  BuyTab().OpenBuyWindow(first);
  ui.Tap("BuyBtn");
  ui.Tap("BuyWindowCloseBtn2");
  BuyTab().OpenBuyWindow(second);
  ui.Tap("BuyBtn");
  ui.WaitUntil([] { return Market().Settle().RowCount() == 2; }, "both bought goods");
  EXPECT_EQ(Script().Count(PacketID::CTS_TRADE_SHOP_ITEM_BUY_REQ), 2);
  EXPECT_EQ(Items().GetItemCountByIndex(kDiamond), 5000 - first.NeedCost - second.NeedCost);
  ExpectSettled(anna);
}

// A cut in the middle of a purchase drops the row and the dialog, and pays nothing.
TEST_F(MarketScenario, ACutConnectionDuringAPurchase) {
  sandbox::Character& anna = EnterWithDiamonds(5000);
  const TradeShopBuyEntry first = OpenIngotListings();
  Script().CutOn(PacketID::CTS_TRADE_SHOP_ITEM_BUY_REQ);
  BuyTab().OpenBuyWindow(first);
  ui.Tap("BuyBtn");
  ui.WaitUntil([&] { return !BuyTab().Rows().FindListing(first.TradeTableSeq); }, "the row to go");
  EXPECT_FALSE(ui.IsShown("BuyWindow"));
  EXPECT_EQ(Items().GetItemCountByIndex(kDiamond), 5000);
  ExpectSettled(anna);
}

// Listed at a fair price, the ingots sell to the sandbox's buyer; the proceeds are collected and the sale is history.
TEST_F(MarketScenario, ListAnItemHaveItBoughtAndCollectTheProceeds) {
  sandbox::Character& anna = EnterWithDiamonds(0);
  OpenMarket();
  ui.Tap("SellToggle");
  ui.WaitUntil([] { return Market().Sell()._SellSlotMaxCountValue > 0; }, "the sell list");
  ui.WaitForHidden("SimpleServerProgress");
  ui.Tap(InventorySlotIn("TradeInventory", kIronIngot));
  ui.WaitForShown("SellWindow");
  EXPECT_TRUE(ui.IsShown("SellCostSetFocus")) << "the dialog opens on the price";
  // The floor of the item's price, not the cheapest listing on sale; a sale at the floor still pays the seller.
  EXPECT_EQ(ui.TextOf("LimitCost"), "Lowest price allowed : 2");
  EXPECT_EQ(ui.TextOf("GetCost"), "1");
  ui.Tap("SellCountSetBtn");
  EXPECT_TRUE(ui.Get<Button>("Max").Interactable()) << "the count may be the whole stack";
  ui.Tap("Key6");
  ui.Tap("SellCostSetBtn");
  EXPECT_EQ(ui.TextOf("Input"), "2") << "the keypad starts from the price shown";
  ui.Tap("Key3");
  ui.Tap("Key0");
  EXPECT_EQ(ui.TextOf("SellCountText"), "6");
  EXPECT_EQ(ui.TextOf("SellCostText"), "30");
  EXPECT_EQ(ui.TextOf("Input"), "30") << "the keypad shows what the price reads";
  const TradeShopSellFigures figures = TradeShopSellFigures::Of(30, 6);
  EXPECT_EQ(ui.TextOf("GetCost"), std::to_string(figures.Proceeds));
  EXPECT_EQ(ui.TextOf("PerOneCost"), "5");
  ui.Screenshot("market_sell");
  const int64_t zen = Items().GetItemCountByIndex(kZen), ingots = Items().GetItemCountByIndex(kIronIngot);
  ui.Tap("SellBtn");
  Confirm("List Iron Ingot ×6 on the market?");
  ui.WaitUntil([] { return Market().Sell().Listings().size() == 1; }, "the listing");
  EXPECT_EQ(Items().GetItemCountByIndex(kIronIngot), ingots - 6);
  EXPECT_EQ(Items().GetItemCountByIndex(kZen), zen - figures.ListingFee);
  ExpectSettled(anna);

  // Preparing, then on sale; the sandbox's buyer takes it soon after.
  ui.WaitUntil([] { return ShopManager::Instance()->NewSellEndCount.Get() == 1; }, "the sale notice",
               TableManager::Vars()->TradeShop_ListDelayTime + 10.0);
  EXPECT_TRUE(ui.IsShown("CalculateToggleNotice"));
  // The sold listing leaves the sell tab that showed it.
  ui.WaitUntil([] { return Market().Sell().Listings().empty(); }, "the sold listing off the sell tab");
  ui.WaitForHidden("SimpleServerProgress");
  EXPECT_TRUE(ui.IsShown("EmptySellItemMsg"));
  EXPECT_EQ(ui.TextOf("SellSlotCount"), "0/" + std::to_string(TableManager::Vars()->TradeShop_ListSlotMin_Cnt));
  ui.Screenshot("market_sold_off_the_list");
  TapAndWait("CalculateToggle");
  TapAndWait("ToggleSellComplete");
  ui.WaitUntil([] { return Market().Settle().RowCount() == 1; }, "the sold listing");
  EXPECT_TRUE(ui.IsShown("CommissionIcon")) << "the tax is taken in the sale's currency, and says so";
  ui.Screenshot("market_settle");
  EXPECT_TRUE(ui.Get<Button>("AllGetBtn").Interactable());
  ui.Tap("GetSellRewardBtn");
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kDiamond) == figures.Proceeds; }, "the proceeds");
  EXPECT_FALSE(ui.Get<Button>("AllGetBtn").Interactable()) << "nothing is left to collect";
  ui.Screenshot("market_settle_empty");
  EXPECT_EQ(ShopManager::Instance()->NewSellEndCount.Get(), 0);
  EXPECT_FALSE(ui.IsShown("CalculateToggleNotice"));

  TapAndWait("ToggleSellHistory");
  ui.WaitUntil([] { return Market().Settle().RowCount() == 1; }, "the history");
  ui.Screenshot("market_history");
  ExpectSettled(anna);
}

// A sale told while the sold list shows joins it; collect-all takes every sold listing, one answer after another, and
// ends with nothing left waiting.
TEST_F(MarketScenario, CollectAllTakesEverySale) {
  sandbox::Character& anna = EnterWithDiamonds(0);
  OpenMarket();
  TapAndWait("SellToggle");
  for (const int32_t item : {kIronIngot, kToughHide}) {
    ui.Tap(InventorySlotIn("TradeInventory", item));
    ui.WaitForShown("SellWindow");
    Market().Sell().SetSellCost(10);
    const size_t listed = Market().Sell().Listings().size();
    ui.Tap("SellBtn");
    Confirm("on the market?");
    ui.WaitUntil([&] { return Market().Sell().Listings().size() == listed + 1; }, "the listing");
  }
  TapAndWait("CalculateToggle");
  TapAndWait("ToggleSellComplete");
  EXPECT_TRUE(ui.IsShown("EmptyCalculateMsg")) << "nothing has sold yet";
  ui.WaitUntil([] { return ShopManager::Instance()->NewSellEndCount.Get() == 2; }, "both sales",
               TableManager::Vars()->TradeShop_ListDelayTime + 10.0);
  ui.WaitUntil([] { return Market().Settle().RowCount() == 2; }, "the sold listings, untouched");
  ui.WaitForHidden("SimpleServerProgress");
  EXPECT_FALSE(ui.IsShown("EmptyCalculateMsg"));
  EXPECT_TRUE(ui.Get<Button>("AllGetBtn").Interactable());
  ui.Screenshot("market_sold_while_shown");
  ui.Tap("AllGetBtn");
  ui.WaitUntil([] { return !Market().Settle().IsAllReceiveMode(); }, "the end of the run");
  EXPECT_EQ(Script().Received<CTS_TRADE_SHOP_SELL_ITEM_CALC_REQ>().size(), 2u);
  EXPECT_EQ(ShopManager::Instance()->NewSellEndCount.Get(), 0);
  EXPECT_TRUE(ui.IsShown("EmptyCalculateMsg"));
  EXPECT_FALSE(ui.Get<Button>("AllGetBtn").Interactable());
  ExpectSettled(anna);
}

// A bought slot shows at once, and its diamonds leave the bag.
TEST_F(MarketScenario, AnExtraListingSlotIsPaidInDiamonds) {
  sandbox::Character& anna = EnterWithDiamonds(100);
  OpenMarket();
  TapAndWait("SellToggle");
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  ui.Tap("SlotExpansionBtn");
  ui.Tap("Button_Accept");
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kDiamond) == 100 - vars.TradeShop_ListAddSlot_Cost; },
               "the payment");
  EXPECT_EQ(ui.TextOf("SellSlotCount"), "0/" + std::to_string(vars.TradeShop_ListSlotMin_Cnt + 1));
  ExpectSettled(anna);
}

// A listing nobody takes at its price comes back whole when it is cancelled.
TEST_F(MarketScenario, ACancelledListingComesBack) {
  sandbox::Character& anna = EnterWithDiamonds(0);
  OpenMarket();
  TapAndWait("SellToggle");
  const int64_t ingots = Items().GetItemCountByIndex(kIronIngot);
  ui.Tap(InventorySlotIn("TradeInventory", kIronIngot));
  ui.WaitForShown("SellWindow");
  Market().Sell().SetSellCount(2);
  Market().Sell().SetSellCost(500);
  ui.Tap("SellBtn");
  Confirm("on the market?");
  ui.WaitUntil([] { return Market().Sell().Listings().size() == 1; }, "the listing");
  EXPECT_EQ(ui.TextOf("SellSlotCount"), "1/" + std::to_string(TableManager::Vars()->TradeShop_ListSlotMin_Cnt));
  ui.Run(2);
  ui.Tap("CancelBtn");
  Confirm("Take this listing off the market?");
  ui.WaitUntil([] { return Market().Sell().Listings().empty(); }, "the cancel");
  EXPECT_EQ(Items().GetItemCountByIndex(kIronIngot), ingots) << "the stack comes back whole";
  EXPECT_TRUE(ui.IsShown("EmptySellItemMsg"));
  ExpectSettled(anna);
}

// Turning the order over on a page of listings lists the same item again, dearest unit first, and stays on its
// listings.
TEST_F(MarketScenario, TheOrderTurnsOverOnTheListingsPage) {
  EnterWithDiamonds(0);
  const TradeShopBuyEntry cheapest = OpenIngotListings();
  ui.Tap("SortBtn");
  ui.Run(0.2);
  ui.WaitForHidden("SimpleServerProgress");
  EXPECT_EQ(BuyTab().SearchStep(), 3);
  ASSERT_EQ(BuyTab().Rows().Count(), 20);
  EXPECT_EQ(Script().Received<CTS_TRADE_SHOP_SEARCH_3_REQ>().back().SortType, TradeShopSearch3Type::SellPriceHigh);
  // In cents, as the rows show and sort by it.
  const auto unit = [](const TradeShopBuyEntry& entry) { return std::round(100.0 * entry.NeedCost / entry.ItemCount); };
  for (int row = 1; row < 20; ++row) {
    EXPECT_EQ(BuyTab().Rows().ShownAt(row).ItemIndex, kIronIngot);
    EXPECT_GE(unit(BuyTab().Rows().ShownAt(row - 1)), unit(BuyTab().Rows().ShownAt(row))) << row;
  }
  EXPECT_GT(unit(BuyTab().Rows().ShownAt(0)), unit(cheapest));
  ui.Screenshot("market_listings_dearest_first");
}

// The player's one listing, whose time is over.
void EndedListing(sandbox::Call& call) {
  STC_TRADE_SHOP_SELL_LIST_ACKT answer;
  answer.SearchResult.emplace_back(
      TradeShopInfo_3T{.TradeShopTableSeq = 41,
                       .TradeShopItem = TradeShopItemInfoT{.ItemIndex = kIronIngot, .ItemCount = 3},
                       .SellPrice = 30,
                       .EndRemainSec = -5});
  call.Reply(answer);
}

// An ended listing goes up again; an acceptance that gives it a new key moves the row to that key.
TEST_F(MarketScenario, ARelistedListingTakesTheKeyItIsGiven) {
  EnterWithDiamonds(0);
  Script().Answer(PacketID::CTS_TRADE_SHOP_SELL_LIST_REQ, EndedListing);
  Script().Answer(PacketID::CTS_TRADE_SHOP_ITEM_SELL_RETRY_REQ, [](sandbox::Call& call) {
    call.Reply(STC_TRADE_SHOP_ITEM_SELL_RETRY_2_ACKT{
        .TradeShopTableSeq = 41, .EndRemainSec = 100000, .NewTradeShopTableSeq = 42});
  });
  OpenMarket();
  ui.WaitUntil([] { return Market().Sell().Listings().size() == 1; }, "the sell list");
  EXPECT_TRUE(ui.IsShown("SellToggleNotice")) << "an ended listing marks the tab";
  Script().Answer(PacketID::CTS_TRADE_SHOP_SELL_LIST_REQ, EndedListing);
  TapAndWait("SellToggle");
  ui.Tap("ReTryBtn");
  ui.WaitUntil([] { return Market().Sell().Listings().front().TradeShopTableSeq == 42; }, "the new key");
  EXPECT_FALSE(Market().Sell().ListingRowAt(0)->Ended());
  EXPECT_EQ(ShopManager::Instance()->NewSellingCount.Get(), 0);
  EXPECT_FALSE(ui.IsShown("SellToggleNotice"));
}

// The categories of the buy tab: all, then each main category once, in the table's order. A main category opens its
// kinds and is marked; a second tap closes them and marks all again; a kind asks for its groups.
TEST_F(MarketScenario, ACategoryOpensItsKindsAndASecondTapClosesThem) {
  EnterWithDiamonds(0);
  OpenMarket();
  const auto titles = [this](std::string_view list) {
    std::vector<std::string> shown;
    if (!ui.IsShown(list)) return shown;
    for (SceneObject* object : ui.Find(list).Subtree()) {
      if (object->Get<TradeShopSubcategoryView>() && object->ActiveInHierarchy())
        shown.push_back(object->Find("Title")->Get<Text>()->GetText());
    }
    return shown;
  };
  const auto marked = [this] {
    std::vector<std::string> shown;
    for (SceneObject* object : ui.Find("BuySubCategoryContent").Subtree()) {
      if (object->Get<TradeShopSubcategoryView>() && object->Find("Selected")->ActiveSelf())
        shown.push_back(object->Find("Title")->Get<Text>()->GetText());
    }
    return shown;
  };
  const auto tap = [this](std::string_view list, const std::string& title) {
    for (SceneObject* object : ui.Find(list).Subtree()) {
      if (object->Get<TradeShopSubcategoryView>() && object->ActiveInHierarchy() &&
          object->Find("Title")->Get<Text>()->GetText() == title) {
        ui.Tap(*object->Find("BgBtn"));
        ui.Run(0.2);
        ui.WaitForHidden("SimpleServerProgress");
        return;
      }
    }
    FAIL() << "no category " << title;
  };
  const std::string all = ToLocales("TradeShop_UI_006"), weapons = ToLocales("TabType_Weapon");
  EXPECT_EQ(titles("BuySubCategoryContent"),
            (std::vector<std::string>{all, weapons, ToLocales("TabType_Armor"), ToLocales("TabType_Accessory"),
                                      ToLocales("Producion_UI_006")}));
  EXPECT_EQ(marked(), std::vector<std::string>{all});

  const int recent = BuyTab().Rows().Count();
  tap("BuySubCategoryContent", weapons);
  EXPECT_EQ(titles("BuySubSubCategoryContent").size(), 6u) << "dagger, sword, axe, gun, staff and tonfa";
  EXPECT_EQ(marked(), std::vector<std::string>{weapons});
  // A main category only opens its kinds: the recent listings stay until a kind asks for its own.
  EXPECT_TRUE(Script().Received<CTS_TRADE_SHOP_SEARCH_1_TAB_REQ>().empty());
  EXPECT_EQ(BuyTab().Rows().Count(), recent);
  tap("BuySubCategoryContent", weapons);
  EXPECT_TRUE(titles("BuySubSubCategoryContent").empty());
  EXPECT_EQ(marked(), std::vector<std::string>{all}) << "the second tap closes the category";

  tap("BuySubCategoryContent", weapons);
  tap("BuySubSubCategoryContent", titles("BuySubSubCategoryContent").front());
  EXPECT_EQ(BuyTab()._SelectBuySubTap, TBL::TradeTabType_Sub_Weapon_Dagger);
  EXPECT_EQ(Script().Received<CTS_TRADE_SHOP_SEARCH_1_TAB_REQ>().size(), 1u);
  EXPECT_TRUE(titles("BuySubSubCategoryContent").empty()) << "a kind closes the kinds";
  EXPECT_EQ(marked(), std::vector<std::string>{weapons});
}

// From an item's description the market opens on its kind: the enchant levels of a piece of equipment, the groups of
// a material's category.
TEST_F(MarketScenario, ALinkFromAnItemOpensItsCategory) {
  constexpr int kSteelSword = 10010201;
  EnterWithDiamonds(0);
  Market().OpenTradeShopLink(kSteelSword);
  ui.WaitUntil([] { return BuyTab().SearchStep() == 2; }, "the enchant levels");
  EXPECT_EQ(BuyTab().Rows().Count(), 2) << "levels 0 and 3";
  EXPECT_EQ(BuyTab()._SelectBuyTap, TBL::TradeTabType_Main_Weapon);
  EXPECT_TRUE(ui.IsShown("BackBtn"));
  Market().Close();
  Market().OpenTradeShopLink(kToughHide);
  ui.WaitUntil([] { return BuyTab().SearchStep() == 1; }, "the category's groups");
  EXPECT_EQ(BuyTab()._SelectBuySubTap, TBL::TradeTabType_Sub_MakeMaterial);
  EXPECT_TRUE(Script().Received<CTS_TRADE_SHOP_SELL_LIST_REQ>().empty()) << "a link asks for no sell list";
}

}  // namespace
}  // namespace farland
