#include "ui/features/cash_shop/view/cash_shop_ui.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/state/user_info.h"
#include "data/tables/groups/ceiling_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/engine.h"
#include "net/client/network_client.h"
#include "platform/store/store_iap_helper.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/poly_pet.h"
#include "protocol/messages/shop.h"
#include "protocol/messages/storage.h"
#include "rules/item_texts.h"
#include "tests/scenarios/guide_overlay.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/features/cash_shop/view/cash_product_slot.h"
#include "ui/features/cash_shop/view/slot_machine_ex.h"
#include "ui/features/cash_shop/view/slot_machine_item.h"
#include "ui/features/cash_shop/view/slot_machine_single.h"
#include "ui/features/cash_shop/view/slot_machine_system.h"
#include "ui/features/cash_shop/view/special_cash_shop_ceiling_select_view.h"
#include "ui/features/cash_shop/view/special_cash_shop_ui.h"
#include "ui/features/mission/view/content_quest.h"
#include "ui/framework/global_popup.h"

namespace farland {
namespace {

constexpr int32_t kDiamond = 11040102;
constexpr int32_t kAdventurerPackage = 5003, kHandfulOfDiamonds = 5001, kStarterPackage = 5004,
                  kLimitedBlessings = 5009;
constexpr int32_t kPolySummon = 101001, kGrandPolySummon = 101002, kTicketPetSummon = 101006;
constexpr int32_t kSummonTicket = 11110102;
constexpr int32_t kSummonShopGuide = 4;

class CashShopScenario : public ItemScenario {
 protected:
  static CashShopUI& Shop() { return *CashShopUI::Instance(); }
  static int64_t Diamonds() { return Items().GetItemCountByIndex(kDiamond); }

  sandbox::Character& Enter() {
    sandbox::Character& anna = Stage(kFighter, "Anna");
    anna.level = 20;
    EnterWorld(anna);
    WaitUntilFree();
    ui.WaitForHidden("MapBanner");
    return anna;
  }
  void OpenShop() {
    ui.TapWhenReady("ShopBtn");
    ui.Run(0.6);
    ASSERT_TRUE(CashShopUI::IsOpen());
  }
  void TapProduct(int32_t shopIndex) { ui.Tap(*Shop().GetCashShopSlot(shopIndex)->Object().Find("SlotBtn")); }
  void ExpectAtRest(const sandbox::Character& character) {
    ui.Run(0.3);
    EXPECT_FALSE(GlobalPopup::Instance()->IsWaiting()) << "a spinner is up";
    ExpectSameItems(character);
  }
};

TEST_F(CashShopScenario, BuyingAPackageWithDiamonds) {
  sandbox::Character& anna = Enter();
  OpenShop();
  EXPECT_TRUE(ui.Get<Toggle>("PakageToggle").IsOn()) << "the shop opens on its packages";
  ui.Screenshot("cash_shop");
  // The background's embers drift behind the products' solid panel: none shows through the list.
  SceneObject& embers = ui.Find("CashShopUI/BgEffectParent");
  for (int moment = 0; moment < 4; ++moment, ui.Run(0.8)) {
    EXPECT_EQ(DrawnWithin(embers, RectTransform::Of(ui.Find("Products")).ScreenRect()), 0) << moment;
  }
  // The month's products are those that the server names.
  ui.Tap("MonthToggle");
  EXPECT_EQ(Shop().ShownCount(), 2);
  ui.Tap("PakageToggle");
  // The product's details name it in their header.
  ui.Tap(*Shop().GetCashShopSlot(kAdventurerPackage)->Object().Find("Detail"));
  ui.WaitForShown("ShopInfoPopup/InfoMain");
  ExpectTitledInItsHeader("ShopInfoPopup/InfoTitle", "ShopInfoPopup/InfoClose");
  ui.Screenshot("cash_shop_details");
  ui.Tap("InfoClose");
  ui.WaitForHidden("ShopInfoPopup/InfoMain");
  const int64_t diamonds = Diamonds();
  TapProduct(kAdventurerPackage);
  ASSERT_TRUE(Shop().BuyPopupShown());
  ui.Tap("Buy1");
  EXPECT_EQ(ui.TextOf("BuyAmountText"), "2");
  EXPECT_EQ(ui.TextOf("BuyCostText"), "240");
  ui.Screenshot("cash_shop_buy");
  ui.Tap("BuyOk");
  ui.Tap("BuyOk");
  ui.WaitUntil([&] { return Diamonds() == diamonds - 240; }, "the purchase");
  EXPECT_FALSE(Shop().BuyPopupShown());
  EXPECT_EQ(Script().Received<CTS_CASH_SHOP_BUY_ITEM_REQ>().size(), 1u) << "a second tap waits for the answer";
  ExpectAtRest(anna);
}

// A guide's target is a product that the tab shows, priced free; the shop's price comes back when the guide is done.
TEST_F(CashShopScenario, AGuidedProductIsOneThatTheTabShows) {
  Enter();
  OpenShop();
  EXPECT_FALSE(Shop().GetProductItem(kLimitedBlessings)) << "a product of another tab";
  ui.Tap("TimeToggle");
  ui.Run(0.2);
  const auto target = Shop().GetProductItem(kLimitedBlessings);
  ASSERT_TRUE(target);
  EXPECT_EQ(target.Get(), &Shop().GetCashShopSlot(kLimitedBlessings)->Object());
  EXPECT_EQ(target->Find("PriceText")->Get<Text>()->GetText(), "Free");
  ui.Screenshot("cash_shop_guided_product");
  Shop().GetCashShopSlot(kLimitedBlessings)->SetReturnPrice();
  EXPECT_NE(target->Find("PriceText")->Get<Text>()->GetText(), "Free");
}

// The products stand in two rows filled column by column, and the guide's product brings its column to the start of
// the list: a column is a cell and a gap wide, and one past the end stops at the end.
TEST_F(CashShopScenario, TheProductsFillTwoRowsColumnByColumn) {
  Enter();
  OpenShop();
  ui.Tap("UpgradeToggle");
  ui.Run(0.2);
  ASSERT_EQ(Shop().ShownCount(), 10);
  const auto place = [](int32_t shopIndex) {
    return RectTransform::Of(Shop().GetCashShopSlot(shopIndex)->Object()).ScreenRect();
  };
  constexpr int32_t kFirst = 5007, kSecond = 5011, kThird = 5012, kFifth = 5014, kTenth = 5019;
  EXPECT_EQ(place(kSecond).x, place(kFirst).x) << "the second product stands below the first";
  EXPECT_NEAR(std::abs(place(kSecond).y - place(kFirst).y), 248, 0.5);
  EXPECT_EQ(place(kThird).y, place(kFirst).y) << "the third begins the next column";
  EXPECT_NEAR(place(kThird).x - place(kFirst).x, 260, 0.5);
  ui.Screenshot("cash_shop_columns");

  const ScrollView& list = ui.Get<ScrollView>("Products");
  ASSERT_GE(list.MaxPosition().x, 260) << "five columns are wider than the list";
  ASSERT_TRUE(Shop().GetProductItem(kThird));
  EXPECT_EQ(list.Position(), Vec2(260, 0)) << "the second column at the start";
  ASSERT_TRUE(Shop().GetProductItem(kFirst));
  EXPECT_EQ(list.Position(), Vec2(0, 0));
  ASSERT_TRUE(Shop().GetProductItem(kTenth));
  EXPECT_EQ(list.Position(), list.MaxPosition()) << "the last column stops at the list's end";
  ui.Run(0.5);
  EXPECT_EQ(list.Position(), list.MaxPosition()) << "and stays there";
  ui.Screenshot("cash_shop_guided_column");
  // A place past the shown products brings the column before it.
  Shop().ScrollMove(4, 2);
  EXPECT_EQ(list.Position(), Vec2(260, 0));
  EXPECT_TRUE(Shop().GetProductItem(kFifth));
}

// Reopened after another tab was scrolled to its end, the shop shows its packages from the list's first column: the
// slots of the last opening, which go at the end of the frame, take no cells.
TEST_F(CashShopScenario, ReopenedTheShopShowsItsPackagesFromTheStart) {
  Enter();
  OpenShop();
  ui.Tap("UpgradeToggle");
  ui.Run(0.2);
  const ScrollView& list = ui.Get<ScrollView>("Products");
  ui.Drag("Products", {-2000, 0});
  ui.Run(1);
  ASSERT_EQ(list.Position(), list.MaxPosition()) << "the upgrades scrolled to their end";
  ui.Tap("CloseBtn");
  ui.Run(0.6);
  OpenShop();
  EXPECT_EQ(list.Position(), Vec2(0, 0));
  EXPECT_EQ(list.MaxPosition(), Vec2(0, 0)) << "two packages fill one column";
  const Rect view = RectTransform::Of(list.Object()).ScreenRect();
  for (const int32_t shopIndex : {kAdventurerPackage, kStarterPackage}) {
    const Rect slot = RectTransform::Of(Shop().GetCashShopSlot(shopIndex)->Object()).ScreenRect();
    EXPECT_EQ(slot.Intersection(view), slot) << shopIndex << " stands in the list";
  }
  ui.Screenshot("cash_shop_reopened");
}

// The count stops at what is left of the limit, and a product bought up is marked unavailable.
TEST_F(CashShopScenario, ALimitedProductStopsAtItsMaximum) {
  sandbox::Character& anna = Enter();
  OpenShop();
  ui.Tap("TimeToggle");
  ui.Run(0.2);
  TapProduct(kLimitedBlessings);
  ui.Tap("Buy10");
  EXPECT_EQ(ui.TextOf("BuyAmountText"), "2");
  const int64_t diamonds = Diamonds();
  ui.Tap("BuyOk");
  ui.WaitUntil([&] { return Diamonds() == diamonds - 80; }, "the purchase");
  ui.Run(0.3);
  const CashProductSlot& slot = *Shop().GetCashShopSlot(kLimitedBlessings);
  EXPECT_TRUE(slot.maxBuy && slot.LimitShown());
  EXPECT_EQ(slot.Object().Find("LimitText")->Get<Text>()->GetText(), "Per account 2/2");
  ExpectAtRest(anna);
}

// Receiving everything stops at the first entry that the bag has no room for, which stays in the box.
TEST_F(CashShopScenario, ReceivingAllStopsWhenTheBagIsFull) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.level = 20;
  constexpr int32_t kIngot = 11050101;
  for (int32_t level = 1;; ++level) {
    int64_t used = 0;
    for (const auto& item : anna.inventory.items) {
      const auto row = TableManager::GetItem(item.ItemIndex);
      used += row && row->IsViewInventory && item.EquipType == 0 ? 1 : 0;
    }
    if (used >= TableManager::Vars()->Inventory_DefaultSlotsCnt - 4) break;
    anna.inventory.Add(World(), kIngot, 1, level);
  }
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  OpenShop();
  const int32_t room = Items().FreeSlots();
  ASSERT_GE(room, 1);

  // One entry more than the bag has room for, of one new card each, which the box hands over as the sandbox's bag
  // takes them.
  STC_CASH_SHOP_STORE_LIST_ACKT box;
  for (int32_t i = 0; i <= room; ++i) {
    box.ResultInfo.push_back(CashShopStoreItemInfoT{
        .CashShopStoreSeq = 90 + i, .CashShopIndex = kAdventurerPackage, .ItemIndex1 = 11130301 + i, .ItemCount1 = 1});
  }
  Script().Answer(PacketID::CTS_CASH_SHOP_STORE_LIST_REQ, [box](sandbox::Call& call) { call.Reply(box); });
  for (int32_t i = 0; i < room; ++i) {
    Script().Answer(PacketID::CTS_CASH_SHOP_STORE_ITEM_GET_REQ, [i, &anna, this](sandbox::Call& call) {
      const ServerItemInfoT card = anna.inventory.Add(World(), 11130301 + i, 1);
      call.Reply(STC_CASH_SHOP_STORE_ITEM_GET_ACKT{.GetItem = {UpdateItemInfoT{.ItemSeq = card.ItemSeq,
                                                                               .ItemIndex = card.ItemIndex,
                                                                               .ItemAddCount = 1,
                                                                               .ItemTotCount = card.ItemCount}}});
    });
  }
  ui.Tap("Storage");
  ui.WaitUntil([&] { return Shop().StorageRowCount() == room + 1; }, "the box");
  ui.Tap("Receive");
  ui.WaitForText("Your bag is full.");
  EXPECT_EQ(Shop().StorageRowCount(), 1);
  EXPECT_EQ(std::ssize(Script().Received<CTS_CASH_SHOP_STORE_ITEM_GET_REQ>()), room) << "the last is not asked for";
  ExpectAtRest(anna);
}

// The storage button's mark is worked out as the shop opens and as the player goes back to the products: emptying the
// box or listing a fuller one on the storage page leaves it as it was.
TEST_F(CashShopScenario, TheStorageMarkChangesOnlyAtTheOpeningAndOnTheWayBack) {
  sandbox::Character& anna = Enter();
  constexpr int32_t kCard = 11130301;
  const auto listing = [this](std::vector<int64_t> seqs) {
    STC_CASH_SHOP_STORE_LIST_ACKT box;
    for (const int64_t seq : seqs)
      box.ResultInfo.push_back(CashShopStoreItemInfoT{
          .CashShopStoreSeq = seq, .CashShopIndex = kAdventurerPackage, .ItemIndex1 = kCard, .ItemCount1 = 1});
    Script().Answer(PacketID::CTS_CASH_SHOP_STORE_LIST_REQ, [box](sandbox::Call& call) { call.Reply(box); });
  };
  Script().Answer(PacketID::CTS_CASH_SHOP_STORE_ITEM_GET_REQ, [&anna, this](sandbox::Call& call) {
    const ServerItemInfoT card = anna.inventory.Add(World(), kCard, 1);
    call.Reply(STC_CASH_SHOP_STORE_ITEM_GET_ACKT{
        .GetItem = {UpdateItemInfoT{
            .ItemSeq = card.ItemSeq, .ItemIndex = card.ItemIndex, .ItemAddCount = 1, .ItemTotCount = card.ItemCount}}});
  });
  listing({90});
  listing({90});
  OpenShop();
  EXPECT_TRUE(ui.IsShown("NewMail"));
  ui.Tap("Storage");
  ui.WaitUntil([&] { return Shop().StorageRowCount() == 1; }, "the box");
  ui.Tap("Receive");
  ui.WaitUntil([&] { return Shop().StorageRowCount() == 0; }, "the entry received");
  EXPECT_TRUE(ui.IsShown("NewMail")) << "emptied, the box keeps its mark while it is shown";
  ui.Tap("Cash");
  EXPECT_FALSE(ui.IsShown("NewMail"));

  ui.Tap("CloseBtn");
  listing({});
  listing({91});
  OpenShop();
  EXPECT_FALSE(ui.IsShown("NewMail"));
  ui.Tap("Storage");
  ui.WaitUntil([&] { return Shop().StorageRowCount() == 1; }, "the box filled since the opening");
  EXPECT_FALSE(ui.IsShown("NewMail")) << "the list lights nothing";
  ui.Tap("Cash");
  EXPECT_TRUE(ui.IsShown("NewMail"));
  ExpectAtRest(anna);
}

// A guest pays in diamonds, never through the store.
TEST_F(CashShopScenario, AGuestCannotBuyThroughTheStore) {
  sandbox::Character& anna = Enter();
  OpenShop();
  ui.Tap("GoodsToggle");
  ui.Run(0.2);
  TapProduct(kHandfulOfDiamonds);
  EXPECT_FALSE(ui.IsShown("CountPopup")) << "a store purchase is one product";
  ui.Tap("BuyOk");
  ui.WaitForText("A guest account cannot buy through the store.");
  EXPECT_TRUE(Script().Received<CTS_PREPARE_INAPP_ITEM_REQ>().empty());
  ui.Tap("Button_OK");
  ExpectAtRest(anna);
}

// The getting-stronger tip on goods leads to the cash shop, on its goods tab.
TEST_F(CashShopScenario, TheGoodsTipOpensTheShopOnItsGoods) {
  Enter();
  ui.Tap("ExtendBtn");
  ui.Run(0.5);
  ui.TapText("Tips");
  ui.Run(0.5);
  ui.Tap("007/ClickBtn");
  ui.Run(0.2);
  ui.Tap("StrongHelpLinkBtn");
  ui.Run(0.6);
  ASSERT_TRUE(CashShopUI::IsOpen());
  EXPECT_TRUE(Shop().GetCashShopSlot(kHandfulOfDiamonds)->ActiveSelf());
  EXPECT_FALSE(Shop().GetCashShopSlot(kAdventurerPackage)->ActiveSelf()) << "not the package tab it opens on";
}

// Signed in through a channel, the phone's store sells.
class StoreScenario : public CashShopScenario {
 protected:
  StoreScenario() { signInChannel = "Google"; }

  void BuyDiamonds() {
    ui.Tap("GoodsToggle");
    ui.Run(0.2);
    TapProduct(kHandfulOfDiamonds);
    ui.Tap("BuyOk");
  }
  int StorageRows() const { return Shop().StorageRowCount(); }
  void OpenStorage() {
    ui.Tap("Storage");
    ui.Run(0.3);
  }
};

TEST_F(StoreScenario, ABoughtProductWaitsInTheStorageBoxUntilItIsReceived) {
  sandbox::Character& anna = Enter();
  OpenShop();
  EXPECT_FALSE(ui.IsShown("NewMail"));
  BuyDiamonds();
  ui.WaitForText("Handful of Diamonds has been bought.");
  ui.Tap("GlobalOk");
  EXPECT_FALSE(Shop().BuyPopupShown());
  EXPECT_TRUE(ui.IsShown("NewMail"));
  // The store has been told that the purchase is credited: nothing is left to finish.
  EXPECT_EQ(Script().Received<CTS_PROCESS_INAPP_ITEM_REQ>().size(), 1u);

  const int64_t diamonds = Diamonds();
  OpenStorage();
  ASSERT_EQ(StorageRows(), 1);
  ui.Screenshot("storage_box");
  EXPECT_TRUE(ui.Get<Button>("Receive").Interactable());
  ui.Tap("GetBtn");
  ui.WaitUntil([&] { return Diamonds() == diamonds + 100; }, "the diamonds");
  EXPECT_EQ(StorageRows(), 0);
  EXPECT_TRUE(ui.IsShown("EmptyText"));
  // Nothing is left to receive.
  EXPECT_FALSE(ui.Get<Button>("Receive").Interactable());
  ui.Screenshot("storage_box_empty");
  ui.Tap("Cash");
  EXPECT_FALSE(ui.IsShown("NewMail"));
  ExpectAtRest(anna);

  // Closed and opened again, the shop finds no purchase of the store to finish.
  ui.Tap("CloseBtn");
  OpenShop();
  ui.Run(0.5);
  EXPECT_EQ(Script().Received<CTS_PROCESS_INAPP_ITEM_REQ>().size(), 1u);
}

// Once bought through the store, a product sold once per character says so and can be bought no more.
TEST_F(StoreScenario, AStoreProductSoldOnceIsBoughtOnce) {
  sandbox::Character& anna = Enter();
  OpenShop();
  TapProduct(kStarterPackage);
  ui.Tap("BuyOk");
  ui.WaitForText("Starter Package has been bought. Collect it from the storage box.");
  ui.Tap("GlobalOk");
  ui.Run(0.3);
  const CashProductSlot& slot = *Shop().GetCashShopSlot(kStarterPackage);
  EXPECT_EQ(slot.Object().Find("LimitText")->Get<Text>()->GetText(), "Per character 1/1");
  EXPECT_TRUE(slot.LimitShown());
  ExpectAtRest(anna);

  // A client that has not heard the count yet asks again: the server refuses before the store takes any money, and
  // the player is told.
  const int64_t diamonds = Diamonds();
  CashShopManager::Instance()->BuyInStore(TableManager::GetShop(kStarterPackage));
  ui.WaitForText("You do not meet the conditions for this purchase.");
  ui.Screenshot("store_sold_out");
  EXPECT_EQ(Script().Received<CTS_PREPARE_INAPP_ITEM_REQ>().size(), 2u);
  EXPECT_EQ(Script().Received<CTS_PROCESS_INAPP_ITEM_REQ>().size(), 1u) << "the store sold nothing more";
  OpenStorage();
  EXPECT_EQ(StorageRows(), 1);
  EXPECT_EQ(Diamonds(), diamonds);
  ExpectAtRest(anna);
}

// Paid in the store, but the game server never heard of it: the next opening of the shop finishes the purchase.
TEST_F(StoreScenario, APurchaseWhoseProcessWasLostIsFinishedAtTheNextOpening) {
  sandbox::Character& anna = Enter();
  OpenShop();
  Script().CutOn(PacketID::CTS_PROCESS_INAPP_ITEM_REQ);
  BuyDiamonds();
  ui.WaitForText("It will be delivered the next time you open the cash shop.");
  EXPECT_FALSE(GlobalPopup::Instance()->IsWaiting()) << "the spinner goes with the failed request";
  ui.TapWhenReady("GlobalOk");
  ui.WaitUntil([] { return NetworkClient::Instance()->IsConnected(); }, "the quick re-login", 30);
  ui.Run(1);
  EXPECT_EQ(Script().Received<CTS_PROCESS_INAPP_ITEM_REQ>().size(), 1u) << "it was cut off on its way";

  if (CashShopUI::IsOpen()) ui.Tap("CloseBtn");
  OpenShop();
  ui.WaitUntil([&] { return Script().Received<CTS_PROCESS_INAPP_ITEM_REQ>().size() == 2; }, "the unfinished purchase");
  ui.Run(0.5);
  OpenStorage();
  ASSERT_EQ(StorageRows(), 1);
  const int64_t diamonds = Diamonds();
  ui.Tap("Receive");
  ui.WaitUntil([&] { return Diamonds() == diamonds + 100; }, "the diamonds");
  ExpectAtRest(anna);
}

// A purchase that waits for another character on this phone is neither finished nor bought again here.
TEST_F(StoreScenario, AnotherCharactersPurchaseWaitsForThatCharacter) {
  sandbox::Character& anna = Enter();
  StoreIAPHelper::Instance()->BuyItem(Engine::Current(), "diamond_100", "Bob", {});
  ui.Run(0.5);
  OpenShop();
  ui.Run(0.5);
  EXPECT_TRUE(Script().Received<CTS_PREPARE_INAPP_ITEM_REQ>().empty()) << "Bob's purchase is left alone";
  BuyDiamonds();
  ui.WaitForText("A purchase of Bob waits to be finished.");
  ui.Run(0.2);
  EXPECT_EQ(Script().Received<CTS_PREPARE_INAPP_ITEM_CANCEL_REQ>().size(), 1u);
  EXPECT_TRUE(Script().Received<CTS_PROCESS_INAPP_ITEM_REQ>().empty());
  ui.Tap("GlobalOk");
  ExpectAtRest(anna);
}

TEST_F(StoreScenario, ARefusedPreparationBuysNothing) {
  sandbox::Character& anna = Enter();
  OpenShop();
  Script().Refuse(PacketID::CTS_PREPARE_INAPP_ITEM_REQ, ErrorCode::eFailure_BillingServer);
  BuyDiamonds();
  ui.WaitForText("The store is not available right now.");
  EXPECT_TRUE(Shop().BuyPopupShown());
  EXPECT_TRUE(Script().Received<CTS_PROCESS_INAPP_ITEM_REQ>().empty());
  ExpectAtRest(anna);
}

class SummonScenario : public CashShopScenario {
 protected:
  static SpecialCashShopUI& Summons() { return *SpecialCashShopUI::Instance(); }
  static SlotMachineSystem& Show() { return *SlotMachineSystem::Instance(); }

  void OpenSummonShop() {
    ui.TapWhenReady("SpecialShopBtn");
    ui.Run(0.6);
    ASSERT_TRUE(SpecialCashShopUI::IsOpen());
  }
  void Summon(int32_t shopIndex) {
    ui.Tap(*Summons().GetCashShopSlot(shopIndex)->Object().Find("SlotBtn"));
    ui.Tap("BuyOk");
  }
  // Every card at once, once the grid has spread.
  void OpenAllCards() {
    ui.WaitUntil([] { return Show().GridShown(); }, "the cards");
    ui.WaitUntil([] { return !Show().GridSpreading(); }, "the spread");
    ui.Tap("OpenAllSlotMachine");
    ui.WaitForShown("TouchToScreenBtn");
    ui.Tap("TouchToScreenBtn");
    ui.Run(0.2);
  }
  // A card's grade line is drawn in the colour its result's name is written in, not in that of another grade.
  static void ExpectTheLineInTheColourOfTheName(SlotMachineEx& card) {
    const auto poly = TableManager::GetPoly(static_cast<uint32_t>(card.originalItemArray.front()));
    ASSERT_TRUE(poly);
    const int32_t grade = SlotMachineEx::GetGrade(static_cast<uint32_t>(card.originalItemArray.front()));
    const Ref<SceneObject> line = card.Object().Find(fmt::format("effect_select_line_{:02}", grade - 1));
    ASSERT_TRUE(line && line->ActiveInHierarchy()) << "grade " << grade;
    const Color drawn = line->GetInChildren<Image>()->GetColor();
    // The grade's name colour, and those of the other grades, from the names' own tags.
    const auto nameColour = [](int32_t ofGrade) {
      TBL::FLM_Poly::Poly row{};
      row.Grade = static_cast<uint8_t>(ofGrade);
      const std::string name = Helpers::GetPolyName(&row);
      return Color::Parse(name.substr(name.find('#'), 7));
    };
    const auto distance = [&](const Color& other) {
      return std::hypot(drawn.r - other.r, drawn.g - other.g, drawn.b - other.b);
    };
    const auto own = nameColour(grade);
    ASSERT_TRUE(own);
    for (int32_t other = 1; other <= 7; ++other) {
      const auto colour = nameColour(other);
      if (other == grade || !colour) continue;
      EXPECT_LT(distance(*own), distance(*colour))
          << poly->UnitNameLocale << " of grade " << grade << " has a line nearer grade " << other << "'s colour";
    }
  }
  static int32_t OwnedForms() {
    int32_t total = 0;
    for (const auto& form : UserInfo::Instance()->PolyList) total += form->PolymorphCount;
    return total;
  }
};

TEST_F(SummonScenario, SummoningOneAndTen) {
  sandbox::Character& anna = Enter();
  OpenSummonShop();
  ui.Run(1);
  // The shop's keeper stands alone: the portrait that the opening's first load brought gave way to the keeper's.
  EXPECT_EQ(ui.Find("ShopNpcLiveImgParent").ChildCount(), 1) << "portraits left behind in the summon shop";
  // Two quick steps of the featured forms: the first one's portrait, still on its way, gives way too.
  SpecialCashShopUI::Instance()->Object().Find("FocusUnitRightBtn")->Get<Button>()->Clicked.Emit();
  SpecialCashShopUI::Instance()->Object().Find("FocusUnitRightBtn")->Get<Button>()->Clicked.Emit();
  ui.Run(1);
  EXPECT_EQ(ui.Find("ShopNpcLiveImgParent").ChildCount(), 1) << "portraits left behind by quick steps";
  ui.Screenshot("summon_shop");
  const int32_t forms = OwnedForms();
  const int64_t diamonds = Diamonds();

  Summon(kPolySummon);
  ui.WaitUntil([] { return Show().SingleShown(); }, "the book");
  EXPECT_EQ(OwnedForms(), forms + 1) << "the collection knows the result before it is shown";
  ui.Run(1.4);
  ui.Tap("SingleTap");
  ui.WaitUntil([] { return Show().SingleReel()->IsRunning(); }, "the spin");
  ui.Run(1.6);
  ui.Screenshot("summon_reel");
  ui.Tap("SingleTap");
  ASSERT_TRUE(Show().SingleReel()->IsFinish()) << "a tap while it spins shows the result";
  const auto shown = Show().SingleReel()->ShownItem();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->ItemIndex, Show().SingleReel()->originalItemArray.front()) << "the reel rests on the result";
  ui.Run(1.2);
  ui.Screenshot("summon_result");
  ui.Tap("SingleTap");
  EXPECT_FALSE(Show().SingleShown());

  // The question tells the price before the summon, as the slot does.
  ui.Tap(*Summons().GetCashShopSlot(kGrandPolySummon)->Object().Find("SlotBtn"));
  EXPECT_EQ(ui.TextOf("BuyPriceText"), "270");
  ui.Screenshot("summon_question");
  ui.Tap("BuyOk");
  ui.WaitUntil([] { return Show().GridShown(); }, "the cards");
  ui.WaitUntil([] { return !Show().GridSpreading(); }, "the spread");
  const auto& cards = Show().Cards();
  ui.Tap(*cards[0]->Object().Find("CardBtn"));
  ui.Tap(*cards[3]->Object().Find("CardBtn"));
  ui.Run(0.6);
  ui.Screenshot("summon_cards_spinning");
  ui.Tap("OpenAllSlotMachine");
  ui.WaitForShown("TouchToScreenBtn");
  for (const auto& card : cards) EXPECT_TRUE(card->IsFinish());
  ui.Run(1.2);
  ui.Screenshot("summon_cards");
  for (const auto& card : cards) ExpectTheLineInTheColourOfTheName(*card);
  ui.Tap("TouchToScreenBtn");
  EXPECT_FALSE(Show().GridShown());
  EXPECT_EQ(OwnedForms(), forms + 11);
  EXPECT_EQ(Diamonds(), diamonds - 300);
  EXPECT_EQ(UserInfo::Instance()->CeilingPolyCount.Get(), 11);
  ExpectAtRest(anna);
}

// A notice of one line shows on the one reel, however many of its form it counts; every one joins the collection.
TEST_F(SummonScenario, OneLineOfTwoFormsShowsOnTheSingleReel) {
  Enter();
  const int32_t forms = OwnedForms();
  const auto scroll = static_cast<int32_t>(TableManager::GetShop(kPolySummon)->BuyItemId);
  constexpr int32_t kSlimeForm = 301;
  Script().Push(STC_RUN_GACHA_RESULT_POLY_NTFT{
      .UpdateItem = UpdateItemInfoT{.ItemSeq = 0, .ItemIndex = scroll},
      .ResultList = {UpdatePolymorphInfoT{.Index = kSlimeForm, .AddCount = 2, .TotalCount = 2}}});
  ui.WaitUntil([] { return Show().SingleShown() || Show().GridShown(); }, "the show");
  EXPECT_TRUE(Show().SingleShown());
  EXPECT_FALSE(Show().GridShown());
  EXPECT_EQ(OwnedForms(), forms + 2);
  ui.Run(1.4);
  ui.Tap("SingleTap");
  ui.WaitUntil([] { return Show().SingleReel()->IsRunning(); }, "the spin");
  ui.Tap("SingleTap");
  ASSERT_TRUE(Show().SingleReel()->IsFinish());
  EXPECT_EQ(Show().SingleReel()->originalItemArray.front(), kSlimeForm);
  ui.Run(1.2);
  ui.Tap("SingleTap");
  EXPECT_FALSE(Show().SingleShown());
}

TEST_F(SummonScenario, TheShopsGaugeHidesWithoutAMaximumAndCompletesOnceClaimed) {
  Enter();
  OpenSummonShop();
  const struct {
    int32_t now, most;
    bool shown;
    const char* text;
    bool claim;
  } cases[] = {{0, 0, false, "", false},
               {30000, 0, false, "", false},
               {120, 100, true, "100/100", true},
               {99, 100, true, "99/100", false},
               {30000, 100, true, "Complete", false}};
  for (const auto& [now, most, shown, text, claim] : cases) {
    Summons().SettingCeilingGauge(now, most);
    ui.Step();
    ASSERT_EQ(ui.IsShown("CeilingObj"), shown) << now << "/" << most;
    if (!shown) continue;
    EXPECT_EQ(ui.TextOf("CeilingText"), text);
    EXPECT_EQ(ui.Get<Button>("CeilingGetBtn").Interactable(), claim);
  }
  // The item tab has no gauge; the pet tab shows the pets' counts.
  ui.Tap("ItemToggle");
  EXPECT_FALSE(ui.IsShown("CeilingObj"));
  ui.Tap("PetToggle");
  EXPECT_EQ(ui.TextOf("CeilingText"), "0/30");
}

// A form's details and the gauge's explanation are written in the player's language, their titles in the title bar.
TEST_F(SummonScenario, TheFormAndGaugeDetailsSpeakThePlayersLanguage) {
  Enter();
  OpenSummonShop();
  const auto foreign = [](const std::string& text) {
    return std::ranges::any_of(text, [](char letter) {  // the lead bytes of Hangul, among others
      return static_cast<unsigned char>(letter) >= 0xEA && static_cast<unsigned char>(letter) <= 0xED;
    });
  };
  // At the opening the shop-keeper stands in the portrait: no form is named, and the help has none to describe.
  EXPECT_EQ(ui.TextOf("FocusUnitName"), "Summoner");
  EXPECT_FALSE(ui.Get<Button>("FocusUnitHelpBtn").Interactable());
  // Once an arrow shows a form, the help beside its name describes it.
  for (const bool last : {false, true}) {
    ui.Tap("FocusUnitRightBtn");
    EXPECT_NE(ui.TextOf("FocusUnitName"), "Summoner");
    ui.Tap("FocusUnitHelpBtn");
    ui.WaitForShown("ShopInfoPopup/InfoMain");
    const std::string details = ui.TextOf("ShopInfoPopup");
    EXPECT_NE(details.find("Form abilities"), std::string::npos) << details;
    EXPECT_FALSE(foreign(details)) << details;
    EXPECT_EQ(ui.TextOf("ShopInfoPopup/InfoTitle"), ui.TextOf("FocusUnitName"));
    ui.Run(0.5);
    if (last) ui.Screenshot("summon_form_details");
    ui.Tap("InfoClose");
  }

  ui.Tap("CeilingDetailBtn");
  ui.WaitForShown("ShopInfoPopup/InfoMain");
  EXPECT_EQ(ui.TextOf("ShopInfoPopup/InfoTitle"), "Advanced summon count");
  EXPECT_FALSE(foreign(ui.TextOf("ShopInfoPopup"))) << ui.TextOf("ShopInfoPopup");
}

// The purchase popup asks for a summon, or for a purchase, as the product is.
TEST_F(SummonScenario, ThePurchasePopupAsksAsTheProductIs) {
  Enter();
  OpenSummonShop();
  const struct {
    const char* tab;
    int32_t product;
    const char* question;
    const char* button;
  } cases[] = {{"PolyToggle", kPolySummon, "Summon now?", "Summon"},
               {"ItemToggle", 101010, "Buy it now?", "Buy"},
               {"PetToggle", kTicketPetSummon, "Summon now?", "Summon"}};
  for (const auto& [tab, product, question, button] : cases) {
    ui.Tap(tab);
    ui.Tap(*Summons().GetCashShopSlot(product)->Object().Find("SlotBtn"));
    ui.WaitForShown("BuyOk");
    EXPECT_TRUE(ui.TextOf("BuyQuestion").starts_with(question)) << product << ": " << ui.TextOf("BuyQuestion");
    EXPECT_EQ(ui.TextOf("BuyOk"), button) << product;
    if (product == 101010) ui.Screenshot("summon_shop_buy_item");
    ui.Tap("BuyCancel");
    ui.Run(0.3);
  }
}

// The back key, pressed while a summon is shown, is spent on the show: the shop beneath stays open for the next summon.
TEST_F(SummonScenario, TheBackKeyDuringTheShowLeavesTheShopOpen) {
  Enter();
  OpenSummonShop();
  Summon(kPolySummon);
  ui.WaitUntil([] { return Show().SingleShown(); }, "the book");
  ui.PressBack();
  ui.PressBack();
  ui.Run(1.4);
  ui.Tap("SingleTap");
  ui.WaitUntil([] { return Show().SingleReel()->IsRunning(); }, "the spin");
  ui.PressBack();
  ui.Run(1.6);
  ui.Tap("SingleTap");
  ui.Run(1.2);
  ui.Tap("SingleTap");
  ASSERT_FALSE(Show().SingleShown());
  EXPECT_TRUE(SpecialCashShopUI::IsOpen()) << "the shop closed beneath the book";

  Summon(kGrandPolySummon);
  ui.WaitUntil([] { return Show().GridShown(); }, "the cards");
  ui.PressBack();
  OpenAllCards();
  EXPECT_FALSE(Show().GridShown());
  EXPECT_TRUE(SpecialCashShopUI::IsOpen()) << "the shop closed beneath the cards";
  // Once the show is over, the back key closes the shop again.
  ui.PressBack();
  ui.Run(0.5);
  EXPECT_FALSE(SpecialCashShopUI::IsOpen());
}

// A product's details are as tall as their text: one line makes a small popup, not a tall empty one.
TEST_F(SummonScenario, AProductsDetailsAreAsTallAsTheirText) {
  Enter();
  OpenSummonShop();
  ui.Tap(*Summons().GetCashShopSlot(kPolySummon)->Object().Find("SlotBtn"));
  ui.Tap("BuyDetail");
  ui.WaitForShown("ShopInfoPopup/InfoMain");
  ui.Run(0.3);
  const Rect view = RectTransform::Of(ui.Find("ShopInfoPopup/InfoViewPortContents")).ScreenRect();
  const Rect text = RectTransform::Of(ui.Find("ShopInfoPopup/InfoMain")).ScreenRect();
  EXPECT_LE(view.height, text.height + 8) << "the text is " << text.height << " tall in a body of " << view.height;
  ui.Screenshot("summon_product_details");
}

// A ticket pays for a pet, which joins the pets before its reel has stopped.
TEST_F(SummonScenario, APetSummonPaidWithATicket) {
  sandbox::Character& anna = Enter();
  OpenSummonShop();
  ui.Tap("PetToggle");
  ui.Run(0.2);
  const int64_t tickets = Items().GetItemCountByIndex(kSummonTicket);
  const auto petCount = [] {
    int32_t pets = 0;
    for (const auto& pet : UserInfo::Instance()->PetList) pets += pet->PetCount;
    return pets;
  };
  const int32_t before = petCount();
  Summon(kTicketPetSummon);
  ui.WaitUntil([] { return Show().SingleShown(); }, "the book");
  EXPECT_EQ(petCount(), before + 1);
  EXPECT_EQ(Items().GetItemCountByIndex(kSummonTicket), tickets - 1);
  EXPECT_EQ(UserInfo::Instance()->CeilingPetCount.Get(), 1);
  ui.Run(1.4);
  ui.Tap("SingleTap");
  ui.WaitUntil([] { return Show().SingleReel()->IsFinish(); }, "the reel's own stop", 20);
  EXPECT_EQ(Show().SingleReel()->ShownItem()->ItemIndex, UserInfo::Instance()->PetList.front()->PetIndex);
  ui.Run(1.2);
  ui.Tap("SingleTap");
  EXPECT_FALSE(Show().SingleShown());
  ExpectAtRest(anna);
}

// Thirty summons fill the polymorph gauge; the player chooses one of its forms.
TEST_F(SummonScenario, AFullPityGaugeGivesTheChosenForm) {
  sandbox::Character& anna = Enter();
  OpenSummonShop();
  for (int ten = 0; ten < 2; ++ten) {
    Summon(kGrandPolySummon);
    OpenAllCards();
  }
  EXPECT_EQ(ui.TextOf("CeilingText"), "20/30");
  // The gauge beside the last ten cards counts up to full, and leads to the choice.
  Summon(kGrandPolySummon);
  ui.WaitUntil([] { return Show().GridShown() && !Show().GridSpreading(); }, "the spread");
  ui.Tap("OpenAllSlotMachine");
  ui.WaitForShown("TouchToScreenBtn");
  ui.Run(1.5);
  EXPECT_EQ(ui.TextOf("CeilingViewText"), "30/30");
  ASSERT_TRUE(ui.Get<Button>("CeilingViewRewardBtn").Interactable());
  EXPECT_TRUE(ui.Get<Button>("CeilingGetBtn").Interactable());
  ui.Tap("CeilingViewRewardBtn");
  ui.Run(0.5);
  EXPECT_FALSE(Show().GridShown());
  ASSERT_EQ(Summons().CeilingCardCount(), 4);
  EXPECT_FALSE(Summons().SelectedCeilingView());
  for (const auto& name : ui.FindAll("CeilingSelectContent/UnitName")) {
    Text& label = *name->Get<Text>();
    EXPECT_LE(label.PreferredWidth(), label.Transform().Size().x)
        << label.PlainText() << " is set smaller than the rest";
  }
  // Each card shows its form's full portrait, moving, once its load is over.
  ui.WaitUntil([&] { return !ui.IsShown("CeilingSelectContent/LoadingImg"); }, "the portraits' loads");
  ui.Screenshot("pity_choice_loaded");
  for (const auto& view : ui.FindAll("CeilingSelectContent/PortraitViewObj")) {
    ASSERT_EQ(view->ChildCount(), 1) << "a card holds one portrait";
    const Ref<Animator> portrait = view->GetInChildren<Animator>();
    ASSERT_TRUE(portrait) << "a card's portrait is the moving full portrait";
    const float before = portrait->NormalizedTime();
    ui.Run(0.2);
    EXPECT_GT(portrait->NormalizedTime(), before) << "a card's portrait stands still";
  }
  // Given another form while a portrait is on its way, and the same one twice, a card ends with one portrait, its last
  // form's.
  {
    std::vector<PityChoice> choices = CashShopManager::PolyPityChoices();
    ASSERT_GE(choices.size(), 3u);
    const Ref<SpecialCashShopCeilingSelectView> card =
        Summons().Object().GetInChildren<SpecialCashShopCeilingSelectView>();
    const SceneObject& view = *card->Object().Find("PortraitViewObj");
    for (const size_t form : {1u, 2u, 2u}) card->SettingView(Share(choices[form]));
    ui.Run(0.5);
    EXPECT_EQ(view.ChildCount(), 1) << "portraits left behind in the card";
    card->SettingView(Share(std::move(choices[0])));
    ui.Run(0.5);
    EXPECT_EQ(view.ChildCount(), 1);
  }
  ui.Tap("CeilingSelectOkBtn");
  EXPECT_FALSE(ui.IsShown("GlobalYes")) << "nothing is chosen yet";
  ui.Tap(*ui.FindAll("BgSelectBtn")[1]);
  const auto chosen = Summons().SelectedCeilingView();
  ASSERT_TRUE(chosen);
  ui.Screenshot("pity_choice");
  ui.Tap("CeilingSelectOkBtn");
  ui.WaitForText("A choice cannot be taken back.");
  ui.TapWhenReady("GlobalYes");
  const int32_t reward = static_cast<int32_t>(chosen->_rewardItemTable->Index);
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(reward) == 1; }, "the reward");
  ui.Run(0.3);
  EXPECT_EQ(UserInfo::Instance()->CeilingPolyCount.Get(), 30000);
  EXPECT_EQ(ui.TextOf("CeilingText"), "Complete");
  EXPECT_FALSE(ui.Get<Button>("CeilingGetBtn").Interactable());
  ExpectAtRest(anna);
}

// An answer to the pity claim that lacks its item is logged, claims nothing, and leaves the claim open to the next tap.
TEST_F(SummonScenario, APityClaimAnsweredWithoutItsItemCanBeMadeAgain) {
  Enter();
  OpenSummonShop();
  const auto pity = TableManager::GetUseCeilingPoly();
  ASSERT_TRUE(pity && !pity->RewardIndex.empty());
  const auto reward = static_cast<int32_t>(pity->RewardIndex.front());
  Script().Answer(PacketID::CTS_CEILING_REWARD_REQ,
                  [](sandbox::Call& call) { call.Reply(STC_CEILING_REWARD_ACKT{.Type = 1}); });
  ExpectLoggedError("absent");
  CashShopManager::Instance()->ReqCeilingReward(reward, 1);
  ui.WaitUntil([this] { return Script().Count(PacketID::CTS_CEILING_REWARD_REQ) == 1; }, "the claim");
  ui.Run(0.5);
  EXPECT_NE(UserInfo::Instance()->CeilingPolyCount.Get(), 30000);
  CashShopManager::Instance()->ReqCeilingReward(reward, 1);
  ui.WaitUntil([this] { return Script().Count(PacketID::CTS_CEILING_REWARD_REQ) == 2; }, "a second claim");
}

// The guide leads through the pet tab to a free summon paid with a ticket, points at the way out once the reel has
// stopped, and ends with the shop.
TEST_F(SummonScenario, TheGuideLeadsToAFreePetSummon) {
  sandbox::Character& anna = Enter();
  ContentQuest& guide = *ContentQuest::Instance();
  guide.PlayContentQuest(kSummonShopGuide);
  ASSERT_TRUE(guide.IsContentQuestDoing());
  const auto focused = [&guide](const SceneObject& target) { return guide.FocusTarget().Get() == &target; };
  const auto pointsAt = [&](std::string_view name) {
    return std::ranges::any_of(ui.FindAll(name), [&](const auto& shown) { return focused(*shown); });
  };
  const int64_t tickets = Items().GetItemCountByIndex(kSummonTicket);
  OpenSummonShop();
  ui.WaitUntil([&] { return pointsAt("PetToggle"); }, "the pet tab");
  ExpectGuideClear(ui, "ContentGuide", guide.FocusTarget());
  ui.Tap("PetToggle");
  const SceneObject& product = Summons().GetCashShopSlot(kTicketPetSummon)->Object();
  ui.WaitUntil([&] { return focused(product); }, "the free product");
  ExpectGuideClear(ui, "ContentGuide", guide.FocusTarget());
  EXPECT_EQ(product.Find("PriceText")->Get<Text>()->GetText(), "Free");
  ui.Run(0.5);
  ui.Screenshot("summon_guide");
  ui.Tap(*product.Find("SlotBtn"));
  ui.WaitUntil([&] { return pointsAt("BuyOk"); }, "the purchase");
  ExpectGuideClear(ui, "ContentGuide", guide.FocusTarget(), guide.FocusSub());
  ui.Tap("BuyOk");
  ui.WaitUntil([] { return Show().SingleShown(); }, "the book");
  EXPECT_EQ(Script().Received<CTS_TUTORIAL_GACHA_REQ>().size(), 1u);
  EXPECT_TRUE(Script().Received<CTS_CASH_SHOP_BUY_ITEM_REQ>().empty()) << "the guide's summon is free";
  EXPECT_EQ(Items().GetItemCountByIndex(kSummonTicket), tickets - 1);
  ui.Run(1.4);
  ui.Tap("SingleTap");
  ui.WaitUntil([] { return Show().SingleReel()->IsFinish(); }, "the reel's own stop", 20);
  ui.Run(1.2);
  ui.Tap("SingleTap");
  ui.WaitUntil([&] { return pointsAt("CloseBtn"); }, "the way out");
  ExpectGuideClear(ui, "ContentGuide", guide.FocusTarget());
  ui.Tap("CloseBtn");
  ui.Run(0.3);
  EXPECT_FALSE(guide.IsContentQuestDoing());
  ExpectAtRest(anna);
}

}  // namespace
}  // namespace farland
