#include "ui/features/shop/view/shop_controller.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/state/character_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/toggle.h"
#include "engine/canvas/widgets.h"
#include "field/battle.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/storage.h"
#include "protocol/messages/targeting.h"
#include "tests/scenarios/item_scenario.h"
#include "tests/scenarios/shop_scenario.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/shop_auto.h"
#include "ui/features/shop/view/shop_body.h"
#include "ui/features/shop/view/shop_cart.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/features/shop/view/shop_product.h"
#include "ui/features/shop/view/shop_used_product.h"

namespace farland {
namespace {

// In the tutorial's shop tour, the purchase's question stands above the mask with its OK button framed.
TEST_F(ShopScenario, TheTutorialsShopTourFramesThePurchasesOkButton) {
  EnterWithZen(1000);
  OpenMerchant();
  ui.Tap(Product(kPotionProduct));
  TutorialUI& tutorial = *TutorialUI::Instance();
  tutorial.SetNowTutorialIndex(1000014);
  tutorial.OnUI(true);
  Shop().BuyItem();
  ui.WaitUntil(
      [&] {
        const Ref<SceneObject> target = tutorial.FocusTarget();
        return target && target->Name() == "Button_OK" && target->Get<Canvas>() &&
               target->Get<Canvas>()->SortOrder() == TutorialUI::kTargetOrder;
      },
      "the OK button");
  const SceneObject& question = ui.Find("YesOrNotWindow");
  ASSERT_TRUE(question.Get<Canvas>());
  EXPECT_EQ(question.Get<Canvas>()->SortOrder(), TutorialUI::kSubOrder);
  EXPECT_TRUE(question.Path() == tutorial.FocusTarget()->Path().substr(0, question.Path().size()));
  tutorial.ReturnFocus(true);
  tutorial.SetNowTutorialIndex(0);
  tutorial.OnUI(false);
}

TEST_F(ShopScenario, BuyingPotionsThroughTheCart) {
  sandbox::Character& anna = EnterWithZen(1000);
  OpenMerchant();
  EXPECT_EQ(Body().GetNowShopType(), TBL::ShopType_Use);
  EXPECT_EQ(Body().Product().ShownCount(), 4);
  EXPECT_FALSE(ui.Get<Button>("Buy").Interactable());

  ui.Tap(Product(kPotionProduct));
  ui.Tap(Product(kPotionProduct));
  ui.Tap("Buy10");
  ui.Tap(Product(1002));
  EXPECT_EQ(Cart().GetCartItemCount(kPotion), 12);
  EXPECT_EQ(Cart().GetCartItemCount(kGreaterPotion), 1);
  EXPECT_EQ(ui.TextOf("GoodsPrice"), "300");
  EXPECT_TRUE(ui.Get<Button>("Buy").Interactable());
  ui.Screenshot("shop");
  ExpectLitWhileOpen("ProductDropdown", "shop_categories_open");

  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  ui.Tap("Buy");
  Confirm("Buy the items in the cart?");
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kPotion) == potions + 12; }, "the purchase");
  EXPECT_EQ(Items().GetItemCountByIndex(kZen), 700);
  EXPECT_FALSE(Cart().CheckExistSlot()) << "an answered purchase empties the cart";
  ExpectSettled(anna);
}

// Each keeper of a shop stands beside the cart, where the window's placement for that keeper or the default puts them,
// and the portrait leaves with the window.
TEST_F(ShopScenario, EachKeeperStandsBesideTheCart) {
  EnterWithZen(100);
  const struct {
    int npc;
    std::string_view portrait;
    float scale;
  } cases[] = {
      {kMerchant, "portrait_merchant", 0.32f}, {kSmith, "portrait_smith", 0.34f}, {kKeeper, "portrait_keeper", 0.32f}};
  for (const auto& keeper : cases) {
    OpenMerchant(keeper.npc);
    SceneObject& anchor = ui.Find("ShopNpcLiveImgParent");
    ui.WaitUntil([&] { return anchor.ChildCount() == 1; }, "the portrait");
    const SceneObject& portrait = anchor.Child(0);
    EXPECT_EQ(portrait.Name(), keeper.portrait);
    EXPECT_FLOAT_EQ(portrait.LocalScale().x, keeper.scale) << keeper.portrait;
    Shop().ExitShop();
    ui.Run(0.1);
    EXPECT_EQ(anchor.ChildCount(), 0) << keeper.portrait << " stays after closing";
  }
}

// The client lets the player ask; the merchant's refusal keeps both the bag and the cart.
TEST_F(ShopScenario, APurchaseBeyondThePurseIsRefusedBeforeItIsSent) {
  sandbox::Character& anna = EnterWithZen(30);
  OpenMerchant();
  ui.Tap(Product(1003));
  ui.Tap("Buy");
  ui.WaitForText("You do not have enough Zen.");
  EXPECT_TRUE(Cart().CheckExistSlot());
  EXPECT_EQ(Items().GetItemCountByIndex(kReturnScroll), anna.inventory.CountOf(kReturnScroll));
  ExpectSettled(anna);
}

TEST_F(ShopScenario, SellingFromTheBag) {
  sandbox::Character& anna = EnterWithZen(100);
  OpenMerchant();
  ui.Tap("ShopType_Sell");
  ui.Run(0.2);
  ASSERT_TRUE(Body().IsSellType());
  EXPECT_FALSE(Body().Product().Object().ActiveInHierarchy());

  const int64_t iron = Items().GetItemCountByIndex(kIronIngot);
  const std::string weight = ui.TextOf("WeightText");
  ui.Tap(InventorySlot(kIronIngot).Object());
  ui.Tap(InventorySlot(kIronIngot).Object());
  EXPECT_EQ(Cart().GetCartItemCount(kIronIngot), 1) << "the second tap puts one in";
  ui.Tap("SellMax");
  EXPECT_EQ(Cart().GetCartItemCount(kIronIngot), iron);
  EXPECT_TRUE(InventorySlot(kIronIngot).image->IsGrey()) << "the whole stack is in the cart";
  ui.WaitUntil([&] { return MessageLines().empty(); }, "the last lines gone");
  ui.Tap(InventorySlot(kIronIngot).Object());
  ui.Tap(InventorySlot(kIronIngot).Object());
  ui.Run(0.5);
  EXPECT_EQ(Cart().GetCartItemCount(kIronIngot), iron) << "a pick of the greyed stack adds nothing";
  EXPECT_EQ(MessageLines(), "") << "its grey says it is all in the cart";
  const int64_t price = iron * TableManager::GetItem(kIronIngot)->SellGoldCost;
  EXPECT_EQ(Cart().CartTotal(), price);
  ui.Screenshot("shop_sell");

  ui.Tap("Sell");
  Confirm("Sell the items in the cart?");
  ui.WaitUntil([] { return Items().GetItemCountByIndex(kIronIngot) == 0; }, "the sale");
  EXPECT_EQ(Items().GetItemCountByIndex(kZen), 100 + price);
  EXPECT_THROW(InventorySlot(kIronIngot), std::runtime_error) << "the sold stack leaves the pane";
  ExpectSettled(anna);

  // The sale can be bought back, for the sale price and a surcharge.
  ui.WaitUntil([] { return Body().UsedProduct().RowCount() == 1; }, "the buy-back record");
  const float unit = static_cast<float>(TableManager::GetItem(kIronIngot)->SellGoldCost);
  const auto surcharged = static_cast<int64_t>(unit + unit / 100 * TableManager::Vars()->SellItem_ReBuyZenPer) * iron;
  ui.Screenshot("buyback");
  ui.Tap("BuyBtn");
  Confirm("Buy this item back?");
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kIronIngot) == iron; }, "the buy-back");
  EXPECT_EQ(Body().UsedProduct().RowCount(), 0u);
  EXPECT_EQ(Items().GetItemCountByIndex(kZen), 100 + price - surcharged);
  ExpectSettled(anna);
  ui.Run(0.2);
  EXPECT_FALSE(InventorySlot(kIronIngot).image->IsGrey()) << "the stack bought back is in no cart";
  EXPECT_EQ(ui.TextOf("WeightText"), weight) << "the gauge weighs the bag as it is now";
  ui.Screenshot("buyback_done");
}

// The merchant refuses what the bag has no slot for; nothing is lost and the cart stays for another try.
TEST_F(ShopScenario, BuyingIntoAFullBagIsRefused) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.inventory.Add(World(), kZen, 1000);
  FillBag(anna, kIronIngot);
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  OpenMerchant();
  ui.Tap(Product(1002));
  ui.Tap("Buy");
  Confirm("Buy the items in the cart?");
  ui.WaitForText("Your bag is full.");
  EXPECT_TRUE(Cart().CheckExistSlot());
  EXPECT_EQ(Items().GetItemCountByIndex(kGreaterPotion), 0);
  ExpectSettled(anna);
}

// The fill buttons stop at the weight of a penalty level, counting the row itself.
TEST_F(ShopScenario, TheWeightFillStopsAtThePenaltyLevel) {
  sandbox::Character& anna = EnterWithZen(100000);
  OpenMerchant();
  ui.Tap(Product(1002));
  const int32_t capacity = CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Weight);
  const auto carried = static_cast<int32_t>(Items().GetItemWeight());
  const int32_t weight = TableManager::GetItem(kGreaterPotion)->Weight;
  const int32_t target = capacity * TableManager::Vars()->DeBuff_Weight_Lv1_Per / 100;
  ui.Tap("BuyWeight50");
  EXPECT_EQ(Cart().GetCartItemCount(kGreaterPotion), 1 + (target - carried - weight) / weight);
  EXPECT_LE(carried + Cart().GetCartWeight(), target);
  EXPECT_GT(carried + Cart().GetCartWeight() + weight, target);
  ui.Screenshot("shop_cart");

  const int64_t bought = Cart().GetCartItemCount(kGreaterPotion);
  ui.Tap("Buy");
  Confirm("Buy the items in the cart?");
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kGreaterPotion) == bought; }, "the purchase");
  EXPECT_EQ(Items().GetItemCountByIndex(kZen), 100000 - 60 * bought);
  ExpectSettled(anna);
}

// Stacks go in free of charge and come out for a fee per stack; both stores end as the sandbox keeps them.
TEST_F(ShopScenario, DepositingAndWithdrawingWithTheFee) {
  sandbox::Character& anna = EnterWithZen(500);
  OpenMerchant(kKeeper);
  EXPECT_EQ(Body().GetNowShopType(), TBL::ShopType_Storage);
  WaitForWarehouseList();
  EXPECT_TRUE(Body().Storage().Slots().empty());
  const std::string room = "/" + std::to_string(TableManager::Vars()->Storage_DefaultSlotsCnt);
  EXPECT_EQ(ui.TextOf("StorageSlotCount"), "0" + room) << "an empty warehouse tells its room too";
  EXPECT_EQ(ui.TextOf("ModeText"), "Storing");
  EXPECT_TRUE(ui.IsShown("StorgeModeEffect")) << "the arrow points at the warehouse";
  EXPECT_FALSE(ui.IsShown("InventoryModeEffect"));
  ui.Screenshot("warehouse_empty");

  ui.Tap(InventorySlot(kIronIngot).Object());
  ui.Tap(InventorySlot(kIronIngot).Object());
  const int64_t ingots = Items().GetItemCountByIndex(kIronIngot);
  ui.Tap("SellMax");
  EXPECT_EQ(Cart().GetCartItemCount(kIronIngot), ingots);
  EXPECT_EQ(Cart().CartTotal(), 0) << "storing is free";
  ui.Tap("Save");
  ui.WaitUntil([] { return Items().GetItemCountByIndex(kIronIngot) == 0; }, "the deposit");
  EXPECT_EQ(StorageSlot(kIronIngot).Amount(), ingots);
  EXPECT_EQ(ui.TextOf("StorageSlotCount"), "1" + room);
  ExpectSettled(anna);

  // Tapping the warehouse turns the cart round; the fee is one charge for the stack, whatever its size.
  ui.Tap(StorageSlot(kIronIngot).Object());
  ui.Tap(StorageSlot(kIronIngot).Object());
  EXPECT_EQ(Cart().CartDirectionNow(), CartDirection::TakingOut);
  EXPECT_EQ(ui.TextOf("ModeText"), "Taking out");
  EXPECT_FALSE(ui.IsShown("StorgeModeEffect"));
  EXPECT_TRUE(ui.IsShown("InventoryModeEffect")) << "the arrow points at the bag";
  ui.Tap("Buy100");
  EXPECT_EQ(Cart().GetCartItemCount(kIronIngot), ingots) << "no more than the stack";
  EXPECT_TRUE(StorageSlot(kIronIngot).image->IsGrey()) << "the whole stack is in the cart";
  const int32_t fee = TableManager::Vars()->Storage_FindCostItemCnt;
  EXPECT_EQ(Cart().CartTotal(), fee);
  ui.Screenshot("warehouse");
  ui.Tap("Load");
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kIronIngot) == ingots; }, "the withdrawal");
  EXPECT_EQ(Items().GetItemCountByIndex(kZen), 500 - fee);
  EXPECT_EQ(StorageManager::Instance()->ItemCount().Get(), 0);
  ExpectSettled(anna);
}

// The sort orders the warehouse by kind (scrolls before materials), each slot keeping its stack, and a stack stored
// after it joins at the end.
TEST_F(ShopScenario, TheWarehouseSortsByKindAndWhatComesAfterJoinsAtTheEnd) {
  constexpr int kPotion = 11010101;
  sandbox::Character& anna = EnterWithZen(500);
  OpenMerchant(kKeeper);
  WaitForWarehouseList();
  const auto store = [&](int32_t itemIndex) {
    ui.Tap(InventorySlot(itemIndex).Object());
    ui.Tap(InventorySlot(itemIndex).Object());
    ui.Tap("Save");
    ui.WaitUntil([&] { return StorageManager::Instance()->GetItemByIndex(itemIndex) != nullptr; }, "the deposit");
  };
  const auto shown = [] {
    std::vector<int32_t> indexes;
    for (const auto& slot : Body().Storage().ShownSlots()) indexes.push_back(slot->ItemIndex);
    return indexes;
  };
  store(kIronIngot);
  store(kReturnScroll);
  EXPECT_EQ(shown(), (std::vector{kIronIngot, kReturnScroll}));
  ui.Tap("OnOrder");
  ui.WaitUntil([&] { return !ui.CanTap("OnOrder"); }, "the sort");
  EXPECT_EQ(shown(), (std::vector{kReturnScroll, kIronIngot}));
  const auto& content = ui.Find("StorageItems").Get<ScrollView>()->Content();
  EXPECT_EQ(content.Child(0).GetInChildren<ShopItemSlot>()->ItemIndex, kReturnScroll) << "the slot moved with it";

  store(kPotion);
  EXPECT_EQ(shown(), (std::vector{kReturnScroll, kIronIngot, kPotion}));
  EXPECT_TRUE(ui.CanTap("OnOrder")) << "a change offers the sort again";

  // A stack of no kind sorts after every kind, where the empty slots go.
  const_cast<TBL::FLM_Item::Item&>(*TableManager::GetItem(kReturnScroll)).ItemType = TBL::ItemType_None;
  ui.Tap("OnOrder");
  ui.WaitUntil([&] { return !ui.CanTap("OnOrder"); }, "the second sort");
  ASSERT_EQ(shown().size(), 3U);
  EXPECT_EQ(shown().back(), kReturnScroll);
  ExpectSettled(anna);
}

// A worn piece, which may not be stored, is greyed in the bag and stays out of the warehouse's cart, as a stack that is
// in the cart whole is greyed and grows no further: neither says more than its grey. Only a full cart tells why a pick
// stays out. (What the rows forbid to store, the sample's bag never shows.)
TEST_F(ShopScenario, AWarehousePickThatStaysOutOfTheCartIsGreyedOrToldTheCartIsFull) {
  EnterWithZen(500);
  OpenMerchant(kKeeper);
  WaitForWarehouseList();
  const auto pick = [&](ShopItemSlot& slot) {
    ui.Tap(slot.Object());
    ui.Tap(slot.Object());
  };
  const auto rows = [] { return std::ssize(Cart().CartLines().Get()); };
  const auto inCart = [](const ShopItemSlot& slot) {
    return std::ranges::any_of(Cart().CartLines().Get(),
                               [&](const auto& line) { return line.ItemSeq == slot.ItemSeq; });
  };
  const std::vector<Ref<ShopItemSlot>> slots = Body().Inventory().ShownSlots();
  const auto worn = std::ranges::find_if(slots, [](const auto& slot) { return slot->IsWorn(); });
  ASSERT_NE(worn, slots.end());
  ShopItemSlot& piece = **worn;
  struct Case {
    std::string_view what;
    std::function<ShopItemSlot&()> arrange;  // the slot to pick, once the cart is as the case wants
  };
  const Case greyed[] = {
      {"a worn piece", [&]() -> ShopItemSlot& { return piece; }},
      {"a stack in the cart whole",
       [&]() -> ShopItemSlot& {
         pick(InventorySlot(kIronIngot));
         ui.Tap("SellMax");
         return InventorySlot(kIronIngot);
       }},
  };
  for (const Case& each : greyed) {
    SCOPED_TRACE(each.what);
    ShopItemSlot& slot = each.arrange();
    EXPECT_TRUE(slot.image->IsGrey());
    ui.WaitUntil([&] { return MessageLines().empty(); }, "the last lines gone");
    const auto before = rows();
    const int64_t held = Cart().GetCartItemCount(slot.ItemIndex);
    pick(slot);
    ui.Run(0.5);
    EXPECT_EQ(MessageLines(), "");
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(Cart().GetCartItemCount(slot.ItemIndex), held);
  }

  for (const Ref<ShopItemSlot>& slot : slots) {
    if (rows() == ShopManager::_MaxSelectSlot) break;
    if (slot->IsStorageSave() && !inCart(*slot)) pick(*slot);
  }
  const auto left =
      std::ranges::find_if(slots, [&](const auto& slot) { return slot->IsStorageSave() && !inCart(*slot); });
  ASSERT_NE(left, slots.end());
  pick(**left);
  ui.WaitForText("The cart is full.");
  EXPECT_FALSE(inCart(**left));
  ui.Screenshot("warehouse_refused");
}

// Without the fee nothing is sent; the warehouse keeps the stack.
TEST_F(ShopScenario, AWithdrawalBeyondThePurseIsNotSent) {
  sandbox::Character& anna = EnterWithZen(5, [this](sandbox::Character& character) {
    sandbox::WarehouseOf(character.account).Add(World(), kIronIngot, 3);
  });
  OpenMerchant(kKeeper);
  ui.WaitUntil([] { return StorageManager::Instance()->ItemCount().Get() == 1; }, "the warehouse list");
  ui.Tap(StorageSlot(kIronIngot).Object());
  ui.Tap(StorageSlot(kIronIngot).Object());
  ui.Tap("SellMax");
  ui.Tap("Load");
  ui.WaitForText("You do not have enough Zen for the warehouse fee.");
  EXPECT_TRUE(Script().Received<CTS_ITEM_MOVE_ACCOUNTSTORE_TO_INVEN_REQ>().empty());
  EXPECT_TRUE(Cart().CheckExistSlot());
  ExpectSettled(anna);
}

// Switched on for ingots, auto-sell fills the cart with every ingot stack; the sale goes through as any other.
TEST_F(ShopScenario, AutoSellPicksTheLootItIsSetFor) {
  sandbox::Character& anna =
      EnterWithZen(100, [this](sandbox::Character& character) { character.inventory.Add(World(), kSlimeJelly, 4); });
  const int64_t ingots = anna.inventory.CountOf(kIronIngot), jelly = anna.inventory.CountOf(kSlimeJelly);
  OpenMerchant();
  ui.Tap("ShopType_Sell");
  ui.Run(0.2);
  ui.Tap("AutoSellSetting");
  ui.Run(0.2);
  const auto& rows = Body().AutoSellProduct().Slots();
  const auto ingot = std::ranges::find(rows, kIronIngot, [](const auto& row) { return row->ItemIndex; });
  ASSERT_NE(ingot, rows.end());
  ui.Tap((*ingot)->Object().GetInChildren<Toggle>()->Object());
  ui.Screenshot("shop_auto_sell");
  ui.Tap("AutoSellComplete");
  ui.WaitUntil([&] { return Script().Received<CTS_SHOP_AUTO_CHANGE_REQ>().size() == 1; }, "the saved settings");
  EXPECT_EQ(Script().Received<CTS_SHOP_AUTO_CHANGE_REQ>()[0].ChangeInfo.size(), rows.size()) << "every row is sent";

  ui.Tap("AutoSell");
  EXPECT_EQ(Cart().GetCartItemCount(kIronIngot), ingots);
  EXPECT_EQ(Cart().GetCartItemCount(kSlimeJelly), 0);
  ui.Tap("Sell");
  Confirm("Sell the items in the cart?");
  ui.WaitUntil([] { return Items().GetItemCountByIndex(kIronIngot) == 0; }, "the sale");
  EXPECT_EQ(Items().GetItemCountByIndex(kSlimeJelly), jelly);
  ExpectSettled(anna);
}

// A refused save puts the settings back as they were, and says why in words; one that names no reason does not say
// that all went well.
TEST_F(ShopScenario, ARefusedAutoBuySaveKeepsTheOldStock) {
  EnterWithZen(100);
  OpenMerchant();
  struct Case {
    ErrorCode code;
    std::string_view told;
  };
  size_t saves = 0;
  for (const Case& each : {Case{ErrorCode::State_Error, "You cannot do that right now."},
                           Case{ErrorCode::SUCCESS, "That could not be done."}}) {
    SCOPED_TRACE(EnumName(each.code));
    Script().Refuse(PacketID::CTS_SHOP_AUTO_CHANGE_REQ, each.code);
    ui.Tap("AutoBuySetting");
    ui.Run(0.2);
    Body().AutoProduct().Slots().front()->SetBuyCount(50);
    ui.Tap("AutoBuyComplete");
    ui.WaitUntil([&] { return Script().Received<CTS_SHOP_AUTO_CHANGE_REQ>().size() == saves + 1; }, "the save");
    ++saves;
    ui.Run(0.3);
    EXPECT_EQ(ShopManager::Instance()->ShopAutoBuyDictionary().ValueOr(kPotion, 0), 0);
    EXPECT_TRUE(ui.Shows(each.told));
    EXPECT_FALSE(ui.Shows(EnumName(each.code)));
    EXPECT_FALSE(ui.Shows("Done."));
    ui.Tap("Button_OK");
    ui.Run(0.5);
  }
}

// Restocking tops the potions up to the stock that was set, counting those in the bag. Every product of the stock
// list is named whole, at the size of the others.
TEST_F(ShopScenario, AutoBuyTopsUpToTheStock) {
  sandbox::Character& anna = EnterWithZen(10000);
  OpenMerchant();
  ui.Tap("AutoBuySetting");
  ui.Run(0.2);
  ui.Screenshot("shop_stock");
  for (const auto& slot : Body().AutoProduct().Slots()) ExpectLabelFits(*slot->Object().Find("ItemName"));
  const int64_t stock = Items().GetItemCountByIndex(kPotion) + 30;
  Body().AutoProduct().Slots().front()->SetBuyCount(stock);
  ui.Tap("AutoBuy");
  ui.WaitUntil([&] { return Script().Received<CTS_SHOP_AUTO_CHANGE_REQ>().size() == 1; }, "the save");
  EXPECT_EQ(Cart().GetCartItemCount(kPotion), 30);
  ui.Tap("Buy");
  Confirm("Buy the items in the cart?");
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kPotion) == stock; }, "the purchase");
  ExpectSettled(anna);
}

// The limited product locks once its allowance is bought; the runed sword waits for the steel one.
TEST_F(ShopScenario, LimitedAndPrerequisiteProducts) {
  sandbox::Character& anna = EnterWithZen(100000);
  OpenMerchant();
  ui.Tap(Product(kLimitedProduct));
  ui.Tap("Buy10");
  EXPECT_EQ(Cart().GetCartItemCount(kMightPotion), 3) << "the allowance bounds the step";
  ui.Tap("Buy");
  Confirm("Buy the items in the cart?");
  ui.WaitUntil([] { return Body().Product().GetProductItemSlot(kLimitedProduct)->Locked(); }, "the sold-out lock");
  ui.Tap(Product(kLimitedProduct));
  EXPECT_FALSE(Cart().CheckExistSlot()) << "a sold-out product stays out of the cart";
  ExpectSettled(anna);
  Shop().ExitShop();

  OpenMerchant(kSmith);
  EXPECT_EQ(Body().GetNowShopType(), TBL::ShopType_Equipment);
  EXPECT_TRUE(Body().Product().GetProductItemSlot(kRunedSwordProduct)->Locked());
  // The prerequisite's label takes the price's place and leaves the name clear of it.
  SceneObject& runed = Product(kRunedSwordProduct);
  const Rect name = RectTransform::Of(*runed.Find("ItemName")).ScreenRect();
  const Rect label = RectTransform::Of(*runed.Find("Period")->Parent()).ScreenRect();
  EXPECT_FALSE(name.Overlaps(label)) << "the name runs under the lock's label";
  EXPECT_FALSE(runed.Find("Price")->ActiveSelf());
  ui.Screenshot("shop_equipment_locked");
  ui.Tap(Product(kSteelSwordProduct));
  ui.Tap("Buy");
  Confirm("Buy the items in the cart?");
  ui.WaitUntil([] { return !Body().Product().GetProductItemSlot(kRunedSwordProduct)->Locked(); }, "the unlock");
  EXPECT_TRUE(runed.Find("Price")->ActiveSelf()) << "an unlocked product shows its price again";
  ui.Screenshot("shop_equipment");
  ExpectSettled(anna);
}

// The cart's places stand in two rows, three columns in view; the seventh line slides the strip to show the fourth
// column, and the strip slides back as the lines fall to six, or the cart empties.
TEST_F(ShopScenario, TheCartSlidesToItsLastPlacesAsTheSeventhFills) {
  EnterWithZen(100000);
  OpenMerchant(kSmith);
  const ScrollView& strip = ui.Get<ScrollView>("CartItems");
  const Rect view = strip.Viewport().ScreenRect();
  const auto place = [this](int index) { return RectTransform::Of(ui.Find("CartGrid").Child(index)).ScreenRect(); };
  const auto inView = [&](int index) { return view.Intersection(place(index)) == place(index); };
  // Nothing stands over the strip but its places, whichever of them it slides out of view.
  const auto stripAlone = [this] {
    const SceneObject& panel = *ui.Find("CartItems").Parent();
    return std::ranges::count_if(panel.Children(), [](const SceneObject* part) { return part->ActiveSelf(); }) == 1;
  };
  for (int line = 1; line <= 6; ++line) ui.Tap(Product(kSteelSwordProduct));
  ASSERT_EQ(Cart().CartLines().Get().size(), 6u) << "each sword takes a line";
  ui.Run(0.6);
  EXPECT_EQ(strip.Position().x, 0);
  EXPECT_TRUE(inView(0) && inView(5)) << "three columns in view";
  EXPECT_FALSE(inView(6));
  EXPECT_NEAR(place(2).x - place(0).x, 125, 0.5) << "the third place begins the second column";

  ui.Tap(Product(kSteelSwordProduct));
  ui.Run(0.25);
  EXPECT_GT(strip.Position().x, 0);
  EXPECT_LT(strip.Position().x, 125) << "it slides";
  ui.Run(0.35);
  EXPECT_EQ(strip.Position().x, 125);
  EXPECT_TRUE(inView(6) && inView(7)) << "the fourth column in view";
  EXPECT_TRUE(stripAlone()) << "the first column out of view";
  ui.Screenshot("shop_cart_strip");
  // Dragged back to its start, the strip hides the seventh line on its right.
  ui.Find("CartItems").Get<ScrollView>()->ScrollToStart();
  ui.Run(0.1);
  EXPECT_FALSE(inView(6));
  EXPECT_TRUE(stripAlone()) << "the seventh line out of view";
  ui.Screenshot("shop_cart_strip_start");
  ui.Tap(Product(kSteelSwordProduct));
  ui.Run(0.6);
  EXPECT_EQ(strip.Position().x, 125) << "an eighth line keeps it there";

  // A tap on the selected line takes it out: eight, seven, then six lines.
  const auto takeSelectedOut = [&] {
    ui.Tap(ui.Find("CartGrid").Child(Cart().SelectSlot().Get()));
    ui.Run(0.6);
  };
  takeSelectedOut();
  EXPECT_EQ(strip.Position().x, 125);
  Cart().SelectCartLine(0);
  takeSelectedOut();
  ASSERT_EQ(Cart().CartLines().Get().size(), 6u);
  EXPECT_EQ(strip.Position().x, 0);

  for (int line = 7; line <= 8; ++line) ui.Tap(Product(kSteelSwordProduct));
  ui.Run(0.6);
  ASSERT_EQ(strip.Position().x, 125);
  Cart().ClearCart();
  ui.Run(0.3);
  EXPECT_EQ(strip.Position().x, 0) << "an emptied cart starts from its first place";

  // The last line taken out slides the strip back as any line taken out does, more slowly than an emptied cart.
  for (int line = 1; line <= 7; ++line) ui.Tap(Product(kSteelSwordProduct));
  ui.Run(0.6);
  ASSERT_EQ(strip.Position().x, 125);
  while (Cart().CartLines().Get().size() > 1) Cart().DeleteCartItem(0);
  Cart().SelectCartLine(0);
  ui.Tap(ui.Find("CartGrid").Child(0));
  ASSERT_TRUE(Cart().CartLines().Get().empty());
  ui.Run(0.3);
  EXPECT_GT(strip.Position().x, 0) << "still sliding";
  ui.Run(0.3);
  EXPECT_EQ(strip.Position().x, 0);
}

// An answer whose two lists do not pair up stores nothing of an unknown item and lists the warehouse afresh.
TEST_F(ShopScenario, AnUnpairedWarehouseAnswerListsTheWarehouseAgain) {
  sandbox::Character& anna = EnterWithZen(500);
  OpenMerchant(kKeeper);
  WaitForWarehouseList();
  Script().Answer(PacketID::CTS_ITEM_MOVE_INVEN_TO_ACCOUNTSTORE_REQ, [](sandbox::Call& call) {
    STC_ITEM_MOVE_INVEN_TO_ACCOUNTSTORE_ACKT answer;
    answer.MoveItemInfoAccountStoreAdd.push_back(MoveItemInfoT{.ItemSeq = 999999, .ItemTotCount = 5});
    call.Reply(answer);
  });
  ui.Tap(InventorySlot(kIronIngot).Object());
  ui.Tap(InventorySlot(kIronIngot).Object());
  ui.Tap("Save");
  ui.WaitUntil([&] { return Script().Received<CTS_ACCOUNT_STORE_ITEM_LIST_REQ>().size() == 2; }, "the list again");
  ui.Run(0.3);
  EXPECT_FALSE(StorageManager::Instance()->GetItem(999999));
  ExpectSettled(anna);
}

// Records kept from an earlier visit come at login; the three highest grades stand on a backdrop of their colour.
TEST_F(ShopScenario, BuyBackRowsWearTheirGrade) {
  constexpr int kEmberSword = 10010401, kEmberGoblinCard = 11130313, kAbyssDemonCard = 11130314;
  sandbox::Character& anna = EnterWithZen(100, [&](sandbox::Character& character) {
    auto& kept = character.Get<STC_REBUY_ITEM_LIST_NTFT>().ReBuyInfoList;
    for (const int32_t itemIndex : {kIronIngot, kEmberSword, kEmberGoblinCard, kAbyssDemonCard}) {
      kept.emplace_back(ReBuyItemInfoT{
          .Seq = World().NextSeq(),
          .RemainSec = 600,
          .ReBuyItem = ServerItemInfoT{.ItemSeq = World().NextSeq(), .ItemIndex = itemIndex, .ItemCount = 1}});
    }
  });
  OpenMerchant();
  ui.Tap("ShopType_Sell");
  ui.Run(0.5);
  ASSERT_EQ(Body().UsedProduct().RowCount(), 4u);
  for (int index = 0; index < 4; ++index) {
    const auto row = Body().UsedProduct().RowAt(index);
    const auto grade = TableManager::GetItem(row->itemIndex)->Grade;
    EXPECT_EQ(row->GradeBackdrop() != nullptr, grade >= 4) << "item " << row->itemIndex << " of grade " << grade;
  }
  ui.Screenshot("buyback_grades");
  ExpectSettled(anna);
}

// More sales than the list holds, as a long day leaves them: the tab shows the newest, the newest on top.
TEST_F(ShopScenario, TheBuyBackTabShowsTheNewestSalesOfALongList) {
  constexpr int kSales = 25;
  std::vector<int64_t> seqs;
  sandbox::Character& anna = EnterWithZen(100, [&](sandbox::Character& character) {
    auto& kept = character.Get<STC_REBUY_ITEM_LIST_NTFT>().ReBuyInfoList;
    for (int sale = 0; sale < kSales; ++sale) {
      seqs.push_back(World().NextSeq());
      kept.emplace_back(ReBuyItemInfoT{
          .Seq = seqs.back(),
          .RemainSec = 600,
          .ReBuyItem = ServerItemInfoT{.ItemSeq = World().NextSeq(), .ItemIndex = kIronIngot, .ItemCount = 1}});
    }
  });
  EXPECT_EQ(ShopManager::Instance()->ShopRebuyDictionary().Count(),
            static_cast<int>(TableManager::Vars()->SellItem_MaxListCnt));
  OpenMerchant();
  ui.Tap("ShopType_Sell");
  ui.Run(0.5);
  std::vector<int64_t> shown;
  for (int index = 0; index < static_cast<int>(Body().UsedProduct().RowCount()); ++index) {
    shown.push_back(Body().UsedProduct().RowAt(index)->_ShopIndex);
  }
  EXPECT_EQ(shown, std::vector(seqs.rbegin(), seqs.rbegin() + ShopUsedProduct::kMostRows)) << "newest first, on top";
  ExpectSettled(anna);
}

// Sale after sale, beyond the rows the tab shows: the server keeps the records that the client does, so that a row the
// tab comes to show, once the newer ones are bought back, can still be bought back.
TEST_F(ShopScenario, ManySalesLeaveTheServerTheBuyBackListOfTheClient) {
  constexpr int kSales = 12;
  sandbox::Character& anna =
      EnterWithZen(100, [&](sandbox::Character& character) { character.inventory.Add(World(), kIronIngot, kSales); });
  ASSERT_GT(static_cast<int>(TableManager::Vars()->SellItem_MaxListCnt), kSales);
  ASSERT_GT(kSales, static_cast<int>(ShopUsedProduct::kMostRows));
  OpenMerchant();
  for (int sale = 1; sale <= kSales; ++sale) {
    const int64_t stack = anna.inventory.FindByIndex(kIronIngot)->ItemSeq;
    ShopManager::Instance()->ReqSellItem({SellItemInfoT{.ItemSeq = stack, .ItemCount = 1}}, kMerchant, {}, {});
    ui.WaitUntil([&] { return ShopManager::Instance()->ShopRebuyDictionary().Count() == sale; }, "the sale's record");
  }
  std::vector<int64_t> client = ShopManager::Instance()->ShopRebuyDictionary().Keys(), server;
  for (const auto& record : anna.Get<STC_REBUY_ITEM_LIST_NTFT>().ReBuyInfoList) server.push_back(record->Seq);
  std::ranges::sort(client);
  EXPECT_EQ(client, server);
  ExpectSettled(anna);
}

}  // namespace
}  // namespace farland
