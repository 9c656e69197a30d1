#include "ui/features/cash_shop/cash_shop_ui.h"

#include "data/state/user_info.h"
#include "engine/canvas/widgets.h"
#include "protocol/messages/shop.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/cash_shop/cash_product_slot.h"
#include "ui/features/cash_shop/cash_shop_manager.h"
#include "ui/features/cash_shop/special_cash_shop_ui.h"
#include "ui/framework/global_popup.h"

namespace farland {
namespace {

constexpr int32_t kDiamond = 11040102;
constexpr int32_t kAdventurerPackage = 5003;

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

}  // namespace
}  // namespace farland
