/*
 * Runs the shared interface widgets through a driver that taps, drags, types and lets time pass:
 * recycling lists, keypads, tooltips, long presses, counters, grids, fades, label colours, scroll
 * focus and camera fitting. Each test builds a small layout, acts on it, and compares positions,
 * texts or recorded callbacks with exact values, many of which follow from sizes given in the
 * layout. The list tests share ShowList, whose callbacks keep their tallies in `fills` and
 * `floor`.
 */
#include "engine/canvas/widgets.h"

#include <gtest/gtest.h>

#include "engine/canvas/theme.h"
#include "engine/render/camera.h"
#include "engine/scene/layout.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/framework/display_widgets.h"
#include "ui/framework/item_count_calculator.h"
#include "ui/framework/layout_components.h"
#include "ui/framework/long_press.h"
#include "ui/framework/recycling_list.h"
#include "ui/framework/resolution_fixer.h"
#include "ui/framework/row_copies.h"
#include "ui/framework/screen_fader.h"
#include "ui/framework/scroll_add_ons.h"
#include "ui/framework/sprite_animation.h"
#include "ui/framework/tooltip_manager.h"

namespace farland {
namespace {

class Widgets : public SampleUiTest {
 protected:
  // Rows are 52 high and 8 apart, in a view of 300.
  RecyclingList& ShowList(int count, const std::string& list = "", const std::string& view = "") {
    // `view` is spliced in as attributes of the ScrollView and `list` as attributes of the
    // RecyclingList.
    SceneObject& object = ui.ShowXml("<ScrollView name='List' size='300' " + view +
                                     "><RecyclingList cell='ui/framework/text_row' " + list + "/></ScrollView>");
    RecyclingList& made = *object.Get<RecyclingList>();
    made.Initialize({[count] { return count; },
                     [this, count](SceneObject& cell, int index) {
                       EXPECT_TRUE(index >= 0 && index < count) << index;
                       // The closing dot keeps numbers apart when the screen's text is searched:
                       // "#1." is not found in "#10.".
                       cell.Find("Label")->Get<Text>()->SetText(fmt::format("#{}.", index));
                       ++fills;
                     },
                     [this](int index) { floor = index; }});
    ui.Step();
    return made;
  }

  void TapAll(std::initializer_list<const char*> names) {
    for (const char* name : names) ui.Tap(name);
  }

  int fills = 0;
  // Stays at -1 until the list reports an index through its third callback.
  int floor = -1;
};

TEST_F(Widgets, ALongListShowsEveryItemWithAFewCells) {
  for (const auto& [list, view] :
       {std::pair{"", ""}, {"segments='3'", ""}, {"segments='2'", "direction='horizontal'"}}) {
    SCOPED_TRACE(std::string(list) + view);
    RecyclingList& rows = ShowList(100, list, view);
    EXPECT_LE(rows.PoolSize(), 30);
    std::set<int> seen;
    // The screen is read before each move, so the first view counts too. A hundred moves of one
    // line are enough for the single column, where each item has a line to itself.
    for (int step = 0; step < 100; ++step) {
      const std::string screen = ui.ScreenText();
      for (int i = 0; i < 100; ++i) {
        if (Contains(screen, fmt::format("#{}.", i))) seen.insert(i);
      }
      rows.MoveToCellHeight(1);
    }
    EXPECT_EQ(seen.size(), 100u);
    // Setting the count back to 0 readies it for the next shape. An exact 100 means that scrolling
    // one way through the list fills no item twice.
    EXPECT_EQ(std::exchange(fills, 0), 100) << "each item is filled once";
    // Goes before the next list is shown, or its labels could count as seen there.
    rows.Object().DestroyNow();
  }
}

// A list shows before its items come (a search's answer is a frame or more away), and makes the original of its cells
// meanwhile, apart from the list: the items then find it made.
TEST_F(Widgets, AListMakesTheOriginalOfItsCellsBeforeItsItemsCome) {
  RecyclingList& rows = ShowList(0);
  // Making the original is left to the frames that follow, so the test lets two pass before it
  // looks.
  ui.Step(2);
  const Ref<RowCopies> copies = RowCopies::Instance();
  ASSERT_TRUE(copies);
  ASSERT_EQ(copies->Object().ChildCount(), 1);
  EXPECT_FALSE(copies->Object().Children()[0]->ActiveSelf());
  EXPECT_EQ(rows.Object().Get<ScrollView>()->Content().ChildCount(), 0);
  rows.Initialize(
      {[] { return 3; },
       [](SceneObject& cell, int index) { cell.Find("Label")->Get<Text>()->SetText(fmt::format("#{}.", index)); }});
  ui.Step();
  EXPECT_TRUE(ui.Shows("#2."));
  EXPECT_EQ(copies->Object().ChildCount(), 1);
}

TEST_F(Widgets, AListStartsAtItsEndAndRestsOnWholeCells) {
  // With no items the search is for "#-1.", which must not be on the screen.
  for (const int count : {0, 3, 40}) {
    RecyclingList& rows = ShowList(count, "moveToEnd='true'");
    EXPECT_EQ(ui.Shows(fmt::format("#{}.", count - 1)), count > 0);
    rows.Object().DestroyNow();
  }
  ScrollView& view = *ShowList(40, "childToCenter='true'").Object().Get<ScrollView>();
  const float end = view.MaxPosition().y;
  // A row and its gap take 52 + 8 = 60, so the view rests one row short of its end. The drag of
  // 135 is two and a quarter rows, yet the view settles at end - 180, exactly two rows from here.
  EXPECT_EQ(view.Position().y, end - 60);
  ui.Drag("List", {0, -135}, 1);
  ui.Run(1);
  EXPECT_EQ(view.Position().y, end - 180);
  EXPECT_EQ(floor, 32);
}

TEST_F(Widgets, ThePopupKeypadKeepsToItsMaximumAndAnswersOnce) {
  auto& keypad = *ui.Show("ui/overlays/keypad").Get<ItemCountCalculator>();
  std::vector<int64_t> answers;
  const auto note = [&](int64_t count) { answers.push_back(count); };
  // While this call is open the next one is ignored, and its callback fails the test if it runs.
  // The keys 0, 5, 7 would make 57, which is held to the maximum of 50, and neither 3 nor Plus
  // gets past it. Back then leaves 5, Minus 4, and Ok answers 4.
  keypad.CallCalculator(keypad, note, 50, 1);
  keypad.CallCalculator(
      keypad, [](int64_t) { ADD_FAILURE() << "the first keeps it"; }, 9, 1);
  TapAll({"Key0", "Key5", "Key7", "Key3", "Plus"});
  EXPECT_EQ(ui.TextOf("Count"), "50");
  ui.Screenshot("keypad");
  TapAll({"Back", "Minus", "Ok"});

  keypad.CallCalculator(keypad, note, INT64_MAX, 1);
  // The largest int64_t has 19 digits, so twenty nines would overflow it. The count must stop at
  // the maximum instead of wrapping round.
  for (int i = 0; i < 20; ++i) ui.PressKey(Key{'9'});
  ui.PressKey(Key::Enter);
  keypad.CallCalculator(keypad, note, 5, 1);
  // Leaving by the back key closes the keypad without an answer, which is why `answers` holds two
  // entries for three accepted calls.
  ui.PressBack();
  EXPECT_FALSE(keypad.Opened());
  EXPECT_EQ(answers, (std::vector<int64_t>{4, INT64_MAX}));
}

TEST_F(Widgets, TheEmbeddedKeypadAnswersOnlyWithinItsBounds) {
  auto& keypad = *ui.Show("ui/framework/embedded_keypad").Get<SingleItemCountCalculator>();
  std::vector<int64_t> answers;
  keypad.InitCalculator(
      keypad, [&](int64_t count) { answers.push_back(count); }, 5, 1, 20, true);
  // Key3 answers 3, Back leaves no count within 1 to 20 and so answers nothing, and Plus answers
  // 1. Max then answers 20, and the typed 99 adds no fourth answer.
  TapAll({"Key3", "Back", "Plus"});
  keypad.OnClick_Max();
  ui.Type("Input", "99");
  ui.PressKey(Key::Enter);
  EXPECT_EQ(answers, (std::vector<int64_t>{3, 1, 20}));
}

TEST_F(Widgets, ABubbleStaysOnTheScreenAndGoesByItself) {
  SceneObject& corner = ui.ShowXml("<Button text='Go' anchor='top-right'/>");
  auto& tooltips = *ui.Show("ui/overlays/tooltips").Get<TooltipManager>();
  tooltips.ShowTooltip_ShortText(corner, "First");
  ui.Run(1);
  tooltips.ShowTooltip_ShortText(corner, "A name much wider than its button");
  ui.Run(1);
  // The screen is 1280 by 720 with y growing upwards, so the bubble's far corner sits exactly on
  // the top right corner of the screen.
  EXPECT_EQ(ui.Get<RectTransform>("ShortText").ScreenRect().Max(), Vec2(1280, 720));
  ui.Run(0.6);
  EXPECT_FALSE(ui.IsShown("ShortText"));
}

// A bubble over a list's cell stays within the list: over its first row it stands below the cell, clear of the tabs
// that head the list, and within the list's sides; over a later row it stands above as ever.
TEST_F(Widgets, ABubbleOverAListsFirstRowStaysOffItsTabs) {
  ui.ShowXml(R"(<Column width="300" anchor="top-left" margin="40 0 0 0">
    <Row name="Tabs"><Toggle style="tab" text="Equipment" grow="1"/><Toggle style="tab" text="Scrolls" grow="1"/></Row>
    <ScrollView name="Cells" cell="72" height="400"><Slot name="First"/><Slot/><Slot/><Slot/><Slot name="Fifth"/></ScrollView>
  </Column>)");
  auto& tooltips = *ui.Show("ui/overlays/tooltips").Get<TooltipManager>();
  const Rect tabs = ui.Get<RectTransform>("Tabs").ScreenRect(), list = ui.Get<RectTransform>("Cells").ScreenRect();
  for (const char* cell : {"First", "Fifth"}) {
    SCOPED_TRACE(cell);
    tooltips.ShowTooltip_ShortText(ui.Find(cell), "Recruit's Pistol of the Long Road");
    ui.Step();
    const Rect bubble = ui.Get<RectTransform>("ShortText").ScreenRect();
    const Rect at = ui.Get<RectTransform>(cell).ScreenRect();
    EXPECT_FALSE(bubble.Overlaps(tabs));
    EXPECT_FALSE(bubble.Overlaps(at)) << "it hides the cell it names";
    EXPECT_TRUE(bubble.x >= list.x && bubble.Max().x <= list.Max().x && bubble.Max().y <= list.Max().y);
    // One comparison covers both rounds: it expects the bubble above its cell for "Fifth" and not
    // above it for "First".
    EXPECT_EQ(bubble.y > at.y, std::string_view(cell) == "Fifth") << "above the later cell, below the first";
  }
}

TEST_F(Widgets, HoldingRepeatsAndALongPressIsNoClick) {
  SceneObject& row = ui.ShowXml(R"(<Row>
    <Box name="More" size="80" component="ObservableLongPointerDownTrigger"/>
    <Box name="Slot" size="80" component="ObservableLongPointerTrigger"/></Row>)");
  int steps = 0;
  std::string events;
  ui.Get<ObservableLongPointerDownTrigger>("More").Listen(row, [&] { ++steps; });
  ui.Get<ObservableLongPointerTrigger>("Slot").onPointerClick.Subscribe(row, [&] { events += "click "; });
  ui.Get<ObservableLongPointerTrigger>("Slot").onLongPointerDown.Subscribe(row, [&] { events += "long "; });
  ui.Tap("More");
  EXPECT_EQ(steps, 1);
  // The tap gave one step and this hold must give four more, the repeats included.
  ui.LongPress("More", 1.35);
  EXPECT_EQ(steps, 5);
  ui.LongPress("Slot", 0.3);
  // The short press before this one gives the click. This one gives only "long", with no click
  // when it is let go.
  ui.LongPress("Slot", 2);
  EXPECT_EQ(events, "click long ");
}

TEST_F(Widgets, ACountNeverPassesItsGoalAndANewOneReplacesIt) {
  Text& label = *ui.ShowXml("<Text/>").Get<Text>();
  UITextNumberUpdater::ChangeSmoothly(label, 0, 1000000, 100);
  // Counts down, so not passing the goal means not falling below 1200. Had the first count gone
  // on, it would still be writing its own figures to the same label.
  UITextNumberUpdater::ChangeSmoothly(label, 5000, 1200, 1);
  ui.Run(1);
  EXPECT_EQ(label.GetText(), "1,200");
}

TEST_F(Widgets, ACustomGridFillsFromItsCorner) {
  SceneObject& grid = ui.ShowXml(R"(<Box anchor="top-left">
    <UICustomGridLayout cell="10" spacing="2" columns="3" fromRight="true" fitWidth="true" fitHeight="true"/>
    <Box/><Box/><Box/><Box/></Box>)");
  // No frame is stepped after this call, so the grid must be laid out by the time it returns.
  // Three cells and two gaps make 3 * 10 + 2 * 2 = 34 across, and four boxes need two rows, 2 * 10
  // + 2 = 22. The fourth box starts the second row from the right, at 34 - 10 = 24 and 12 down.
  grid.Get<UICustomGridLayout>()->SetDirty(true);
  EXPECT_EQ(RectTransform::Of(grid).Size(), Vec2(34, 22));
  EXPECT_EQ(RectTransform::Of(grid.Child(3)).Offset(), Vec2(24, -12));
}

TEST_F(Widgets, FramesAndFadesCallBackAtTheirEnds) {
  SceneObject& image = ui.ShowXml(R"(<Image sprite="effects/art/glow">
    <SpriteAnimation sprites="effects/art/star effects/art/plus effects/art/ring" fps="10" loop="false"/>
    <ScreenFader fadeSpeed="1"/></Image>)");
  // Both callbacks write to one string, so it also shows that the frames end before the fade
  // reaches dark.
  std::string events;
  image.Get<SpriteAnimation>()->Play([&] { events += "frames "; });
  image.Get<ScreenFader>()->FadeOutIn([&] { events += "dark "; }, [&] { events += "light "; });
  // Playing shows nothing by itself: the image keeps its picture until the first step shows the second frame.
  ui.Step();
  EXPECT_EQ(image.Get<Image>()->GetSprite()->Name(), "glow");
  ui.Run(0.1);
  EXPECT_EQ(image.Get<Image>()->GetSprite()->Name(), "plus");
  ui.Run(1);
  EXPECT_EQ(events, "frames dark ");
  EXPECT_EQ(image.Get<Image>()->Alpha(), 1);
  EXPECT_EQ(image.Get<Image>()->GetSprite()->Name(), "ring");
  ui.Run(1.3);
  EXPECT_EQ(events, "frames dark light ");
}

// The colours that a control's label takes by the control's state, and the value that a slider writes beside it.
TEST_F(Widgets, LabelsFollowTheStateOfTheirControls) {
  ui.ShowXml(R"(<Row>
    <Button name="Buy" style="primary" text="Buy" interactable="false"><ButtonSwap disabled="faint"/></Button>
    <Button name="End" text="End" interactable="false"><UIButtonText/></Button>
    <Toggle name="World" text="World" component="UIToggleChangeTextColor"/>
    <Slider name="Volume" min="0" max="100"/>
    <Text name="Percent"><UISliderValueText slider="Volume"/></Text></Row>)");
  ui.Step();
  const auto label = [this](std::string_view control) { return ui.Find(control).GetInChildren<Text>()->GetColor(); };
  EXPECT_EQ(label("Buy"), ThemeColor("faint"));
  EXPECT_EQ(label("End"), Color::Bytes(60, 60, 80));
  EXPECT_EQ(label("World"), Color::Bytes(120, 120, 120));
  EXPECT_EQ(ui.TextOf("Percent"), "0%");

  ui.Get<Button>("Buy").SetInteractable(true);
  ui.Get<Button>("End").SetInteractable(true);
  ui.Tap("World");
  // A fraction is kept in the text, while the whole 0 above was written without decimals.
  ui.Get<Slider>("Volume").SetValue(37.5f);
  ui.Step();
  EXPECT_EQ(label("Buy"), ThemeColor("ink"));
  EXPECT_EQ(label("End"), kWhite);
  EXPECT_EQ(label("World"), kWhite);
  EXPECT_EQ(ui.TextOf("Percent"), "37.5%");
}

TEST_F(Widgets, TheItemInFocusIsDrawnLastWithoutLeavingItsPlace) {
  SceneObject& list = ui.ShowXml(R"(<ScrollView size="300" gap="0"><UIScrollFocusScaler/>
    <Box name="A" height="100"/><Box name="B" height="100"/><Box name="C" height="100"/><Box name="D" height="100"/>
  </ScrollView>)");
  ScrollView& view = *list.Get<ScrollView>();
  list.Get<UIScrollFocusScaler>()->CalculateContents();
  // Four boxes of 100 fill 400 of content in a view of 300. The middle of the view is at 150,
  // inside B, and once scrolled to the end by 100 it is at 250, inside C.
  EXPECT_EQ(view.Content().Children().back()->Name(), "B");
  view.ScrollToEnd();
  ui.Step();
  EXPECT_EQ(view.Content().Children().back()->Name(), "C");
  // Being last among the children must not move C in the layout: its middle is still at 250, the
  // centre of the view.
  EXPECT_EQ(ui.Get<RectTransform>("C").ScreenPosition(), view.Viewport().ScreenRect().Center());
}

TEST_F(Widgets, ACameraIsFittedBetweenItsBarsOnlyOnce) {
  const Camera& camera = SceneObject::Create("Camera").Add<Camera>();
  ResolutionFixer& fixer = *ResolutionFixer::Instance();
  fixer.AspectRatio = {32, 9};
  fixer.UpdateResolution();
  fixer.UpdateResolution();
  // On a 1280 by 720 screen, 32 to 9 leaves a height of 360, which is half, with a quarter above
  // and below. The second update must neither shrink this again nor add to the two bars.
  EXPECT_EQ(camera.Viewport(), (Rect{0, 0.25f, 1, 0.5f}));
  EXPECT_EQ(fixer.Object().ChildCount(), 2);
}

}  // namespace
}  // namespace farland
