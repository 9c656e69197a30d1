#include <gtest/gtest.h>

#include "tests/driver/sample_ui_test.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/shop/view/trade_shop_buy.h"

namespace farland {
namespace {

constexpr int kIngot = 11050101, kRunedSword = 10010301;

class MarketRowsTest : public SampleUiTest {};

// The buy list's cells are copies of one row built from its layout: a copy shows each step's entry as a built row
// does, and keeps what the layout said of its item slot.
TEST_F(MarketRowsTest, ACopiedBuyRowShowsEachStepAsABuiltOne) {
  SceneObject& list = ui.ShowXml(R"(<Column width="460" look="backdrop" padding="8"/>)");
  const Original original = BuildOriginal("ui/shop/market_buy_row", list);
  const struct {
    TradeShopBuyEntry entry;
    const char* what;
  } cases[] = {
      {{.Step = 1, .ItemIndex = kIngot, .SellCount = 12, .MaxPrice = 900, .MinPrice = 120, .SortKey = "001"}, "group"},
      {{.Step = 2, .ItemIndex = kRunedSword, .ItemLv = 7, .SellCount = 2, .MaxPrice = 52000, .MinPrice = 48000},
       "level"},
      {{.Step = 3, .ItemIndex = kRunedSword, .ItemLv = 7, .NeedCost = 48000}, "equipment listing"},
      {{.Step = 3, .ItemIndex = kIngot, .ItemCount = 20, .NeedCost = 900}, "listing of many"},
  };
  for (const auto& [entry, what] : cases) {
    SCOPED_TRACE(what);
    SceneObject* copy = CopyDrawnAsBuilt(
        original, list, [&](SceneObject& row) { row.Get<TradeShopBuyItemView>()->SettingView(entry); });
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetInChildren<ViewItemSlot>()->TooltipPos, ViewItemSlot::TooltipSide::None);
    copy->DestroyNow();
  }
}

}  // namespace
}  // namespace farland
