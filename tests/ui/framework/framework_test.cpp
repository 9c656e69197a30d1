/*
 * Drives menus, full windows, popups and the back key on a small battle screen that the fixture
 * builds from an inline layout. The fixture's `notes` joins the tests to the callbacks: those made
 * by Note append to it as they run, so an exact match on the list checks their order and also that
 * no other noted callback ran. Tests of timing let the clock run with ui.Run and check on either
 * side of the moment when something should come or go.
 */
#include <functional>

#include "engine/canvas/canvas.h"
#include "engine/scene/layout.h"
#include "platform/back_button_manager.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/menu_open_close_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/window.h"

namespace farland {
namespace {

using ::testing::ElementsAre;

// The tag only makes each alias a class of its own, so that TestMail and TestGuild each have their
// own Instance and IsOpen.
template <int tag>
class TestWindow : public Window<TestWindow<tag>, UIType::FULL> {};
using TestMail = TestWindow<0>;
using TestGuild = TestWindow<1>;
FARLAND_COMPONENT(TestMail);
FARLAND_COMPONENT(TestGuild);

class FrameworkTest : public SampleUiTest {
 protected:
  // Bag and Skills share the Right side while Hero has the Left to itself; the displacement test
  // relies on that split.
  FrameworkTest() {
    ui.ShowXml(R"(<Box component="BattleUIController">
                    <Box name="Darkness" active="false"/>
                    <Box name="Windows">
                      <Window component="TestMail" closeAll="mail" style="full" title="Mail"/>
                      <Window component="TestGuild" closeAll="guild" style="full" title="Guild"/>
                      <Box name="Bag"><MenuOpenCloseManager type="Right" slide="80 0"/></Box>
                      <Box name="Skills"><MenuOpenCloseManager type="Right" slide="80 0"/></Box>
                      <Box name="Hero"><MenuOpenCloseManager type="Left" slide="-80 0"/></Box>
                    </Box>
                    <Box name="Overlays"/>
                    <Include layout="ui/framework/popups"/>
                  </Box>)");
  }

  PopupController& Popups() { return *PopupController::Instance(); }
  // The default argument lets one lambda serve callbacks that pass nothing and those that pass an
  // answer: Note("retry") called with false adds "retry refused". It holds `this`, so it must not
  // run once the fixture is gone.
  auto Note(std::string what) {
    return [this, what](bool yes = true) { notes.push_back(what + (yes ? "" : " refused")); };
  }
  void OpenMenu(const std::string& name) {
    SceneObject::FindAnywhere(name)->Get<MenuOpenCloseManager>()->OpenMenu(Note(name + " displaced"));
  }

  std::vector<std::string> notes;
};

TEST_F(FrameworkTest, MenusDisplaceTheirSideAndAFullWindowDisplacesEverything) {
  // The second Bag and Hero, on the other side, displace nothing. Skills, on Bag's side, adds the
  // one note.
  for (const char* name : {"Bag", "Bag", "Hero", "Skills"}) OpenMenu(name);
  EXPECT_THAT(notes, ElementsAre("Bag displaced"));

  TestMail::Instance()->Open();
  // Guild's opening takes down both Mail and this question. The question goes without its callback
  // being called, so neither "answered" nor "answered refused" joins the notes.
  Popups().OnYesOrNotWindow(true, "Sure?", Note("answered"));
  TestGuild::Instance()->Open();
  EXPECT_THAT(notes, ElementsAre("Bag displaced", "Hero displaced", "Skills displaced"));
  EXPECT_FALSE(TestMail::IsOpen());
  EXPECT_TRUE(TestGuild::IsOpen());
  EXPECT_FALSE(ui.Shows("Sure?"));
}

TEST_F(FrameworkTest, AnAnswerMayAskTheNextQuestionAndTheBackKeyRefuses) {
  // Replaced before it is answered, this question must stay silent: "dropped" is in neither list
  // below.
  Popups().OnYesOrNotWindow(true, "Dropped?", Note("dropped"));
  Popups().OnYesOrNotWindow(true, "Sell the sword?",
                            [&](bool) { Popups().OnYesOrNotWindow(true, "Really?", Note("second")); });
  ui.Screenshot("question");
  ui.Tap("Button_OK");
  EXPECT_TRUE(ui.Shows("Really?"));
  // The first press refuses "Really?". The other two must not bring a second refusal.
  for (int press = 0; press < 3; ++press) ui.PressBack();
  EXPECT_THAT(notes, ElementsAre("second refused"));

  GlobalPopup& global = Instantiate<GlobalPopup>(GlobalPopup::kLayout);
  global.OnServerProgress(true);
  global.OnYesPopup("Lost.", [&](bool) { global.OnYesOrNoPopup("Retry?", Note("retry")); });
  EXPECT_FALSE(global.IsWaiting());
  ui.Tap("GlobalOk");
  ui.Tap("GlobalYes");
  EXPECT_THAT(notes, ElementsAre("second refused", "retry"));
}

TEST_F(FrameworkTest, AQuestionAnsweredByATapLeavesTheBackKeyToTheWindowUnderIt) {
  TestMail::Instance()->Open();
  Popups().OnYesOrNotWindow(true, "Sure?", Note("answered"));
  ui.Run(0.5);
  ui.Tap("Button_OK");
  ui.Run(0.5);
  // This has to be an assertion: with no answer given, the press below could be spent on the
  // question instead of the window.
  ASSERT_THAT(notes, ElementsAre("answered"));
  ui.PressBack();
  EXPECT_FALSE(TestMail::IsOpen());
}

// What left its entry behind, gone inactive or gone for good, takes one press that does nothing; the next is the
// window's under it.
TEST_F(FrameworkTest, AnEntryLeftBehindTakesOnePressAndNothingElse) {
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "inactive");
    TestMail::Instance()->Open();
    // Each round uses a menu of its own, since Bag is still inactive when the second round begins.
    SceneObject& left = destroyed ? ui.Find("Skills") : ui.Find("Bag");
    BackButtonManager::Instance()->Add(left.Get<MenuOpenCloseManager>(), [this] { notes.push_back("left closed"); });
    destroyed ? left.DestroyNow() : left.SetActive(false);
    ui.PressBack();
    EXPECT_TRUE(TestMail::IsOpen());
    ui.PressBack();
    EXPECT_FALSE(TestMail::IsOpen());
    EXPECT_THAT(notes, ::testing::IsEmpty());
  }
}

// A long day answers many questions with a tap: the back key's list stays as it was.
TEST_F(FrameworkTest, QuestionsAnsweredByATapLeaveTheBackKeysListAsItWas) {
  TestMail::Instance()->Open();
  // Counted after the window opens, so that whatever the window put on the list is part of the
  // baseline.
  const size_t held = BackButtonManager::Instance()->Count();
  for (int question = 0; question < 20; ++question) {
    Popups().OnYesOrNotWindow(true, "Sure?", Note("answered"));
    ui.Run(0.5);
    ui.Tap(question % 2 == 0 ? "Button_OK" : "Button_Cancel");
    ui.Run(0.5);
  }
  EXPECT_EQ(notes.size(), 20u);
  EXPECT_EQ(BackButtonManager::Instance()->Count(), held);
  ui.PressBack();
  EXPECT_FALSE(TestMail::IsOpen());
}

TEST_F(FrameworkTest, AStackKeepsItsNewestLinesAndClearsThemTogether) {
  // One comes at 0 seconds, Four at 3, and the first check is at 4, when Two is 3 seconds old and
  // still stands. At 5.1 Four is gone at an age of only 2.1, so the lines do not time out one by
  // one.
  for (const char* line : {"One", "Two", "Three", "Four"}) {
    Popups().AddMsg("", line);
    ui.Run(1);
  }
  EXPECT_EQ(ui.TextOf("PlayerNotices"), "Two Three Four");
  ui.Run(1.1);
  EXPECT_FALSE(ui.Shows("Four"));
}

TEST_F(FrameworkTest, WorldAnnouncementsArePacedAndMalformedOnesDropped) {
  for (const char* message : {"enchant,Ann,x", "policekill,<b>Bob", "Doors open"})
    Popups().AddWorldPopupMsgQueue(message);
  // The checks fall at 2.1, 5.6 and 6.2 seconds: the second message stands, has gone, and the
  // third has taken the line. The <b> in the name comes out as written.
  ui.Run(2.1);
  EXPECT_EQ(ui.TextOf("WorldLine"), "The sheriff <b>Bob has been slain!");
  // Over the head-up display the line stands below its top row, not in a full-screen window's title strip.
  EXPECT_GE(RectTransform::Of(ui.Find("WorldLine")).VisibleRect().y, 64.f);
  ui.Run(3.5);
  EXPECT_FALSE(ui.IsShown("WorldLine"));
  ui.Run(0.6);
  EXPECT_EQ(ui.TextOf("WorldLine"), "Doors open");
}

// Each broadcast comes in over a few frames, also when it replaces one that still stands.
TEST_F(FrameworkTest, TheSystemAndWorldLinesComeInAgainWithEachText) {
  const std::pair<const char*, std::function<void(std::string)>> lines[] = {
      {"SystemLine", [&](std::string text) { Popups().AddSystemPopupMsg(std::move(text), 30, false); }},
      {"WorldLine",
       [&](std::string text) {
         Popups().AddWorldPopupMsg(std::move(text), 30, TBL::ChattingType_SystemNotice, false);
       }},
  };
  for (const auto& [name, show] : lines) {
    SceneObject& line = *Popups().Object().Find(name);
    // The second text comes while the first stands at full alpha, so a low alpha after one step
    // means that the fade began again.
    for (const char* text : {"The gates open at dusk", "The gates are open"}) {
      show(text);
      const auto alpha = [&] { return line.Get<CanvasGroup>()->Alpha(); };
      ui.Step();
      EXPECT_LT(alpha(), 0.5f) << name << ": " << text;
      ui.Run(0.3);
      EXPECT_EQ(alpha(), 1) << name << ": " << text;
    }
  }
}

TEST_F(FrameworkTest, ALateTauntCannotLeaveTheDeathBlockerUp) {
  Popups().DeathEffectIng = true;
  Popups().OpenDeathWindow(true);
  // Raises the flag on every frame, so a wait for it to fall would not end. The blocker must still
  // go between 2.9 and 3.9 seconds.
  EveryFrame(Popups(), [&] { Popups().DeathEffectIng = true; });
  ui.Run(2.9);
  EXPECT_TRUE(ui.IsShown("DeathBlocker"));
  ui.Run(1);
  EXPECT_FALSE(ui.IsShown("DeathBlocker"));
}

// The two icons stand in one column and the figures end at one edge, whichever is the longer.
TEST_F(FrameworkTest, TheNeedResourceFiguresLineUpBesideTheirIcons) {
  const auto rect = [&](std::string_view name) { return RectTransform::Of(ui.Find(name)).VisibleRect(); };
  struct Price {
    const char* icon;
    int64_t need, have;
  };
  // The loop takes its element type from the first entry, which is why that one names Price and
  // the rest can be bare braces.
  for (const auto& [icon, need, have] : {Price{"item_zen", 300, 5000},
                                         {"item_zen", 1234567, 9},
                                         {"item_zen", 0, 50},
                                         {"item_diamond", 100, 5164},
                                         {"item_diamond", 10, 5064},
                                         {"item_diamond", 3000, 40}}) {
    Popups().OnNeedResourceWindow("Travel?", icon, need, have, [](bool) {});
    ui.Run(0.5);
    EXPECT_EQ(rect("NeedIcon").x, rect("HaveIcon").x) << icon << " " << need << " against " << have;
    EXPECT_EQ(rect("Need").Max().x, rect("Have").Max().x) << icon << " " << need << " against " << have;
    EXPECT_FALSE(ui.Get<Text>("Need").IsTruncated());
    EXPECT_FALSE(ui.Get<Text>("Have").IsTruncated());
    if (need == 300) ui.Screenshot("need_resource");
    if (need == 100) ui.Screenshot("need_resource_diamonds");
    ui.Tap("Button_Cancel");
    ui.Run(0.5);
  }
}

}  // namespace
}  // namespace farland
