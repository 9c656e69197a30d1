#include <set>
#include <string>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "tests/scenarios/scenario.h"
#include "tests/scenarios/sounds_asked.h"
#include "ui/framework/global_popup.h"

namespace farland {
namespace {

// What the touch flash did in each frame of a run of taps, and the tap effects that came up on the controls.
class TouchFeedback : public Scenario {
 protected:
  struct Frame {
    bool touchBegan = false;
    Vec2 touch{0};
    bool flashShown = false;
    Vec2 flashAt{0};
  };

  void Watch() {
    ui.AfterEachFrame(&_Watching, [this] {
      Frame& frame = frames.emplace_back();
      const std::vector<Touch>& touches = Input::Touches();
      frame.touchBegan = !touches.empty() && touches.front().phase == TouchPhase::Began;
      if (!touches.empty()) frame.touch = touches.front().position;
      SceneObject& flash = *ui.Find("GlobalPopup").Find("TouchEffect");
      frame.flashShown = flash.ActiveInHierarchy();
      frame.flashAt = RectTransform::Of(flash).ScreenRect().Center();
      CountTapEffects();
    });
  }

  // The frames from the one in which the next touch began, until the next touch or the end.
  std::vector<Frame> TakeTap() {
    const auto began = std::ranges::find_if(frames, [](const Frame& frame) { return frame.touchBegan; });
    EXPECT_NE(began, frames.end()) << "no touch began";
    if (began == frames.end()) return {};
    const auto next = std::find_if(began + 1, frames.end(), [](const Frame& frame) { return frame.touchBegan; });
    std::vector<Frame> tap(began, next);
    frames.erase(frames.begin(), next);
    return tap;
  }

  // Each tap effect is counted once, by the control that it came up on, in the frame in which it showed. One that the
  // effect manager shows again counts again.
  void CountTapEffects() {
    std::set<const SceneObject*> live;
    for (const char* control : {"PartyToggle", "QuestToggle"}) {
      for (const Ref<SceneObject>& button : ui.FindAll(control)) {
        for (SceneObject* object : button->Subtree()) {
          if (!object->Name().starts_with("effect_ui_tap_touch") || !object->ActiveInHierarchy()) continue;
          live.insert(object);
          if (!_TapEffectsLive.contains(object)) tapEffects.push_back(control);
        }
      }
    }
    _TapEffectsLive = std::move(live);
  }

  std::vector<Frame> frames;
  std::vector<std::string> tapEffects;

 private:
  Scope _Watching;
  std::set<const SceneObject*> _TapEffectsLive;
};

std::string Where(Vec2 point) { return fmt::format("({:.0f}, {:.0f})", point.x, point.y); }

TEST_F(TouchFeedback, AControlFlashesWhereItIsTouchedAndTheWorldNever) {
  PlayAs(kFighter);
  ui.Run(1);
  Watch();

  // The tabs of the lists on the left, the same one twice in a row among them.
  for (const char* control : {"PartyToggle", "PartyToggle", "QuestToggle", "PartyToggle"}) {
    SCOPED_TRACE(control);
    ui.Tap(control);
    ui.Run(0.6);
    const std::vector<Frame> tap = TakeTap();
    ASSERT_FALSE(tap.empty());
    // Shown from the frame of the touch, centred on it, for as long as its frames take, and then put away.
    size_t shownFor = 0;
    while (shownFor < tap.size() && tap[shownFor].flashShown) ++shownFor;
    EXPECT_GE(shownFor, 6u) << "the flash ends after " << shownFor << " frames";
    EXPECT_LE(shownFor, 20u) << "the flash lasts " << shownFor << " frames";
    for (size_t i = 0; i < shownFor; ++i) {
      EXPECT_LE(glm::distance(tap[i].flashAt, tap.front().touch), 1.f)
          << "frame " << i << ": the flash stands at " << Where(tap[i].flashAt) << ", the touch at "
          << Where(tap.front().touch);
    }
    for (size_t i = shownFor; i < tap.size(); ++i) EXPECT_FALSE(tap[i].flashShown) << "frame " << i;
  }
  // A control shows its tap effect when it was not also the last one tapped.
  EXPECT_EQ(tapEffects, (std::vector<std::string>{"PartyToggle", "QuestToggle", "PartyToggle"}));
  // Once the lists have been hidden, as a window over them hides them, the last one tapped shows it again.
  SceneObject& lists = ui.Find("LeftMenu");
  lists.SetActive(false);
  ui.Step();
  lists.SetActive(true);
  ui.Run(0.2);
  ui.Tap("PartyToggle");
  ui.Run(0.6);
  TakeTap();
  EXPECT_EQ(tapEffects, (std::vector<std::string>{"PartyToggle", "QuestToggle", "PartyToggle", "PartyToggle"}));

  // A stretch of ground left of the player, where no control stands.
  const Vec2 screen = Screen::Size();
  for (float x = 0.3f; x <= 0.42f; x += 0.04f) {
    const Vec2 ground{screen.x * x, screen.y * 0.45f};
    SCOPED_TRACE(Where(ground));
    ASSERT_FALSE(IsPointerOverUi(ground)) << "a control stands on the ground here: " << HitTestUi(ground)->Path();
    ui.TapAt(ground);
    ui.Run(0.4);
    const std::vector<Frame> tap = TakeTap();
    for (size_t i = 0; i < tap.size(); ++i) EXPECT_FALSE(tap[i].flashShown) << "frame " << i;
  }
  EXPECT_EQ(tapEffects.size(), 4u) << "the ground shows no tap effect";
}

TEST_F(TouchFeedback, TheOverlaysButtonsClickOnceAndLightTheirLabelWhileHeld) {
  PlayAs(kFighter);
  ui.Run(1);
  SoundsAsked clicks(ui, "sfx_110001");
  GlobalPopup& popup = *GlobalPopup::Instance();

  popup.OnYesOrNoPopup("Log out?", {});
  ui.Step();
  // The label of the chosen answer is white while it is held, and black once another press has come.
  const Text& yes = *ui.Find("GlobalYes").GetInChildren<Text>();
  Input::InjectTouchDown(0, RectTransform::Of(ui.Find("GlobalYes")).ScreenRect().Center());
  ui.Step();
  EXPECT_EQ(yes.GetColor(), kWhite);
  EXPECT_EQ(clicks.Count(), 0) << "a press is no click";
  Input::InjectTouchUp(0, RectTransform::Of(ui.Find("GlobalYes")).ScreenRect().Center());
  ui.Step();
  EXPECT_EQ(clicks.Count(), 1);
  EXPECT_EQ(yes.GetColor(), kBlack);

  popup.OnYesOrNoPopup("Log out?", {});
  ui.Tap("GlobalNo");
  EXPECT_EQ(clicks.Count(), 2);
  popup.OnYesPopup("The server is gone.", {});
  ui.Tap("GlobalOk");
  ui.Run(0.5);
  EXPECT_EQ(clicks.Count(), 3) << "one click, one sound";
}

}  // namespace
}  // namespace farland
