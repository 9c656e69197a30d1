/*
 * Drives the widgets through a UiDriver as a player would, with taps, drags, keys and injected
 * input, and checks both their state and the notices they send. The fixture writes the notices a
 * test listens for into one shared list in order of arrival; reading the list also empties it, so
 * a check covers what came since the one before. Injected input waits for the driver to run a
 * frame, which is why tests inject first, then step, then look.
 */
#include "engine/canvas/widgets.h"

#include "engine/canvas/fonts.h"

#include <gmock/gmock.h>

#include "tests/driver/ui_driver.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Widgets : public testing::Test {
 protected:
  // Notes each notice, with its value when that is plain.
  template <class... Args>
  void Hear(const Subject<Args...>& subject, std::string name) {
    subject.Subscribe(&Engine::Current(), [this, name](const Args&... values) {
      // A single value that fmt can print follows the name, as in "count 5"; with no value,
      // several, or one it cannot print, the name stands alone.
      if constexpr (sizeof...(Args) == 1 && (fmt::is_formattable<Args>::value && ...)) {
        heard.push_back(fmt::format("{} {}", name, values...));
      } else {
        heard.push_back(name);
      }
    });
  }
  std::vector<std::string> Heard() { return std::exchange(heard, {}); }
  Vec2 Center(std::string_view name) { return ui.Get<RectTransform>(name).ScreenRect().Center(); }

  // Declared before ui and so destroyed after it: a notice sent while the interface is torn down
  // still finds the list.
  std::vector<std::string> heard;
  UiDriver ui;
};

TEST_F(Widgets, AButtonClicksOnlyWhenReleasedOverItAndAllowed) {
  ui.ShowXml(R"(<Row name="Row" alpha="1"><Button name="Go" text="Go"/></Row>)");
  Button& button = ui.Get<Button>("Go");
  Hear(button.Clicked, "click");
  ui.TapText("Go");
  ui.LongPress("Go");
  EXPECT_THAT(Heard(), ElementsAre("click", "click"));
  // Listening changes what a long press means: without a listener the one above ended as a click,
  // with one it gives "long" and no click.
  Hear(button.LongPressed, "long");
  ui.LongPress("Go");
  EXPECT_THAT(Heard(), ElementsAre("long"));

  // Nothing from here on may click: a release 300 units away, a press cut short by the loss of
  // focus, a tap on a button switched off itself, and one switched off through the group on its
  // row. The empty list at the end covers all four.
  ui.Drag("Go", {300, 0});
  Input::InjectTouchDown(0, Center("Go"));
  ui.Step();
  EXPECT_TRUE(button.IsPressed());
  Input::InjectFocusLoss();
  ui.Step();
  EXPECT_FALSE(button.IsPressed());
  button.SetInteractable(false);
  ui.Tap("Go");
  button.SetInteractable(true);
  ui.Get<CanvasGroup>("Row").SetInteractable(false);
  ui.Tap("Go");
  EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(Widgets, AHandlerMayThrowOrDestroyItsOwnWindow) {
  SceneObject& window =
      ui.ShowXml(R"(<Row><TextInput name="Name"/><Dropdown name="Kind" options="a|b"/><Button name="Go"/></Row>)");
  // The throw is logged and must not keep the second handler from running, which destroys the
  // window while its own button is still sending the click.
  ui.Get<Button>("Go").Listen(&window, [] { throw std::runtime_error("boom"); });
  ui.Get<Button>("Go").Listen(&window, [&] {
    // The focus and the open list are taken first so that the checks can tell whether destroying
    // the window also ends text entry and leaves nothing behind that takes the pointer.
    ui.Get<TextInput>("Name").Focus();
    ui.Get<Dropdown>("Kind").Open();
    window.DestroyNow();
  });
  ExpectLoggedError("boom");
  ui.Tap("Go");
  EXPECT_EQ(ui.ScreenText(), "");
  EXPECT_FALSE(Input::TextEntryField());
  EXPECT_FALSE(IsPointerOverUi({640, 360}));
}

TEST_F(Widgets, SortOrderGroupsAndClipsDecideWhatIsHit) {
  ui.ShowXml(R"(
    <Box><Button name="Under" size="100" order="0"/><Panel name="Cover" size="200" order="5" alpha="1"/>
      <Box anchor="left" size="50" clip="true"><Button name="Outside" size="40" offset="100 0"/></Box></Box>)");
  EXPECT_FALSE(ui.CanTap("Under"));
  // Order 6 lifts the button above Cover, which has 5. Going back to 0 puts it underneath again,
  // so the next tap can succeed only because Cover lets the pointer through.
  ui.Get<Canvas>("Under").SetSortOrder(6);
  EXPECT_TRUE(ui.CanTap("Under"));
  ui.Get<Canvas>("Under").SetSortOrder(0);
  ui.Get<CanvasGroup>("Cover").SetBlocksPointer(false);
  EXPECT_TRUE(ui.CanTap("Under"));
  ui.Get<Canvas>("Under").SetEnabled(false);
  EXPECT_FALSE(IsPointerOverUi({640, 360}));
  // The button sits 100 off in a clipping box of size 50, so its centre is cut away and takes no
  // pointer.
  EXPECT_FALSE(IsPointerOverUi(Center("Outside")));
}

TEST_F(Widgets, OneFingerDragsWhileAnotherTaps) {
  ui.ShowXml(R"(<Row><Box name="Stick" component="PointerEvents" size="200"/><Button name="Attack"/></Row>)");
  PointerEvents& stick = ui.Get<PointerEvents>("Stick");
  Hear(stick.Down, "down");
  Hear(stick.DragBegan, "begin");
  Hear(stick.DragEnded, "end");
  Hear(stick.Clicked, "click");
  Hear(ui.Get<Button>("Attack").Clicked, "attack");
  // Finger 1 stays down through the whole tap on Attack and is lifted only afterwards.
  Input::InjectTouchDown(1, Center("Stick"));
  Input::InjectTouchMove(1, Center("Stick") + Vec2(40, 0));
  ui.Step(2);
  ui.Tap("Attack");
  Input::InjectTouchUp(1, Center("Stick"));
  ui.Step();
  // The stick gives no "click", as its press had become a drag, and "attack" falls between "begin"
  // and "end" because each finger's press is followed on its own.
  EXPECT_THAT(Heard(), ElementsAre("down", "begin", "attack", "end"));
}

TEST_F(Widgets, TogglesReportChangesOnlyAndTheOneGoingOffFirst) {
  ui.ShowXml(R"(
    <Tabs name="Tabs"><Toggle name="A" style="tab" on="true"/><Toggle name="B" style="tab"><Box name="Mark" when="on"/></Toggle>
      <Toggle name="C" style="tab"/></Tabs>)");
  for (const char* name : {"A", "B", "C"}) Hear(ui.Get<Toggle>(name).Changed, name);
  ToggleGroup& group = ui.Get<ToggleGroup>("Tabs");
  Hear(group.Selected, "selected");
  // A is on already, so setting it on changes nothing, and a tap may not turn it off while the
  // group insists on having one toggle on.
  ui.Get<Toggle>("A").SetOn(true);
  ui.Tap("A");
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_FALSE(ui.IsShown("Mark"));
  ui.Tap("B");
  EXPECT_THAT(Heard(), ElementsAre("A false", "B true", "selected 1"));
  EXPECT_TRUE(ui.IsShown("Mark"));

  // A locked tab sends the player back.
  ui.Get<Toggle>("C").Listen(&group, [&](bool on) {
    if (on) group.Select(1);
  });
  ui.Tap("C");
  // The handler on C selects B while C's own change is still being sent. The group therefore
  // reports only where things settled, "selected 1", and never that C was selected.
  EXPECT_THAT(Heard(), ElementsAre("B false", "C true", "C false", "B true", "selected 1"));
  ui.Get<Toggle>("A").SetOnSilently(true);
  EXPECT_THAT(Heard(), IsEmpty());
  // A was put on without a notice and is now the selected one. With none allowed, tapping it turns
  // it off, and the index for no selection is -1.
  group.SetAllowNone(true);
  ui.Tap("A");
  EXPECT_EQ(group.SelectedIndex(), -1);
}

TEST_F(Widgets, SliderAndDropdownKeepToTheirRanges) {
  ui.ShowXml(
      R"(<Column justify="end"><Slider name="Count" min="1" max="10" whole="true"/><Dropdown name="Kind" options="a|b|c|d|e|f|g|h|i|j|k|l"/></Column>)");
  Slider& slider = ui.Get<Slider>("Count");
  ui.Slide("Count", 8.2f);
  // The slide to 8.2 has already settled on the whole number 8, unheard. Setting 7.9 rounds to 8
  // again and is no change; the range 1 to 5 pulls 8 down to 5; and NAN, which is no number to
  // keep, becomes the minimum, 1.
  Hear(slider.Changed, "count");
  slider.SetValue(7.9f);
  slider.SetRange(1, 5);
  slider.SetValue(NAN);
  EXPECT_THAT(Heard(), ElementsAre("count 5", "count 1"));

  Dropdown& dropdown = ui.Get<Dropdown>("Kind");
  Hear(dropdown.Changed, "kind");
  ui.Choose("Kind", 0);
  ui.Choose("Kind", 11);
  EXPECT_EQ(ui.TextOf("Kind"), "l");
  // The arrow tells whether the list is open.
  const auto arrow = [&] { return ui.Find("Kind").Find(".arrow")->Get<Image>()->IconCode(); };
  EXPECT_EQ(arrow(), Fonts::Current().FindIcon("menu-down"));
  ui.Tap("Kind");
  EXPECT_EQ(arrow(), Fonts::Current().FindIcon("menu-up"));
  // A tap away from the list closes it without choosing anything.
  ui.TapAt({5, 715});
  EXPECT_FALSE(dropdown.IsOpen());
  EXPECT_EQ(arrow(), Fonts::Current().FindIcon("menu-down"));
  // The choice stood at index 11, which two options do not have, so it falls to the last one, "y",
  // and no notice is sent. Choosing 0 at the start was no change either, which leaves "kind 11"
  // alone in the list.
  dropdown.SetOptions({"x", "y"});
  EXPECT_EQ(ui.TextOf("Kind"), "y");
  EXPECT_THAT(Heard(), ElementsAre("kind 11"));
}

// A mouse on a desk presses and lets go within one frame: that is a click as a finger's is, for every control.
TEST_F(Widgets, APressAndReleaseWithinOneFrameIsAClick) {
  ui.ShowXml(R"(<Row><Button name="Go"/><Toggle name="On"/><Dropdown name="Kind" options="a|b"/></Row>)");
  Hear(ui.Get<Button>("Go").Clicked, "go");
  const auto click = [&](std::string_view name) {
    const Vec2 at = Center(name);
    Input::InjectTouchDown(0, at);
    Input::InjectTouchUp(0, at);
    ui.Run(0.1);
  };
  click("Go");
  click("On");
  click("Kind");
  EXPECT_THAT(Heard(), ElementsAre("go"));
  EXPECT_TRUE(ui.Get<Toggle>("On").IsOn());
  EXPECT_TRUE(ui.Get<Dropdown>("Kind").IsOpen());
}

TEST_F(Widgets, AFieldAdmitsWhatItsRulesAllow) {
  // Each row holds the field's rules, what is typed and what then shows. The limit of 3 counts the
  // emoji as more than one, or it would have fitted after two syllables; what follows it is
  // dropped with it. An integer field keeps a minus only in front, and a field of one line drops
  // the line break but keeps tags as plain letters.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {R"(limit="3")", "가나😀다", "가나"},
      {R"(content="integer")", "-1a2-.3", "-123"},
      {"", "<b>a\nb", "<b>ab"},
      {R"(multiline="true" height="120")", "a\nb", "a\nb"},
      {R"(content="password")", "abc", "•••"},
  };
  for (const auto& [rules, typed, shown] : cases) {
    // The starting "1" must be gone afterwards: Type replaces what the field holds instead of
    // adding to it.
    SceneObject& field = ui.ShowXml(fmt::format(R"(<TextInput name="Field" text="1" {}/>)", rules));
    ui.Type("Field", typed);
    EXPECT_EQ(ui.TextOf("Field"), shown) << rules;
    // The next row shows another field under the same name, so this one has to go before that name
    // is looked up again.
    field.DestroyNow();
  }
}

TEST_F(Widgets, AFieldEditsAtTheCaretAndComposesThroughTheInputMethod) {
  ui.ShowXml(R"(<Column><TextInput name="Field" width="200" placeholder="Say"/></Column>)");
  TextInput& field = ui.Get<TextInput>("Field");
  ui.Type("Field", "ac");
  Hear(field.Changed, "changed");
  Hear(field.Submitted, "submitted");
  Hear(field.EditEnded, "ended");
  ui.PressKey(Key::Left);
  Input::InjectComposition("하");
  // While a syllable is being composed, the key must not reach the text: the "a" before the caret
  // stays.
  ui.PressKey(Key::Backspace);
  EXPECT_EQ(ui.TextOf("Field"), "a하c");
  // The finished syllable takes the place of the one being composed, and the caret stands after
  // it, so Delete erases the "c". Composing sent no notice of its own, which is why the first one
  // heard is "a한c".
  Input::InjectText("한");
  ui.PressKey(Key::Delete);
  ui.PressKey(Key::Enter);
  EXPECT_THAT(Heard(), ElementsAre("changed a한c", "changed a한", "submitted a한", "ended a한"));

  ui.Tap("Field");
  Input::InjectComposition("글");
  ui.Step();
  // Tapping elsewhere keeps the unfinished syllable: it joins the text before the edit ends, so
  // "changed" comes ahead of "ended".
  ui.TapAt({900, 100});
  EXPECT_THAT(Heard(), ElementsAre("changed a한글", "ended a한글"));

  // Eighty letters are far wider than the field's 200, so the text has to scroll for the caret at
  // its end to stay inside.
  ui.Type("Field", std::string(80, 'w'));
  EXPECT_TRUE(field.Transform().Contains(Center("Field/.caret")));
}

// A slow frame holds the tap that opens a field and the letters typed after it, each its own event.
TEST_F(Widgets, AFieldKeepsEveryLetterOfASlowFrame) {
  ui.ShowXml(R"(<Column><TextInput name="Field" width="200"/><TextInput name="Other" width="200"/></Column>)");
  Input::InjectTouchDown(0, Center("Field"));
  ui.Step();
  Input::InjectTouchUp(0, Center("Field"));
  // This Enter arrives in the frame that opens the field, ahead of the letters, and must not close
  // it.
  Input::InjectKeyDown(Key::Enter);
  for (const char* letter : {"W", "r", "e", "n", "0", "2"}) Input::InjectText(letter);
  ui.Step();
  EXPECT_TRUE(ui.Get<TextInput>("Field").IsFocused());
  EXPECT_EQ(ui.TextOf("Field"), "Wren02");

  // Letters the closing field took are not typed again into the one its Enter opens.
  ui.Get<TextInput>("Field").Submitted.Subscribe(&Engine::Current(),
                                                 [&](const std::string&) { ui.Get<TextInput>("Other").Focus(); });
  for (const char* letter : {"a", "b"}) Input::InjectText(letter);
  Input::InjectKeyDown(Key::Enter);
  ui.Step();
  EXPECT_EQ(ui.TextOf("Field"), "Wren02ab");
  EXPECT_TRUE(ui.Get<TextInput>("Other").IsFocused());
  EXPECT_EQ(ui.TextOf("Other"), "");
}

// At machine speed the last letter and the tap on OK come in one frame: the field takes the letter before it lets go,
// so that the button reads the whole text.
TEST_F(Widgets, AFieldKeepsTheLetterTypedInTheFrameOfATapElsewhere) {
  ui.ShowXml(R"(<Column><TextInput name="Field" width="200"/><Button name="Go" text="Go"/></Column>)");
  TextInput& field = ui.Get<TextInput>("Field");
  std::string read;
  ui.Get<Button>("Go").Clicked.Subscribe(&Engine::Current(), [&] { read = field.GetText(); });
  Hear(field.EditEnded, "ended");
  ui.Type("Field", "Wre");
  Input::InjectText("n");
  // No step lies between the letter and this press, so one frame handles both. The release, and
  // with it the click that reads the text, follows a frame later.
  Input::InjectTouchDown(0, Center("Go"));
  ui.Step();
  Input::InjectTouchUp(0, Center("Go"));
  ui.Step();
  EXPECT_EQ(read, "Wren");
  EXPECT_FALSE(field.IsFocused());
  EXPECT_THAT(Heard(), ElementsAre("ended Wren"));
}

// Select-all (Ctrl+A) takes the whole text: a letter, a paste or an erase then takes its place, and an arrow keeps it.
TEST_F(Widgets, SelectAllTakesTheWholeTextForWhatComesNext) {
  ui.ShowXml(R"(<Column><TextInput name="Field" width="300"/></Column>)");
  const auto selectAll = [&] { ui.PressKey(Key::SelectAll); };
  // As a desktop window reports a letter: the key, then its text.
  const auto strike = [&](char letter) {
    Input::InjectKeyDown(Key{letter});
    Input::InjectText(std::string(1, letter));
    Input::InjectKeyUp(Key{letter});
    ui.Step();
  };
  ui.Type("Field", "Wren");
  selectAll();
  ASSERT_TRUE(ui.IsShown("Field/.selection"));
  const Rect selection = ui.Get<RectTransform>("Field/.selection").ScreenRect();
  const Rect field = ui.Get<RectTransform>("Field").ScreenRect();
  EXPECT_GT(selection.width, 20);
  EXPECT_TRUE(field.Contains(selection.Center()));
  // The letter arrives as a key and as text but must go in once, in place of the four selected
  // ones.
  strike('o');
  EXPECT_EQ(ui.TextOf("Field"), "o");
  EXPECT_FALSE(ui.IsShown("Field/.selection"));

  ui.Type("Field", "Wren");
  selectAll();
  Input::InjectText("Ash");  // as Ctrl+V pastes
  ui.Step();
  EXPECT_EQ(ui.TextOf("Field"), "Ash");
  selectAll();
  ui.PressKey(Key::Backspace);
  EXPECT_EQ(ui.TextOf("Field"), "");

  ui.Type("Field", "Wren");
  selectAll();
  // Left drops the selection and puts the caret at the start of the text, so the next letter lands
  // in front of it.
  ui.PressKey(Key::Left);
  strike('x');
  EXPECT_EQ(ui.TextOf("Field"), "xWren");
  selectAll();
  // Enter ends the edit, and the selection must end with it; otherwise the "s" typed after the
  // next tap would replace the text instead of following it.
  ui.PressKey(Key::Enter);
  EXPECT_FALSE(ui.IsShown("Field/.selection"));
  ui.Tap("Field");
  strike('s');
  EXPECT_EQ(ui.TextOf("Field"), "xWrens") << "a selection outlived the field's focus";
}

TEST_F(Widgets, AListScrollsInsteadOfClickingCoastsAndSpringsBack) {
  ui.ShowXml(
      R"(<ScrollView name="List" size="300" gap="0"><Button name="First" height="100"/><Box height="2800"/><Button name="Last" height="100"/></ScrollView>)");
  // The content is 100 + 2800 + 100 = 3000 high in a window of 300, so the list can rest anywhere
  // from 0 to 2700. A drag past either end is undone by the spring.
  ScrollView& list = ui.Get<ScrollView>("List");
  Hear(ui.Get<Button>("First").Clicked, "first");
  Hear(ui.Get<Button>("Last").Clicked, "last");
  ui.Drag("First", {0, -100});
  EXPECT_LT(list.Position().y, 0);
  ui.Run(1);
  EXPECT_EQ(list.Position(), Vec2(0));

  // The finger moves only 100, so a position beyond 200 shows that the list coasted on after the
  // release. Four seconds are enough for it to come to rest.
  ui.Drag("First", {0, 100});
  ui.Run(4);
  EXPECT_GT(list.Position().y, 200);
  EXPECT_EQ(list.Velocity(), Vec2(0));
  // Both drags began on First, and neither may count as a click on it.
  EXPECT_THAT(Heard(), IsEmpty());

  // Last is out of view at this point, and the tap brings the list to it. The far end is position
  // 2700, where the normalized height is 0.
  ui.Tap("Last");
  EXPECT_THAT(Heard(), ElementsAre("last"));
  EXPECT_EQ(list.NormalizedPosition().y, 0);
  Input::InjectWheel(1);
  ui.Step();
  EXPECT_LT(list.Position().y, 2700);

  // Without the tall box the content is 200 high and fits the window, so there is nothing left to
  // scroll and the position returns to 0.
  list.Content().Child(1).SetActive(false);
  ui.Step();
  EXPECT_EQ(list.Position(), Vec2(0));
}

TEST_F(Widgets, ADragAcrossAnInnerListScrollsTheOuterOne) {
  ui.ShowXml(R"(
    <ScrollView name="Outer" size="300" inertia="false">
      <ScrollView name="Inner" direction="horizontal" inertia="false"><Box size="900 200"/></ScrollView><Box height="900"/>
    </ScrollView>)");
  // With inertia off, a position equals the distance dragged. Both drags start over the inner
  // list, but it moves only sideways: it takes the 60 across and leaves the 50 of the second drag
  // to the outer one.
  ui.DragBetween(Center("Inner"), Center("Inner") + Vec2(-60, 0), 0.02);
  ui.DragBetween(Center("Inner"), Center("Inner") + Vec2(0, 50), 0.02);
  EXPECT_EQ(ui.Get<ScrollView>("Inner").Position(), Vec2(60, 0));
  EXPECT_EQ(ui.Get<ScrollView>("Outer").Position(), Vec2(0, 50));
}

}  // namespace
}  // namespace farland
