#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/text.h"
#include "tests/harness/expected_errors.h"
#include "tests/scenarios/guide_overlay.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/mission/view/tutorial_steps.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_event_ui.h"

namespace farland {

// A newcomer in the tutorial: the quests of its first hour, and the ways to walk a step as the overlay leads it.
constexpr int32_t kSteelSword = 10010201, kSteelPistol = 10010204, kElder = 30002;
constexpr int32_t kGearUp = 801, kBrighterBlade = 806, kDrinkAPotion = 902, kKnowYourself = 903, kSkillsAtHand = 904,
                  kPotionsAtHand = 905, kMeetTheElder = 1001, kSlimes = 1002;

class TutorialScenario : public ItemScenario {
 protected:
  static TutorialUI& Tutorial() { return *TutorialUI::Instance(); }

  // Waits for the line to be typed out, then taps on.
  void Talk(std::string_view line) {
    ui.WaitForText(line, 20);
    ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
    ui.Tap(ui.IsShown("MyNext") ? "MyNext" : "YouNext");
    ui.Run(0.2);
  }
  // The scene that meets a newcomer before the first quest.
  void WatchTheOpening() {
    Talk("Emberfall wakes");
    Talk("Another traveller");
  }
  // A quest with tip pages shows them first; their button lets the step go on.
  void WaitForStepOf(int32_t quest) {
    const auto step = static_cast<int32_t>(TableManager::GetQuest(quest)->SubGuideIndex);
    for (int wait = 0;
         wait < 200 && !(QuestManager::Instance()->GetQuestInfo(quest) && Tutorial().NowTutorialIndex() == step);
         ++wait) {
      if (ui.IsShown("QuestAdvicTutorialCloseBtn")) {
        ui.Run(1.1);
        ui.Tap("QuestAdvicTutorialCloseBtn");
      }
      ui.Run(0.1);
    }
    ASSERT_EQ(Tutorial().NowTutorialIndex(), step) << "the step of " << quest;
  }
  // A quest whose goal is met is rewarded by the talk that its end starts, which goes on to start the next one; a
  // quest still short of its goal is skipped.
  void Finish(int32_t quest) {
    ui.Run(1);
    if (!QuestManager::Instance()->IsQuestClear(quest)) quest::ReqQuestSkip(quest);
    ui.WaitUntil(
        [=] {
          const auto info = QuestManager::Instance()->GetQuestInfo(quest);
          return info && info->IsFinished();
        },
        "the quest's reward");
  }
  // The quests of the tutorial in their order from `first`, the class's own, each skipped up to `quest`, whose step
  // then stands.
  void SkipTo(int32_t quest, int32_t first = kGearUp) {
    for (int32_t at = first; at != quest;) {
      WaitForStepOf(at);
      Finish(at);
      const auto next = static_cast<int32_t>(TableManager::GetQuest(at)->NextQuestIndex.front());
      if (!QuestManager::Instance()->GetQuestInfo(next)) quest::ReqStartQuest(next);
      at = next;
    }
    WaitForStepOf(quest);
  }
  // Taps on through the talks that play until `done` holds.
  template <class Done>
  void TalkUntil(Done done, std::string_view what) {
    for (int wait = 0; wait < 300 && !done(); ++wait) {
      if (!QuestEventUI::Instance()->IsTutorialEventPlaying() && (ui.IsShown("MyNext") || ui.IsShown("YouNext"))) {
        ui.Tap(ui.IsShown("MyNext") ? "MyNext" : "YouNext");
      }
      ui.Run(0.1);
    }
    ASSERT_TRUE(done()) << "waited in vain for " << what;
  }
  // Nothing that a step or its quest asked for was refused.
  static void ExpectNoRefusal() { EXPECT_THAT(LoggedText(), testing::Not(testing::HasSubstr("The server refused"))); }
  // The line that the step shows beside its frame.
  std::string ShownLine() {
    for (const char* box : {"LeftBottomDesc", "LeftTopDesc", "RightBottomDesc", "RightTopDesc"}) {
      if (ui.IsShown(box)) return ui.Get<Text>(box).PlainText();
    }
    return "";
  }
  // How a walk of a step went: the controls tapped in order, each with the line shown beside it; and, where the step
  // stood on with its dim and showed no frame for the five seconds that the walk waits after a tap, which step and
  // for how long.
  struct StepWalk {
    std::vector<std::string> tapped;
    std::optional<std::string> stalled;
  };
  // Taps each control that the step lifts until it lets go, and names them in order, each with the line shown beside
  // it. A step that shows its next button is told on by it. With a name, each frame is pictured.
  std::vector<std::string> WalkStep(std::string_view picture = {}, int most = 10) {
    return WalkTheStep(picture, most).tapped;
  }
  StepWalk WalkTheStep(std::string_view picture = {}, int most = 10) {
    constexpr int kWaits = 50;
    StepWalk walk;
    std::vector<std::string>& tapped = walk.tapped;
    for (int i = 0; i < most; ++i) {
      int wait = 0;
      for (; wait < kWaits && !((Lifted() && ui.IsShown("FocusEffect")) || !Tutorial().IsTutorialOn()); ++wait) {
        ui.Run(0.1);
      }
      if (wait == kWaits) {
        walk.stalled =
            fmt::format("step {} stood {} s with its dim and {} after {} control{}", Tutorial().NowTutorialIndex(),
                        kWaits / 10, Lifted() ? "no frame round " + Tutorial().FocusTarget()->Name() : "nothing lifted",
                        tapped.size(), tapped.size() == 1 ? "" : "s");
      }
      if (!Lifted()) break;
      SceneObject& target = *Tutorial().FocusTarget();
      if (ui.IsShown("FocusEffect")) {
        const std::string name = picture.empty() ? "" : std::string(picture) + "_" + std::to_string(i + 1);
        ExpectGuideClear(ui, "Tutorial", &target, Tutorial().FocusSub(), name);
      }
      const std::string line = ui.IsShown("FocusEffect") ? ": " + ShownLine() : "";
      // A quick slot that the step points at with its drag hint wants the drag down the screen (the canvas counts y
      // upwards) that lets it fire by itself.
      if (ui.IsShown("FocusDragEffect")) {
        tapped.push_back(target.Name() + " drag" + line);
        ui.Drag(target, {0, -30});
      } else if (ui.IsShown("NextTouchObj")) {
        tapped.push_back("NextBtn" + line);
        ui.Tap("NextBtn");
      } else {
        tapped.push_back(target.Name() + line);
        ui.Tap(target);
      }
      ui.Run(0.6);
    }
    return walk;
  }
  // A fighter who has geared up, at the enchant step's start.
  void ReachTheEnchantStep() {
    PlayAs(kFighter, "Anna", true);
    WatchTheOpening();
    WaitForStepOf(kGearUp);
    WalkStep();
    Finish(kGearUp);
    WaitForStepOf(kBrighterBlade);
  }
  // The enchant window's X under the step's dim: the first tap is the dim's; the second reaches the X.
  void CloseTheEnchantWindowUnderTheDim() {
    const Vec2 close = RectTransform::Of(ui.Find("Enchant/CloseBtn")).ScreenRect().Center();
    for (int tap = 0; tap < 2; ++tap) {
      ui.TapAt(close);
      ui.Run(0.5);
    }
  }
  // A step that comes up takes no tap on its dim for a moment; a tap beside its control is a newcomer's after that.
  void WaitForTheDimToTakeTaps() { ui.WaitForHidden("Tutorial/TouchBlock"); }
  static bool Lifted() {
    const auto target = Tutorial().FocusTarget();
    return target && target->ActiveInHierarchy() && Tutorial().IsTutorialOn();
  }
};

}  // namespace farland
