/*
 * Fills one cash shop slot, built from its real layout, with different products and checks its
 * texts, its limit and whether it can be tapped. The products come from the sample tables or from
 * a shop table that a test loads. Taps go through the UI driver to the slot's button, so whatever
 * covers the button stops them as it would for a player.
 */
#include "ui/features/cash_shop/view/cash_product_slot.h"

#include <gtest/gtest.h>

#include "data/state/character_info.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_set.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

constexpr int kPackage = 5003, kDiamonds = 5001, kDailyBundle = 5005;

class CashProductSlotTest : public SampleUiTest {
 protected:
  // The character and the shop manager exist before the slot is shown and filled. Level 20 is
  // enough for the package to be tapped.
  CashProductSlotTest() {
    SceneObject::Create("Stores").Add<CharacterInfo>().CharInfo.CharLv.Set(20);
    SceneObject::Create("Shops").Add<ShopManager>();
    slot = ui.ShowXml(R"(<Box><Include layout="ui/cash_shop/product_slot"/></Box>)").GetInChildren<CashShopSlot>();
    slot->OnClickEvent.Subscribe(slot, [this](const Ref<CashProductSlot>&) { ++clicks; });
  }
  // The type needs its namespace here, because this method's own name hides it inside the class.
  std::string Text(std::string_view name) const { return slot->Object().Find(name)->Get<farland::Text>()->GetText(); }
  // The step lets the scene take up the slot's latest state before the tap.
  void Click() {
    ui.Step();
    ui.Tap(*slot->Object().Find("SlotBtn"));
  }

  Ref<CashShopSlot> slot;
  int clicks = 0;
};

// A slot filled again with a product whose item is missing forgets the product before: it shows nothing and buys
// nothing.
TEST_F(CashProductSlotTest, ASlotWithoutItsItemForgetsTheProductBefore) {
  slot->SetShopItem(TableManager::GetShop(kPackage));
  EXPECT_EQ(Text("TitleText"), "Adventurer's Package(3)");
  EXPECT_EQ(Text("PriceText"), "120");
  Click();
  EXPECT_EQ(clicks, 1);

  // Item 999 has no row. The cost item and the price are given, so the empty price text below
  // comes from the missing item.
  TableSet::Current().Load("FLM_Shop", R"({"Shop": [{"Index": 7, "ShopType": "ShopType_Cash", "BuyItemId": 999,
                                                      "CostItemId": 11040102, "Cost": 5}]})");
  slot->SetShopItem(TableManager::GetShop(7));
  EXPECT_FALSE(slot->ShopItem);
  EXPECT_EQ(slot->_ShopIndex, 0);
  EXPECT_EQ(Text("TitleText"), "");
  EXPECT_EQ(Text("PriceText"), "");
  Click();
  // Still 1: the second tap raised no event for the earlier product.
  EXPECT_EQ(clicks, 1);
}

TEST_F(CashProductSlotTest, TheLimitLocksAtItsMaximumAndTheStoreNamesThePrice) {
  slot->SetShopItem(TableManager::GetShop(kPackage));
  EXPECT_EQ(Text("LimitText"), "Per account 0/5");
  // The fifth purchase reaches the maximum of 5, which sets maxBuy and locks the slot.
  slot->ChangeIimitCount(5);
  EXPECT_EQ(Text("LimitText"), "Per account 5/5");
  EXPECT_TRUE(slot->maxBuy && slot->LimitShown());
  ui.Step();
  EXPECT_FALSE(ui.CanTap("SlotBtn")) << "the unavailable mark takes the tap";
  // A free price hides the limit, and SetReturnPrice brings back both the table's price and the
  // limit.
  slot->SetFreePrice();
  EXPECT_EQ(Text("PriceText"), "Free");
  EXPECT_FALSE(slot->LimitShown());
  slot->SetReturnPrice();
  EXPECT_EQ(Text("PriceText"), "120");
  EXPECT_TRUE(slot->LimitShown());

  // A store-paid product without a limit: the table's price where the store names none.
  slot->SetShopItem(TableManager::GetShop(kDiamonds));
  EXPECT_EQ(Text("PriceText"), "$0.99");
  EXPECT_EQ(Text("LimitText"), "");
  // Without a maximum there is nothing to reach, so the same count of 5 does not lock this
  // product.
  slot->ChangeIimitCount(5);
  EXPECT_FALSE(slot->maxBuy);

  // A limit that resets reads as two phrases, the reset's and the count's.
  slot->SetShopItem(TableManager::GetShop(kDailyBundle));
  EXPECT_EQ(Text("LimitText"), "Resets daily, Today 0/3");
}

TEST_F(CashProductSlotTest, AProductAboveTheLevelTakesNoTap) {
  // Level 1 is below the BuyLevel of 30 in the row that follows.
  CharacterInfo::Instance()->CharInfo.CharLv.Set(1);
  TableSet::Current().Load("FLM_Shop", R"({"Shop": [{"Index": 8, "ShopType": "ShopType_Cash", "BuyItemId": 11010101,
                                                      "BuyLevel": 30, "CostItemId": 11040102, "Cost": 5}]})");
  slot->SetShopItem(TableManager::GetShop(8));
  // The product itself is kept, and it is the level mark that takes the tap.
  EXPECT_TRUE(slot->level);
  EXPECT_EQ(Text("LimitLevel"), "Requires level 30");
  ui.Step();
  EXPECT_FALSE(ui.CanTap("SlotBtn"));
}

}  // namespace
}  // namespace farland
