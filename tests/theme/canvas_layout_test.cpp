/*
 * Shows small XML layouts through a UiDriver and checks where elements land, what is drawn and how
 * much work it takes. Some tests compare rounded screen rectangles with figures worked out by
 * hand, or read single pixels of a captured frame. Others read counters of arranged boxes, shaped
 * texts and rasterised letters before and after a change, so the first reading has to come after
 * the setup work is done. Expected places assume a 1280 by 720 screen unless a test sets its own
 * size.
 */
#include <gmock/gmock.h>

#include "engine/canvas/canvas_renderer.h"
#include "engine/canvas/fonts.h"
#include "engine/canvas/widgets.h"
#include "engine/render/draw_list.h"
#include "engine/scene/layout_node.h"
#include "tests/driver/ui_driver.h"

namespace farland {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in farland and outside the
// unnamed namespace. A failed comparison then prints as "(430, 335) 840x50".
void PrintTo(const Rect& rect, std::ostream* out) {
  *out << fmt::format("({}, {}) {}x{}", rect.x, rect.y, rect.width, rect.height);
}

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class CanvasLayout : public testing::Test {
 protected:
  RectTransform& Element(std::string_view name) { return ui.Get<RectTransform>(name); }

  // In whole pixels from the top left, as a layout is read.
  Rect Place(std::string_view name) {
    const Rect rect = Element(name).ScreenRect();
    // ScreenRect counts y upwards, so the distance from the top is the screen's height less the
    // rectangle's upper edge. An element whose upper edge is at 385 on a 720 high screen gives
    // 335.
    return {std::round(rect.x), std::round(Screen::Size().y - rect.Max().y), std::round(rect.width),
            std::round(rect.height)};
  }

  UiDriver ui;
};

TEST_F(CanvasLayout, PlacesAnElementByTheRulesAroundIt) {
  // In the first case 1280 less 20 of padding, 40 of gaps and the fixed 100 leaves 1120 to share.
  // One part of four is 280, so X is 840 wide and starts at 10 + 100 + 20 + 280 + 20 = 430. In the
  // bottom-right case the offset's y counts upwards: 720 - 8 - 50 - 4 = 658.
  const std::pair<std::string, Rect> cases[] = {
      {R"(<Row padding="10" gap="20"><Box width="100"/><Box grow="1"/><Box name="X" grow="3" height="50"/></Row>)",
       {430, 335, 840, 50}},
      {R"(<Row gap="0"><Box grow="1" maxWidth="80"/><Box name="X" grow="1" alignSelf="stretch"/></Row>)",
       {80, 0, 1200, 720}},
      {R"(<Row justify="between" align="end"><Box size="10"/><Box name="X" size="30"/></Row>)", {1250, 690, 30, 30}},
      {R"(<Column><Box height="40" active="false"/><Box name="X" height="40" margin="5 10"/></Column>)",
       {10, 5, 1260, 40}},
      {R"(<Column gap="0"><Box><Box height="900"/></Box><Box name="X"><Box height="20"/></Box></Column>)",
       {0, 700, 1280, 20}},
      {R"(<Grid columns="2" gap="20"><Box height="30"/><Box height="50"/><Box name="X" height="10"/></Grid>)",
       {0, 70, 630, 10}},
      {R"(<Grid cell="600 40" gap="0"><Box/><Box/><Box name="X"/></Grid>)", {0, 40, 600, 40}},
      {R"(<Box><Box name="X" anchor="bottom-right" margin="8" size="50" offset="-2 4"/></Box>)", {1220, 658, 50, 50}},
      {R"(<Box><Row name="X" anchor="top" padding="4"><Box size="20"/><Box size="20"/></Row></Box>)", {612, 0, 56, 28}},
      {R"(<Box><Box name="X" size="100" pivot="0 0" scale="2"/></Box>)", {590, 210, 200, 200}},
      {R"(<Box><Object><Box name="X" anchor="right" size="20"/></Object></Box>)", {1260, 350, 20, 20}},
      {R"(<ScrollView><Box name="X" height="2000"/></ScrollView>)", {0, 0, 1280, 2000}},
      {R"(<Box><Button name="X" style="icon small" width="90" icon="close"/></Box>)", {595, 336, 90, 48}},
  };
  for (const auto& [xml, expected] : cases) {
    SceneObject& root = ui.ShowXml(xml);
    EXPECT_EQ(Place("X"), expected) << xml;
    // Every case calls its element X, so the old tree has to go before the next one is looked up.
    root.DestroyNow();
  }
}

TEST_F(CanvasLayout, FollowsChangesMadeEvenWhileHidden) {
  SceneObject& root = ui.ShowXml(
      R"(<Column gap="0"><Box name="A" height="10"/><Box name="B" height="20"/><Box name="C" height="30"/></Column>)");
  // The order becomes C, A, B, which puts B below 30 + 10.
  ui.Find("C").MoveToFirst();
  EXPECT_EQ(Place("B").y, 40);
  ui.Find("A").DestroyNow();
  EXPECT_EQ(Place("B").y, 30);
  // An element with an anchor of its own leaves the column's flow, so B rises to the top. Clearing
  // the anchor below puts C's 30 back into the sums.
  Element("C").SetAnchor(Anchor{});
  EXPECT_EQ(Place("B").y, 0);
  Element("C").SetAnchor(std::nullopt);

  root.SetActive(false);
  // Nothing is on screen now, yet the preferred height must still follow the children: 30 + 20
  // with C, then 20 once C is inactive.
  EXPECT_EQ(RectTransform::Of(root).PreferredSize().y, 50);
  root.Find("C")->SetActive(false);
  EXPECT_EQ(RectTransform::Of(root).PreferredSize().y, 20);
  root.SetActive(true);
  EXPECT_EQ(Place("B").y, 0);
}

TEST_F(CanvasLayout, ScalesWithTheScreenAndFollowsScreenPoints) {
  ui.ShowXml(
      R"(<Box><Box name="Corner" anchor="bottom-right" size="100"/><Box name="Tip" anchor="center" size="60" pivot="0.5 0"/></Box>)");
  // The scale is 1440 / 720 = 2, not the 2.34 that the width would give, so the corner box of 100
  // covers 200 pixels.
  Screen::SetSize(3000, 1440);
  EXPECT_EQ(Place("Corner"), (Rect{2800, 1240, 200, 200}));
  // MoveTo takes a screen point with y upwards and puts the pivot there, here the middle of the
  // lower edge. The 120 pixel box spans 20 - 60 = -40 across and reaches up to 1520, which is 80
  // above the top.
  Element("Tip").MoveTo({20, 1400});
  EXPECT_EQ(Place("Tip"), (Rect{-40, -80, 120, 120}));
  // The margin is in canvas units, so 5 becomes 10 pixels at this scale.
  Element("Tip").KeepOnScreen(5);
  EXPECT_EQ(Place("Tip"), (Rect{10, 10, 120, 120}));
}

TEST_F(CanvasLayout, AnUnchangedCanvasDoesNoLayoutAndNoShaping) {
  ui.Show("ui/gallery");
  ui.Step();
  Screen::Compose();
  const auto work = [] { return std::pair(LayoutBox::ArrangeCount(), Text::ShapeCount()); };
  // Read after a step and a composed frame, so the gallery's own first layout and shaping are not
  // counted against the changes below.
  const auto before = work();

  ui.Get<ScrollView>("Quests").ScrollTo(ui.Get<ScrollView>("Quests").Content().Child(0));
  ui.Get<Slider>("Volume").SetValue(0.1f);
  ui.Get<Text>("Title").SetText("Gallery");
  ui.Get<Text>("Title").SetAlpha(0.5f);
  Element("Pages").MoveTo({300, 300});
  ui.Step(3);
  Screen::Compose();
  EXPECT_EQ(work(), before);
}

TEST_F(CanvasLayout, ACrowdOfNamePlatesIsOneBatchAndOneRenamedPlateDisturbsNoOther) {
  SceneObject& layer = ui.ShowXml(R"(
    <Box><Column name="Plate" anchor="bottom-left" gap="2">
      <Row><Icon icon="shield" size="16"/><Text name="Name" style="hud" text="Wanderer"/></Row>
      <ProgressBar style="hp thin" value="0.5"/>
    </Column></Box>)");
  // The original stays as child 0, so 301 plates must share the one batch.
  for (int i = 0; i < 300; ++i) RectTransform::Of(layer.Child(0).Clone(&layer)).MoveTo(Vec2(i * 4, i * 2));
  EXPECT_EQ(Screen::Compose().Batches().size(), 1u);

  const uint64_t before = LayoutBox::ArrangeCount();
  layer.Child(7).Find("Name")->Get<Text>()->SetText("Somebody else");
  Screen::Compose();
  // Above zero shows that the new name was laid out at all; below ten shows that the work stayed
  // within a plate and did not run through all 301.
  EXPECT_THAT(LayoutBox::ArrangeCount() - before, testing::AllOf(testing::Gt(0u), testing::Lt(10u)));
}

TEST_F(CanvasLayout, NamesWhoseLettersWereWarmedRasteriseNothingWhenFirstShown) {
  SceneObject& layer = ui.ShowXml(R"(
    <Box><Row name="Plate" anchor="bottom-left"><Text name="Name" style="hud" fontSize="16" wrap="false"/></Row></Box>)");
  Screen::Compose();
  layer.Find("Name")->Get<Text>()->WarmLetters();
  // Taken after warming, so any letter that the names below still need would raise the count.
  const uint64_t warmed = Fonts::Current().RasterizedCount();
  // Names at every place between two pixels, as a crowd stands.
  for (int i = 0; i < 60; ++i) {
    SceneObject& plate = layer.Child(0).Clone(&layer);
    plate.Find("Name")->Get<Text>()->SetText(fmt::format("Hero{}_{}", i * 37, i % 2 ? "Ranger" : "Guard"));
    // The steps are fractions, such as 7.37 and then 14.74, so letters fall at many places within
    // a pixel.
    RectTransform::Of(plate).MoveTo(Vec2(i * 7.37f, i * 3.1f));
  }
  Screen::Compose();
  EXPECT_EQ(Fonts::Current().RasterizedCount(), warmed);

  // A size that was not warmed is rasterised as it shows.
  layer.Child(3).Find("Name")->Get<Text>()->SetFontSize(21);
  Screen::Compose();
  EXPECT_GT(Fonts::Current().RasterizedCount(), warmed);
}

// A window of the theme's styles: its title (a part of the window's style that takes the title's style), a heading,
// plain text, a value, a caption and a button's label.
constexpr std::string_view kStyledWindow = R"xml(
  <Box look="flat" color="black"><Window style="popup" title="Iron Guard" open="true"><Column>
    <Text style="heading" text="Iron Guard, level 10"/>
    <Text text="Members: 60 of 60 (all online?)"/>
    <Text style="value" text="12,345,678 gold"/>
    <Text style="caption" text="Founded by Anna; 'The first of us.'"/>
    <Button style="large" text="Join now!"/>
  </Column></Window></Box>)xml";

// Each in an engine of its own: one whose letters are rasterised as it draws them, one that had them made ahead.
TEST(LettersAhead, AWindowOfTheThemesStylesFindsItsLettersMadeAndDrawsThemAlike) {
  Bitmap expected;
  {
    // This driver ends with the block, before the second one starts; only the bitmap outlives it.
    UiDriver ui;
    ui.ShowXml(kStyledWindow);
    expected = ui.Capture();
  }
  UiDriver ui;
  Text::MakeLettersAhead();
  CanvasRenderer::FinishLetters();
  // Letters made by the two calls above are already in this number, so only drawing the window
  // could raise it.
  const uint64_t made = Fonts::Current().RasterizedCount();
  ui.ShowXml(kStyledWindow);
  const Bitmap drawn = ui.Capture();
  EXPECT_EQ(Fonts::Current().RasterizedCount(), made) << "letters rasterised as the window was first drawn";
  EXPECT_EQ(drawn.pixels, expected.pixels);
}

TEST_F(CanvasLayout, DrawsInOrderWithClipsFadesAndFills) {
  ui.ShowXml(R"(
    <Box look="flat" color="black">
      <Box name="Red" order="1" anchor="top-left" size="100" look="flat" color="#FF0000"/>
      <Box anchor="top-left" size="200" look="flat" color="#0000FF"/>
      <Box anchor="top-left" margin="0 0 0 300" size="100" clip="true" alpha="0.5"><Box size="300" look="flat"/></Box>
      <Image anchor="top-left" margin="0 0 0 600" size="100" look="flat" fill="radial" amount="0.75"/>
      <Image anchor="top-left" margin="0 0 0 800" size="100" look="flat" fill="bottom" amount="0.25"/>
    </Box>)");
  const Bitmap picture = ui.Capture();
  // Red is listed first but its order lifts it above the blue box. At x 350 half-faded white over
  // black gives 128, and 410 lies outside the clip. The radial fill leaves its upper left quarter
  // dark, and the bottom fill lights only y 75 to 100.
  const std::tuple<int, int, int> reds[] = {{50, 50, 255},  {150, 50, 0}, {350, 50, 128}, {410, 50, 0}, {675, 25, 255},
                                            {625, 75, 255}, {625, 25, 0}, {850, 90, 255}, {850, 70, 0}};
  for (const auto& [x, y, red] : reds) EXPECT_NEAR(picture.At(x, y).r, red, 3) << x << ", " << y;

  // Without a sort order Red falls back to its place in the tree, where the blue box after it
  // covers it.
  ui.Get<Canvas>("Red").SetSortOrder(std::nullopt);
  EXPECT_EQ(ui.Capture().At(50, 50).r, 0);
}

TEST_F(CanvasLayout, ASpriteIsUprightKeepsItsShapeOrItsBordersAndGreys) {
  ui.ShowXml(R"(
    <Box look="flat" color="black"><Image name="Plain" anchor="top-left" size="300 100"/>
      <Image name="Sliced" anchor="bottom-left" size="300 100" slice="10"/></Box>)");
  Bitmap bitmap(40, 40, {0, 0, 255, 255});
  // The first rows of a bitmap are its top, so the upper quarter of the sprite is red.
  std::fill_n(bitmap.pixels.begin(), 40 * 10, Pixel{255, 0, 0, 255});
  for (const char* name : {"Plain", "Sliced"}) ui.Get<Image>(name).SetSprite(Sprite::FromBitmap(bitmap));

  const Bitmap picture = ui.Capture();
  // Plain keeps its square shape, 100 by 100 from x 100 to 200, so red ends at y 25 and x 90 shows
  // the background.
  EXPECT_EQ(picture.At(150, 20).r, 255);
  EXPECT_EQ(picture.At(150, 30).b, 255);
  EXPECT_EQ(picture.At(90, 50).b, 0);
  // Sliced starts at y 620 and its border stays 10 high, so 640 is blue. Plain stretching would
  // carry red down to 645.
  EXPECT_EQ(picture.At(5, 625).r, 255);
  EXPECT_EQ(picture.At(5, 640).b, 255);

  ui.Get<Image>("Plain").SetGrey(true);
  const Pixel grey = ui.Capture().At(150, 20);
  EXPECT_TRUE(grey.r == grey.b && grey.r > 0);
}

TEST_F(CanvasLayout, AMistakeNamesFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {R"(<Button style="primry"/>)", "unknown style 'primry'"},
      {R"(<Text color="gld"/>)", "unknown colour 'gld'"},
      {R"(<Button icon="swrd"/>)", "unknown icon 'swrd'"},
      {R"(<Box look="pnel"/>)", "unknown look 'pnel'"},
      {R"(<Button txt="Go"/>)", "no attribute 'txt'"},
      {R"(<Row padding="1 2 3"/>)", "'padding'"},
      {R"(<Window style="popup"><Box slot="TitleBar"/></Window>)", "no part 'TitleBar'"},
  };
  for (const auto& [xml, problem] : cases) {
    const std::string layout = "<Box>\n" + xml + "</Box>";
    EXPECT_THAT([&] { ui.ShowXml(layout); },
                ThrowsMessage<LayoutError>(testing::AllOf(HasSubstr("test.xml:2"), HasSubstr(problem))));
  }
}

}  // namespace
}  // namespace farland
