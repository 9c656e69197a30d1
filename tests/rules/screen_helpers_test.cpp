/*
 * Shows a sorted, scrolled list and a frame-rate meter through a driven user interface and checks
 * what the helpers leave on the screen.
 */
#include "engine/canvas/scroll_view.h"
#include "foundation/fps_display.h"
#include "rules/object_chores.h"
#include "tests/driver/ui_driver.h"

namespace farland {
namespace {

TEST(ScreenHelpers, AGridIsSortedAndScrolledToAnEntrysRow) {
  UiDriver ui;
  std::string cells;
  for (const char name : std::string("hgfedcba")) cells += fmt::format(R"(<Box name="{}" height="100"/>)", name);
  ui.ShowXml(R"(<ScrollView name="List" size="400 150" columns="2" gap="0" padding="0">)" + cells + "</ScrollView>");
  ScrollView& list = ui.Get<ScrollView>("List");

  Helpers::OrderPanelAlpabetically(list.Content());
  EXPECT_EQ(list.Content().Child(0).Name(), "a");
  // Eight cells in two columns make four rows, 400 high; 200 is the top of the third row, which
  // holds the sixth cell counted from one.
  Helpers::MoveScrolView_Vertical(list.Content(), 6, 2);
  EXPECT_EQ(list.Position().y, 200);
  Helpers::InitScrollView_Vertical(list.Content());
  EXPECT_EQ(list.Position().y, 0);
}

TEST(ScreenHelpers, TheFrameRateIsShownWithItsLowestReading) {
  UiDriver ui;
  SceneObject::Create("Meter").Add<FPSDisplay>();
  // The slow stretch comes first, so the lowest reading has to outlast the faster one.
  ui.Run(10, 1 / 30.0);
  ui.Run(10, 1 / 60.0);
  EXPECT_THAT(ui.ScreenText(), testing::HasSubstr("FPS : 60\nMIN FPS : 30"));
  ui.Screenshot("frame_rate");
}

}  // namespace
}  // namespace farland
