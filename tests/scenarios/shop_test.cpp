#include "ui/features/shop/shop_controller.h"

#include "data/state/character_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/widgets.h"
#include "field/battle.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/shop/shop_cart.h"
#include "ui/features/shop/shop_common.h"
#include "ui/features/shop/shop_inventory.h"
#include "ui/features/shop/shop_product.h"
#include "ui/features/shop/shop_used_product.h"

namespace farland {
namespace {

constexpr int kZen = 11040101, kGreaterPotion = 11010102, kReturnScroll = 11020101, kIronIngot = 11050101;
constexpr int kPotionProduct = 1001;

class ShopScenario : public ItemScenario {
 protected:
  static ShopController& Shop() { return *ShopController::Instance(); }
  static ShopCommon& Body() { return Shop().ShopCommonScript(); }
  static ShopCart& Cart() { return Body().Cart(); }

  sandbox::Character& EnterWithZen(int64_t zen) {
    sandbox::Character& anna = Stage(kFighter, "Anna");
    if (const auto* purse = anna.inventory.FindByIndex(kZen)) anna.inventory.Take(purse->ItemSeq, purse->ItemCount);
    if (zen > 0) anna.inventory.Add(World(), kZen, zen);
    anna.inventory.Add(World(), kIronIngot, 6);
    EnterWorld(anna);
    WaitUntilFree();
    ui.WaitForHidden("MapBanner");
    return anna;
  }
  void OpenMerchant() {
    Battle::Instance()->NpcClickProcess(kMerchant, 7, false);
    ui.Run(0.5);
    ASSERT_TRUE(ShopController::IsOpen());
  }
  SceneObject& Product(int32_t shopIndex) { return Body().Product().GetProductItemSlot(shopIndex)->Object(); }
  ShopItemSlot& InventorySlot(int32_t itemIndex) {
    for (const auto& slot : Body().Inventory().ShownSlots()) {
      if (slot->ItemIndex == itemIndex) return *slot;
    }
    throw std::runtime_error("no slot of that item in the shop's bag pane");
  }
  void Confirm(std::string_view question) {
    ui.WaitForText(question);
    ui.Run(0.3);
    ui.Tap("Button_OK");
  }
};

TEST_F(ShopScenario, BuyingPotionsThroughTheCart) {
  sandbox::Character& anna = EnterWithZen(1000);
  OpenMerchant();
  EXPECT_EQ(Body().GetNowShopType(), TBL::ShopType_Use);
  EXPECT_EQ(Body().Product().ShownCount(), 3);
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

  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  ui.Tap("Buy");
  Confirm("Buy the items in the cart?");
  ui.WaitUntil([&] { return Items().GetItemCountByIndex(kPotion) == potions + 12; }, "the purchase");
  EXPECT_EQ(Items().GetItemCountByIndex(kZen), 700);
  EXPECT_FALSE(Cart().CheckExistSlot()) << "an answered purchase empties the cart";
  ExpectSameItems(anna);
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
  ExpectSameItems(anna);
}

TEST_F(ShopScenario, SellingFromTheBag) {
  sandbox::Character& anna = EnterWithZen(100);
  OpenMerchant();
  ui.Tap("ShopType_Sell");
  ui.Run(0.2);
  ASSERT_TRUE(Body().IsSellType());
  EXPECT_FALSE(Body().Product().Object().ActiveInHierarchy());

  const int64_t iron = Items().GetItemCountByIndex(kIronIngot);
  ui.Tap(InventorySlot(kIronIngot).Object());
  ui.Tap(InventorySlot(kIronIngot).Object());
  EXPECT_EQ(Cart().GetCartItemCount(kIronIngot), 1) << "the second tap puts one in";
  ui.Tap("SellMax");
  EXPECT_EQ(Cart().GetCartItemCount(kIronIngot), iron);
  EXPECT_TRUE(InventorySlot(kIronIngot).image->IsGrey()) << "the whole stack is in the cart";
  const int64_t price = iron * TableManager::GetItem(kIronIngot)->SellGoldCost;
  EXPECT_EQ(Cart().TotalPrice(), price);
  ui.Screenshot("shop_sell");

  ui.Tap("Sell");
  Confirm("Sell the items in the cart?");
  ui.WaitUntil([] { return Items().GetItemCountByIndex(kIronIngot) == 0; }, "the sale");
  EXPECT_EQ(Items().GetItemCountByIndex(kZen), 100 + price);
  EXPECT_THROW(InventorySlot(kIronIngot), std::runtime_error) << "the sold stack leaves the pane";
  ExpectSameItems(anna);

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
  ExpectSameItems(anna);
}

// The merchant refuses what the bag has no slot for; nothing is lost and the cart stays for another try.
TEST_F(ShopScenario, BuyingIntoAFullBagIsRefused) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.inventory.Add(World(), kZen, 1000);
  // Light stacks that do not join: one ingot at each level.
  for (int32_t level = 1;; ++level) {
    int64_t used = 0;
    for (const auto& item : anna.inventory.items) {
      const auto row = TableManager::GetItem(item.ItemIndex);
      used += row && row->IsViewInventory && item.EquipType == 0 ? 1 : 0;
    }
    if (used >= TableManager::Vars()->Inventory_DefaultSlotsCnt) break;
    anna.inventory.Add(World(), kIronIngot, 1, level);
  }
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
  ExpectSameItems(anna);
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
  ExpectSameItems(anna);
}

}  // namespace
}  // namespace farland
