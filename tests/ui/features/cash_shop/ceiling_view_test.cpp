/*
 * Drives the ceiling gauge through a small panel written in XML, using the UI driver's clock.
 * Points arrive in two ways: one call sets the gauge at once, the other adds a gain that is
 * counted up on screen. The stored points change before the text does, so the tests read them
 * before any time runs.
 */
#include "ui/features/cash_shop/view/ceiling_view.h"

#include <gtest/gtest.h>

#include "engine/canvas/widgets.h"
#include "tests/driver/sample_ui_test.h"

namespace farland {
namespace {

class CeilingViewTest : public SampleUiTest {
 protected:
  CeilingViewTest() {
    view = ui.ShowXml(R"(<Panel component="CeilingView">
                           <ProgressBar name="CeilingViewGauge"/>
                           <Text name="CeilingViewText"/>
                           <Box name="CeilingViewEffectParent"/>
                           <Button name="CeilingViewRewardBtn" text="Claim"/>
                         </Panel>)")
               .GetInChildren<CeilingView>();
  }
  float Fill() const { return ui.Get<ProgressBar>("CeilingViewGauge").Value(); }

  Ref<CeilingView> view;
};

TEST_F(CeilingViewTest, TheGaugeShowsItsPointsUpToItsMaximum) {
  // Points over the maximum are cut to it, so 150 of 100 reads 100/100, while 0 of 30000 reads
  // Complete on a full gauge.
  const struct {
    int32_t now, most;
    float fill;
    const char* text;
  } cases[] = {{50, 100, 0.5f, "50/100"}, {150, 100, 1, "100/100"}, {0, 30000, 1, "Complete"}};
  for (const auto& [now, most, fill, text] : cases) {
    view->SettingCeilingGauge(now, most);
    EXPECT_FLOAT_EQ(Fill(), fill) << now << "/" << most;
    EXPECT_EQ(ui.TextOf("CeilingViewText"), text);
  }
}

// A gain is counted after a second's pause; the stored points are the new ones at once.
TEST_F(CeilingViewTest, AGainIsCountedUpAndAFullGaugeEnablesTheReward) {
  view->SettingCeilingGauge(90, 100);
  view->GetCeilingPoint(30);
  EXPECT_EQ(view->NowPoint(), 100);
  // 0.9 s is still inside the pause; the next 0.6 s brings the clock to 1.5 s, when the count is
  // over.
  ui.Run(0.9);
  EXPECT_EQ(ui.TextOf("CeilingViewText"), "90/100");
  ui.Run(0.6);
  EXPECT_EQ(ui.TextOf("CeilingViewText"), "100/100");
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_TRUE(ui.Get<Button>("CeilingViewRewardBtn").Interactable());
  view->GetCeilingPoint(5);
  EXPECT_EQ(view->NowPoint(), 100) << "a full gauge takes no more";
}

// The counted points keep the thousands separator that the gauge's own numbers have, during the count and after it.
TEST_F(CeilingViewTest, ACountedGainIsWrittenAsTheGaugesOtherNumbers) {
  view->SettingCeilingGauge(1000, 3000);
  EXPECT_EQ(ui.TextOf("CeilingViewText"), "1,000/3,000");
  view->GetCeilingPoint(1500);
  ui.Run(1.15);
  const std::string counting = ui.TextOf("CeilingViewText");
  // The first and the last comma differ only if there are at least two; with none, both searches
  // give npos and the check fails.
  EXPECT_NE(counting.find(','), counting.rfind(',')) << "while counting: " << counting;
  ui.Run(0.5);
  EXPECT_EQ(ui.TextOf("CeilingViewText"), "2,500/3,000");
}

}  // namespace
}  // namespace farland
