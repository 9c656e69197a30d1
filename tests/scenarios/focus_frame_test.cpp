// The gold frame that the tutorial, the quest advice, the hints and the content guides put round a control.

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/tween/tween_animation.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/mission/view/focus_mask.h"

namespace farland {
namespace {

struct Seen {
  float scale, alpha;
};

class FocusFrameScenario : public ItemScenario {
 protected:
  // What the frame's picture shows over the next frames; with a name, a few of them are kept as pictures.
  std::vector<Seen> Burst(SceneObject& picture, int frames, std::string_view strip = {}) {
    std::vector<Seen> seen;
    for (int frame = 0; frame < frames; ++frame) {
      ui.Step();
      seen.push_back({picture.LocalScale().x, picture.Get<Image>()->Alpha()});
      if (!strip.empty() && (frame < 16 ? frame % 5 == 0 : frame % 25 == 0)) {
        ui.Screenshot(fmt::format("{}_{:02}", strip, frame));
      }
    }
    return seen;
  }
};

// It closes in on the control from a little larger and grows clear, then glows and dims for as long as it stands.
void ExpectLanding(const std::vector<Seen>& seen, std::string_view when) {
  SCOPED_TRACE(when);
  ASSERT_GE(seen.size(), 90u);
  EXPECT_GT(seen.front().scale, 1.15F) << "the frame did not start over: it closes in from larger as it lands";
  EXPECT_LT(seen.front().alpha, 0.5F) << "the frame did not start over: it grows clear as it lands";
  EXPECT_TRUE(std::ranges::is_sorted(seen.begin(), seen.begin() + 20, std::ranges::greater{}, &Seen::scale))
      << "it closes in frame by frame";
  EXPECT_FLOAT_EQ(seen[30].scale, 1) << "it stands on the control once it has landed";
  const auto [least, most] = std::ranges::minmax_element(seen.begin() + 30, seen.end(), {}, &Seen::alpha);
  EXPECT_LT(least->alpha, 0.6F) << "it dims while it stands";
  EXPECT_GT(most->alpha, 0.9F) << "and glows again";
}

// Each overlay's frame starts its animation over when it is shown and whenever it lands on another control, and runs
// nothing while it is hidden.
TEST_F(FocusFrameScenario, TheFrameStartsOverWhenShownAndOnEachControlItLandsOn) {
  PlayAs(kFighter);
  WaitUntilFree();
  for (const char* overlay : {"Tutorial", "QuestAdvice", "QuestGuide", "ContentGuide"}) {
    SCOPED_TRACE(overlay);
    SceneObject& frame = *ui.Find(overlay).Find("FocusEffect");
    SceneObject& picture = *frame.Find("FocusEffectImg");
    SceneObject* const home = frame.Parent();

    const bool pictured = std::string_view(overlay) == "Tutorial";
    FrameOver(frame, ui.Find("SkillBtn"), Vec2(18));
    frame.SetActive(true);
    ExpectLanding(Burst(picture, 100, pictured ? "focus_frame_shown" : ""), "shown over the skills' button");

    FrameOver(frame, ui.Find("ExtendBtn"), Vec2(18));
    ExpectLanding(Burst(picture, 100, pictured ? "focus_frame_moved" : ""), "moved, shown, to the menu's button");

    frame.SetActive(false);
    ui.Run(0.5);
    EXPECT_FALSE(picture.Get<TweenAnimation>()->IsPlaying()) << "a hidden frame runs its animation";
    frame.SetActive(true);
    ExpectLanding(Burst(picture, 100), "shown again");

    frame.SetActive(false);
    frame.SetParent(home);
  }
}

}  // namespace
}  // namespace farland
