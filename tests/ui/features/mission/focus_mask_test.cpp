// The tutorial lifts a control above its mask and must leave the control's own sorting as it found it.

#include "ui/features/mission/view/focus_mask.h"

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

// A row is named by its place among the shown rows of a list, and a name that stands twice by what lies above it.
TEST(FindControl, NamesARowByItsPlaceAndATwiceUsedNameByItsPanel) {
  UiDriver ui;
  ui.ShowXml(R"(<Box name="Dungeons">
                  <Row name="Tabs"><Toggle name="Tab" text="Normal"/></Row>
                  <ScrollView name="List">
                    <Box name="Gone" active="false"><Button name="Enter" text="0"/></Box>
                    <Box name="First"><Button name="Enter" text="1"/></Box>
                    <Box name="Second"><Button name="Enter" text="2"/><Box name="Sealed" active="false"/></Box>
                  </ScrollView>
                  <Column name="Cells"><Box name="Only"/></Column>
                  <Box name="Detail"><Row><Box name="Chip"><Toggle name="Tab" text="Hard"/></Box></Row></Box>
                </Box>)");
  struct Case {
    const char* path;
    const char* found;  // the parent's name for a row's button, the control's own otherwise; none for a miss
  };
  const Case cases[] = {
      {"Dungeons/List/#1/Enter", "First"},  // the hidden row is not counted
      {"Dungeons/List/#2/Enter", "Second"}, {"Dungeons/List/#2", "Second"},
      {"Dungeons/Cells/#1", "Only"},  // the rows of a plain column are its children
      {"Dungeons/List/#3/Enter", nullptr},  {"Dungeons/List/#0/Enter", nullptr},
      {"Dungeons/List/#-1", nullptr},       {"Dungeons/List/#x", nullptr},
      {"Dungeons/List/#", nullptr},         {"#1/Enter", nullptr},
      {"Dungeons/List/#2/Sealed", nullptr}, {"Dungeons/Tab", "Tabs"},  // the nearest of the two
      {"Dungeons/Detail/Tab", "Chip"},      {"Dungeons/Detail/Tab/Tab", nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    const Ref<SceneObject> found = FindControl(test.path);
    if (!test.found) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    const bool button = found->Name() == "Enter" || found->Name() == "Tab";
    EXPECT_EQ(button ? found->Parent()->Name() : found->Name(), test.found);
  }
}

}  // namespace
}  // namespace farland
