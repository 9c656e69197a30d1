/*
 * Tests how an animator picks states and pages and reports what it passes. The fixture plays the
 * Fighter controller on a Body below a Unit, moves time in eighths of a second, and reads the page
 * shown back from the sprite's width. State callbacks and event messages go into one Journal, so
 * that their order can be compared. The last tests decode controllers by themselves, for what is
 * refused and for when pictures are read.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include <functional>

#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "support/files.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

using testing::ElementsAre;

// Each page is known by its width.
std::string Pages(std::string_view facing, std::initializer_list<int> widths) {
  std::string xml = fmt::format(R"(<Frames facing="{}">)", facing);
  for (const int width : widths)
    xml += fmt::format(R"(<Frame><![CDATA[<svg width="{}" height="1"/>]]></Frame>)", width);
  return xml + "</Frames>";
}

// The order of the transitions matters: Die stands before Strike. Only idle has pages for three
// facings; walk has Down's alone, which serve when the figure faces up too.
AnimatorControllerPtr Fighter() {
  return AnimatorController::Decode(
      R"(<Animator facing="X Y">
           <Parameter name="X"/> <Parameter name="Y"/> <Parameter name="Step"/> <Parameter name="Moving"/>
           <Parameter name="Haste" value="1"/> <Trigger name="Strike"/> <Trigger name="Die"/>
           <State name="idle" loop="true"><Event time="0" name="Breath"/>)" +
          Pages("Down", {1, 2}) + Pages("Right", {3}) + Pages("Up", {4}) + R"(</State>
           <State name="walk" loop="true" phase="Step">)" +
          Pages("Down", {11, 12, 13, 14}) + R"(</State>
           <State name="strike" speed="Haste" next="idle" behaviours="Watcher">
             <Event time="0.5" name="Hit"/> <Event time="1" name="Done"/>
           </State>
           <State name="dead"/>
           <Transition to="dead" when="Die"/>
           <Transition except="dead" to="strike" when="Strike"/>
           <Transition from="idle" to="walk" when="Moving>0"/>
         </Animator>)",
      "fighter.animator");
}

struct Journal : std::vector<std::string> {};

class Watcher : public StateBehaviour {
  void OnStateEnter(Animator&) override { EngineLocal<Journal>().push_back("enter"); }
  void OnStateExit(Animator&) override { EngineLocal<Journal>().push_back("exit"); }
};
FARLAND_STATE_BEHAVIOUR(Watcher);

// Stands on the Unit while the animator is on the Body below it, so its entries appear only if an
// event's message travels up.
class Listener : public Component {
  void OnCreate() override {
    for (const char* name : {"Hit", "Done"}) OnMessage(name, [name] { EngineLocal<Journal>().push_back(name); });
  }
};

class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() {
    unit.Add<Listener>();
    animator.SetController(Fighter());
  }

  void Run(int eighths) {
    // An eighth is exact in binary, so the times add up without rounding and a frame can end at
    // the very moment of an event.
    for (int i = 0; i < eighths; ++i) engine.Tick(0.125);
  }
  float Page() const { return body.GetSprite()->Size().x; }
  static std::vector<std::string> TakeJournal() { return std::exchange(EngineLocal<Journal>(), {}); }

  // Must come first: the initialisers below create objects in the engine's scene, and members are
  // built in the order declared.
  Engine engine;
  SceneObject& unit = SceneObject::Create("Unit");
  SpriteRenderer& body = SceneObject::Create("Body", &unit).Add<SpriteRenderer>();
  Animator& animator = body.Object().Add<Animator>();
};

TEST_F(AnimatorTest, ChoosesThePageByTimeFacingAndPhase) {
  EXPECT_EQ(Page(), 1);
  Run(5);
  EXPECT_EQ(Page(), 2);

  // The left has no pages of its own: it shows the right's, mirrored.
  for (const auto& [x, y, page, mirrored] : {std::tuple{1, 0, 3, false}, {-1, 0, 3, true}, {0, 1, 4, false}}) {
    animator.SetFloat("X", x);
    animator.SetFloat("Y", y);
    Run(1);
    EXPECT_EQ(Page(), page);
    EXPECT_EQ(body.FlipX(), mirrored);
  }

  animator.SetBool("Moving", true);
  // The fraction of Step times the four pages picks the page: 0.3 gives 1.2, the second; 1.6
  // counts as 0.6 and gives 2.4, the third; -0.1 wraps to 0.9 and gives 3.6, the fourth.
  for (const auto& [step, page] : {std::pair{0.3f, 12}, {1.6f, 13}, {-0.1f, 14}}) {
    animator.SetFloat("Step", step);
    Run(1);
    EXPECT_EQ(Page(), page) << step;
  }
}

// The animator leaves a view alone while it shows the page still, and shows it again once anything else has set the
// view's picture or mirroring, or the view is replaced.
TEST_F(AnimatorTest, ShowsItsPageAgainOnceTheViewNoLongerShowsIt) {
  const auto shows = [](const SpriteRenderer& view) {
    return view.GetSprite() && view.GetSprite()->Size().x == 3 && view.FlipX();
  };
  animator.SetFloat("X", -1);  // the one page of the right, mirrored
  Run(1);
  EXPECT_TRUE(shows(body));
  const SpritePtr other =
      AnimatorController::Decode("<Animator><State name=\"a\">" + Pages("Down", {9}) + "</State></Animator>",
                                 "other.animator")
          ->states[0]
          .book.At(Facing::Down, 0)
          .page->Picture();
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"SetSprite", [&] { body.SetSprite(nullptr); }},
      {"SetFlip", [&] { body.SetFlip(false, true); }},
      {"ShowFrame", [&] { body.ShowFrame(other, false); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    Run(1);
    EXPECT_TRUE(shows(body)) << name;
  }

  body.DestroyComponent();
  Run(1);
  SpriteRenderer& next = animator.Object().Add<SpriteRenderer>();
  Run(1);
  EXPECT_TRUE(shows(next));
}

class CountedView : public Component, public SpriteView {
 public:
  void ShowFrame(const SpritePtr&, bool) override {
    FrameChanged();
    ++shown;
  }
  int shown = 0;

 private:
  bool KeepsFrames() const override { return true; }
};

TEST_F(AnimatorTest, AViewThatKeepsItsFrameIsShownOnlyANewPage) {
  SceneObject& object = SceneObject::Create("Counted");
  const CountedView& view = object.Add<CountedView>();
  Animator& counted = object.Add<Animator>();
  counted.SetController(Fighter());
  EXPECT_EQ(view.shown, 1);
  // A controller set anew shows its first page at once, also when the view shows that page already.
  counted.Rebind();
  EXPECT_EQ(view.shown, 2);
  counted.SetFloat("X", 1);
  // Four frames pass but only one page is new, so the count rises by one.
  Run(4);
  EXPECT_EQ(view.shown, 3);  // the right's
  counted.SetFloat("X", -1);
  Run(4);
  EXPECT_EQ(view.shown, 4);  // mirrored
}

TEST_F(AnimatorTest, AnActionRunsAtItsOwnSpeedAndReportsInOrder) {
  animator.SetFloat("Haste", 2);
  animator.SetTrigger("Strike");
  // The first frame enters strike. At a speed of 2 the next three add 0.25 each and reach 0.75,
  // past Hit at 0.5; the fifth reaches 1, which raises Done and then leaves the state.
  Run(4);
  EXPECT_FALSE(animator.GetBool("Strike"));
  EXPECT_THAT(TakeJournal(), ElementsAre("enter", "Hit"));
  Run(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Done", "exit"));
  EXPECT_EQ(animator.StateName(), "idle");

  // At speed 0 the state stays at its start, so Hit does not come. The second Strike enters the
  // same state anew, as its transition excepts only dead.
  animator.SetSpeed(0);
  animator.SetTrigger("Strike");
  Run(20);
  animator.SetTrigger("Strike");
  Run(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("enter", "exit", "enter"));
}

TEST_F(AnimatorTest, ItSeesAChangeAsSoonAsTheStateItIsInOrEntersTestsIt) {
  animator.SetTrigger("Strike");
  Run(2);
  EXPECT_EQ(animator.StateName(), "strike");
  // One frame went into entering, and the other moved the one-second state by an eighth. With
  // Haste at 4 the next frame adds 0.5 and makes 0.625.
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.125f);

  animator.SetFloat("Haste", 4);
  animator.SetFloat("Step", 1);
  Run(1);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.625f);
  EXPECT_THAT(TakeJournal(), ElementsAre("enter", "Hit"));

  // Only the state that follows tests it.
  animator.SetBool("Moving", true);
  // Another 0.5 on top of 0.625 passes the end, so strike gives way to idle; the frame after that
  // takes idle's transition to walk.
  Run(1);
  EXPECT_EQ(animator.StateName(), "idle");
  Run(1);
  EXPECT_EQ(animator.StateName(), "walk");
}

TEST_F(AnimatorTest, ALoopRaisesItsEventOnceARound) {
  int breaths = 0;
  animator.EventRaised.Subscribe(engine, [&] { ++breaths; });
  // Twenty frames are 2.5 seconds, and the event at time 0 falls at 0, 1 and 2 of them.
  Run(20);
  EXPECT_EQ(breaths, 3);
}

TEST_F(AnimatorTest, ATriggerWaitsForATransitionAndUnknownNamesAreIgnored) {
  animator.SetTrigger("Die");
  animator.SetTrigger("Strike");
  animator.SetFloat("Nothing", 5);
  // Both triggers are set, but Die's transition is listed first. Strike's is closed to dead, so
  // its trigger stays set.
  Run(3);
  EXPECT_EQ(animator.StateName(), "dead");
  EXPECT_TRUE(animator.GetBool("Strike"));
  EXPECT_EQ(animator.GetFloat("Nothing"), 0);
  EXPECT_FALSE(animator.Play("nowhere"));

  // Rebind must also drop the waiting Strike, or the next frame would enter strike instead of
  // staying in idle.
  animator.Rebind();
  Run(1);
  EXPECT_EQ(animator.StateName(), "idle");
}

TEST_F(AnimatorTest, AParameterKeptByItsPlaceIsFoundAgainInEachNewController) {
  const auto controller = [](std::string_view parameters) {
    return AnimatorController::Decode(
        fmt::format(R"(<Animator>{}<State name="idle">{}</State></Animator>)", parameters, Pages("Down", {1})),
        "plain.animator");
  };
  AnimatorParameter moving("Moving");
  animator.SetFloat(moving, 1);
  EXPECT_EQ(animator.GetFloat("Moving"), 1);

  animator.SetController(controller(R"(<Parameter name="Moving"/> <Parameter name="Step"/>)"));
  animator.SetFloat(moving, 2);
  EXPECT_EQ(animator.GetFloat("Moving"), 2);
  EXPECT_EQ(animator.GetFloat("Step"), 0);

  animator.SetController(controller(R"(<Parameter name="Step"/>)"));
  animator.SetFloat(moving, 3);
  // Step now has the first place, which Moving had in the controller before. A place remembered
  // across controllers would put the 3 into Step.
  EXPECT_EQ(animator.GetFloat("Step"), 0);
  const std::weak_ptr<const AnimatorController> last = animator.Controller();
  animator.SetController(nullptr);
  EXPECT_TRUE(last.expired()) << "the parameter lets the last controller that it met go";
  animator.SetFloat(moving, 4);
  EXPECT_EQ(animator.GetFloat("Moving"), 0);
}

TEST_F(AnimatorTest, ACallbackMayTakeTheControllerAway) {
  for (Subject<std::string>* notice : {&animator.StateEntered, &animator.StateExited, &animator.EventRaised}) {
    Scope scope;
    // Each turn takes the controller away in the midst of a different notice. Twelve frames would
    // carry strike through its events to its end, and Scope drops the subscription before the next
    // turn sets a controller again.
    notice->Subscribe(scope, [&] { animator.SetController(nullptr); });
    animator.SetController(Fighter());
    animator.SetTrigger("Strike");
    Run(12);
    EXPECT_EQ(animator.StateName(), "");
  }
}

TEST(AnimatorController, RefusesWhatCannotBePlayed) {
  // In turn: no state at all, broken XML, a length of zero, a next state that does not exist, a
  // condition on an undeclared name, and an unknown facing.
  for (const char* body :
       {"", "<State", R"(<State name="a" length="0"/>)", R"(<State name="a" next="b"/>)",
        R"(<State name="a"/><Transition to="a" when="Go"/>)", R"(<State name="a"><Frames facing="9"/></State>)"}) {
    EXPECT_THROW(AnimatorController::Decode(fmt::format("<Animator>{}</Animator>", body), "x"), std::runtime_error)
        << body;
  }
}

// A figure names hundreds of pictures, and reading one means inflating its file: each is read as it is first shown.
TEST(AnimatorController, ReadsThePicturesThatItNamesAsTheyAreFirstShownAndRefusesMissingOnes) {
  const Engine engine;
  const TempFolder folder;
  Resources::SetBuiltInFolder(folder.Path());
  ASSERT_TRUE(WriteFileAtomically(folder / "a.svg", R"(<svg width="3" height="1"/>)"));
  ASSERT_TRUE(WriteFileAtomically(folder / "b.svg", R"(<svg width="4" height="1"/>)"));
  const auto figure = [](std::string_view sprites) {
    return AnimatorController::Decode(
        fmt::format(R"(<Animator><State name="idle"><Frames sprites="{}"/></State></Animator>)", sprites), "x");
  };
  const AnimatorControllerPtr controller = figure("a b");
  // Rewritten after decoding, so the 9 expected below, not 4, shows that the file is read when its
  // picture is asked for. A missing file is refused at decoding already.
  ASSERT_TRUE(WriteFileAtomically(folder / "b.svg", R"(<svg width="9" height="1"/>)"));

  const std::vector<FlipBook::Page>& pages = controller->states.front().book.Pages(Facing::Down);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Picture()->Size().x, 3);
  EXPECT_EQ(pages[1].Picture()->Size().x, 9);
  EXPECT_THROW(figure("a c"), std::runtime_error);
}

}  // namespace
}  // namespace farland
