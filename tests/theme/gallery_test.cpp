/*
 * Draws the sample gallery, each named style of the theme and two framed windows, as a broad check
 * that the widgets build, draw and stay within reach. Each test has its own UiDriver, and
 * screenshots are taken along the way under fixed names.
 */
#include <gmock/gmock.h>

#include "engine/canvas/widgets.h"
#include "engine/render/draw_list.h"
#include "engine/scene/layout.h"
#include "tests/driver/ui_driver.h"

namespace farland {
namespace {

TEST(Gallery, DrawsEveryWidgetInAFewBatches) {
  UiDriver ui;
  ui.Show("ui/gallery");
  ui.Screenshot("gallery");
  // A widget that breaks batching shows up here as a count above six.
  EXPECT_LE(Screen::Compose().Batches().size(), 6u);

  Screen::SetSize(2340, 1080);
  ui.Tap("Sort");
  ui.Screenshot("gallery_wide");
}

TEST(Gallery, EveryStyleOfTheThemeBuildsAndDraws) {
  UiDriver ui;
  const auto theme = Template::Require("ui/theme");
  for (const LayoutNode& style : theme->Root().children) {
    if (style.tag != "Style" || !style.Get("name")) continue;
    // A style that names no tag is tried on a Button. Windows are also given open, so that their
    // content is shown.
    const std::string tag = style.Get("for") ? *style.Get("for") : "Button";
    ui.ShowXml(fmt::format(R"(<{} style="{}" {}/>)", tag, *style.Get("name"), tag == "Window" ? R"(open="true")" : ""));
  }
  EXPECT_FALSE(Screen::Compose().Vertices().empty());
}

TEST(Gallery, WindowFramesKeepToTheScreen) {
  UiDriver ui;
  ui.ShowXml(R"(
    <Box look="flat" color="#3C5A3A">
      <Window name="Side" style="left" title="Inventory" icon="briefcase" open="true">
        <Panel style="inset" grow="1">
          <ScrollView cell="72" justify="between"><Slot/><Slot/><Slot/><Slot/><Slot/><Slot/><Slot/></ScrollView>
        </Panel>
        <Button text="Sort"/>
      </Window>
      <Window name="Ask" style="dialog" title="Leave the guild" open="true">
        <Text name="Question" style="center" text="You cannot join another guild for a day. Do you really want to leave?"/>
        <TextInput name="Reason" placeholder="Reason"/>
        <Row justify="center"><Button text="Cancel" width="180"/><Button name="Yes" style="primary" text="Leave" width="180"/></Row>
      </Window>
    </Box>)");
  ui.Type("Reason", "Off to new lands");
  ui.Screenshot("gallery_frames");
  // While the dialog is open, the window beside it must not take taps.
  EXPECT_FALSE(ui.CanTap("Side/Close"));

  // Far more text than fits: the frame must cut the text short and keep its buttons on the screen.
  ui.Get<Text>("Question").SetText(std::string(4000, 'w'));
  EXPECT_TRUE(ui.CanTap("Ask/Close"));
  EXPECT_TRUE(ui.CanTap("Yes"));
  EXPECT_TRUE(ui.Get<Text>("Question").IsTruncated());
}

}  // namespace
}  // namespace farland
