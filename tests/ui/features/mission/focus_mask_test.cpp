// The tutorial lifts a control above its mask and must leave the control's own sorting as it found it.

#include "ui/features/mission/focus_mask.h"

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "tests/driver/ui_driver.h"

namespace farland {
namespace {

class FocusMaskTest : public ::testing::Test {
 protected:
  FocusMaskTest() {
    ui.ShowXml(R"(<Box name="Screen">
                    <Box name="Plain"/>
                    <Box name="Ordered" order="40"/>
                    <Box name="InPlace"><Canvas name="Nested"/></Box>
                    <Column name="Menu"><Button name="Deep" text="Go"/></Column>
                  </Box>)");
    ui.Run(0.1);
    owner = &SceneObject::FindAnywhere("Screen")->Add<Component>();
  }
  static SceneObject& Named(std::string_view name) { return *SceneObject::FindAnywhere(name); }

  UiDriver ui;
  Component* owner = nullptr;
};

TEST_F(FocusMaskTest, LiftsAfterAQuarterSecondAndPutsBackOnlyWhatItChanged) {
  FocusMask mask(*owner, {.target = 30008, .sub = 30006});
  mask.Pick(&Named("Plain"), &Named("Ordered"), {});
  EXPECT_FALSE(Named("Plain").Get<Canvas>());
  ui.Run(0.3);
  EXPECT_EQ(Named("Plain").Get<Canvas>()->SortOrder(), 30008);
  EXPECT_EQ(Named("Ordered").Get<Canvas>()->SortOrder(), 30006);

  mask.Return(true);
  ui.Run(0.05);
  EXPECT_FALSE(Named("Plain").Get<Canvas>());  // the canvas that the lift added has gone
  EXPECT_EQ(Named("Ordered").Get<Canvas>()->SortOrder(), 40);
  EXPECT_TRUE(Named("Plain").ActiveSelf());
}

TEST_F(FocusMaskTest, ACanvasDrawnInPlaceIsDrawnInPlaceAgainAndAWaitingPickIsLiftedBeforeTheNext) {
  FocusMask mask(*owner, {.target = 30004, .sub = 30002});
  SceneObject& nested = Named("Nested");
  int firstOrder = 0;
  mask.Pick(&nested, nullptr, [&] { firstOrder = nested.Get<Canvas>()->SortOrder(); });
  bool lifted = false;
  mask.Pick(&Named("Deep"), nullptr, [&] { lifted = true; });
  EXPECT_EQ(firstOrder, 30004);                       // the first pick, finished at once
  EXPECT_FALSE(nested.Get<Canvas>()->HasOwnOrder());  // and given back when the second was picked
  mask.Return(false);
  ui.Run(0.05);
  EXPECT_TRUE(lifted);
  EXPECT_FALSE(nested.Get<Canvas>()->HasOwnOrder());
  EXPECT_FALSE(Named("Deep").Get<Canvas>());
}

TEST(FindControl, FollowsThePathAndSkipsWhatIsHidden) {
  UiDriver ui;
  ui.ShowXml(R"(<Box><Box name="Bag"><Button name="Close" text="x"/></Box>
                     <Box name="Shut" active="false"><Button name="Close" text="x"/></Box></Box>)");
  EXPECT_EQ(FindControl("Bag/Close")->Parent()->Name(), "Bag");
  EXPECT_FALSE(FindControl("Shut/Close"));
  EXPECT_FALSE(FindControl("Bag/Open"));
}

}  // namespace
}  // namespace farland
