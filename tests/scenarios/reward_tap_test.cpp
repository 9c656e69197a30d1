// A quest's reward window tapped away as a player taps it, with frames as short as a phone's: the next step comes up
// and stays, and the level that the reward brings is told by its banner and the combat power's toast, apart from the
// step's title.

#include <fmt/format.h>

#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "sandbox/field/experience.h"
#include "sandbox/field/staging.h"
#include "tests/scenarios/random_road.h"
#include "tests/scenarios/tutorial_scenario.h"
#include "ui/framework/reward_displayer.h"

namespace farland {
namespace {

constexpr double kPhoneFrame = 1.0 / 60;

// How the player meets the reward of "A potion": a tap of 50 ms, a press held for a second, a press held until the
// reward has closed by itself and the next step's dim has stood past its first moment, or no tap at all.
enum class RewardTap { Quick, HeldOneSecond, HeldPastTheNextStep, LeftToClose };

struct Seen {
  bool stepPutAway = false, banner = false, toast = false;
  std::vector<std::string> overlaps;
};

class LevelOverAStep : public TutorialScenario {
 protected:
  // A fighter at "A potion", whose reward brings level 2, with the bag's X framed.
  void ReachThePotionsClose() {
    PlayAs(kFighter, "Anna", true);
    WatchTheOpening();
    SkipTo(kDrinkAPotion);
    WalkStep({}, 3);
    ui.WaitUntil([] { return Lifted() && Tutorial().FocusTarget()->Name() == "CloseBtn"; }, "the bag's X");
    ui.Tap(*Tutorial().FocusTarget());
    ui.WaitForShown("RewardDisplay/Hint");
  }

  // Plays frames of a phone's length, noting at each what stands where.
  void Watch(double seconds, Seen& seen) {
    const int frames = static_cast<int>(seconds / kPhoneFrame);
    for (int frame = 0; frame < frames; ++frame) {
      ui.Run(kPhoneFrame, kPhoneFrame);
      Note(seen);
    }
  }

  static int32_t StepOf(int32_t quest) { return TableManager::GetQuest(quest)->SubGuideIndex; }

  // The next quest's step started while a reward window stands, as when another reward comes up before the server
  // has paid the quest: "A potion"'s reward tapped away, and another up before the payment, which then starts the next
  // quest, and with it its step.
  void StartTheNextStepUnderAReward() {
    Script().Delay(PacketID::CTS_QUEST_FINISH_REQ, 0.3);
    ui.TapAt(RectTransform::Of(ui.Find("RewardDisplay/Hint")).ScreenRect().Center());
    ui.WaitUntil([] { return !RewardDisplayer::IsOpen(); }, "the reward gone");
    RewardDisplayer::Instance()->CallQuestRewardDisplayerList(*TableManager::GetQuest(kDrinkAPotion));
    ui.WaitUntil([] { return Tutorial().IsClearTutorial(StepOf(kKnowYourself)); }, "the next step started");
    ASSERT_TRUE(RewardDisplayer::IsOpen());
  }

  // The quest whose step must stay up.
  int32_t _Quest = kKnowYourself;

 private:
  void Note(Seen& seen) const {
    if (Tutorial().NowTutorialIndex() == StepOf(_Quest) && !Tutorial().IsTutorialOn()) seen.stepPutAway = true;
    std::vector<std::pair<std::string, Rect>> shown;
    for (const char* name : {"TutorialTitleObj", "LevelBanner", "BattlePowerBase"}) {
      if (!ui.IsShown(name)) continue;
      // The banner pops in from larger than it stands, for a few frames over the toast above it.
      SceneObject& shownNow = ui.Find(name);
      if (shownNow.Name() == "LevelBanner" && shownNow.LocalScale().x > 1.01f) continue;
      shown.emplace_back(name, RectTransform::Of(shownNow).ScreenRect());
    }
    for (const auto& [name, rect] : shown) {
      seen.banner |= name == "LevelBanner";
      seen.toast |= name == "BattlePowerBase";
    }
    for (size_t a = 0; a < shown.size(); ++a) {
      for (size_t b = a + 1; b < shown.size(); ++b) {
        if (shown[a].second.Overlaps(shown[b].second))
          seen.overlaps.push_back(shown[a].first + " on " + shown[b].first);
      }
    }
  }
};

class RewardTapped : public LevelOverAStep, public testing::WithParamInterface<RewardTap> {};

// A release counts as a tap only on the control that took its press: a press begun on the reward and let go on the
// next step's dim is no tap on the dim, however long it was held.

TEST_P(RewardTapped, TheNextStepStaysAndTheLevelIsToldApartFromItsTitle) {
  ReachThePotionsClose();
  const Vec2 hint = RectTransform::Of(ui.Find("RewardDisplay/Hint")).ScreenRect().Center();
  Seen seen;
  // A player taps once the hint shows, a moment after.
  Watch(0.3, seen);
  if (GetParam() != RewardTap::LeftToClose) {
    Input::InjectTouchDown(0, hint);
    if (GetParam() == RewardTap::HeldPastTheNextStep) {
      for (int frame = 0; frame < 600 && !(Lifted() && !ui.IsShown("Tutorial/TouchBlock")); ++frame) Watch(0.02, seen);
      ASSERT_TRUE(Lifted()) << "the next step came not up while the press was held";
      Watch(0.5, seen);
    } else {
      Watch(GetParam() == RewardTap::Quick ? 0.05 : 1.0, seen);
    }
    Input::InjectTouchUp(0, hint);
  }
  Watch(5, seen);
  EXPECT_EQ(Tutorial().NowTutorialIndex(), StepOf(kKnowYourself));
  EXPECT_FALSE(seen.stepPutAway) << "the tap on the reward put the next step away";
  EXPECT_TRUE(Lifted());
  EXPECT_TRUE(seen.banner) << "no level-up banner";
  EXPECT_TRUE(seen.toast) << "no combat power toast";
  EXPECT_THAT(seen.overlaps, testing::IsEmpty());
}

// A level gained while a step stands, as by a kill: its banner and the toast come up after the step's title was laid,
// in the toast's place, and the title gives way to them.
TEST_F(LevelOverAStep, TheTitleGivesWayToALevelGainedWhileItStands) {
  _Quest = kGearUp;
  sandbox::Character& anna = PlayAs(kFighter, "Anna", true);
  WatchTheOpening();
  WaitForStepOf(kGearUp);
  ui.WaitUntil([] { return Lifted(); }, "the bag's frame");
  ui.WaitForShown("TutorialTitleObj");
  ui.Run(1.5);
  ASSERT_FALSE(ui.IsShown("BattlePowerBase"));
  sandbox::Staging(World(), anna).GrantExp(sandbox::ExpAtStartOf(World(), anna.level + 1) - anna.exp);
  Seen seen;
  Watch(0.8, seen);
  ui.Screenshot("tutorial_title_beside_a_level_gained");
  Watch(2.2, seen);
  EXPECT_TRUE(seen.banner && seen.toast);
  EXPECT_FALSE(seen.stepPutAway);
  EXPECT_THAT(seen.overlaps, testing::IsEmpty());
}

// A quest paid while a reward window stands starts the next quest, and with it the next step: the step waits for the
// reward, so that a tap on the reward's hint more than a second later, let go in another frame, closes the reward and
// leaves the step standing with its dim and title, and the level is told.
TEST_F(LevelOverAStep, AStepStartedUnderTheRewardWaitsForItToClose) {
  ReachThePotionsClose();
  const Vec2 hint = RectTransform::Of(ui.Find("RewardDisplay/Hint")).ScreenRect().Center();
  StartTheNextStepUnderAReward();
  Seen seen;
  Watch(1.1, seen);
  ASSERT_TRUE(RewardDisplayer::IsOpen());
  Input::InjectTouchDown(0, hint);
  Watch(0.05, seen);
  Input::InjectTouchUp(0, hint);
  Watch(0.1, seen);
  EXPECT_FALSE(ui.IsShown("RewardDisplay/Hint")) << "the tap on the reward's hint did not close it";
  Watch(1.5, seen);
  ui.Screenshot("tutorial_step_after_a_tapped_reward");
  Watch(3.5, seen);
  EXPECT_EQ(Tutorial().NowTutorialIndex(), StepOf(kKnowYourself));
  EXPECT_FALSE(seen.stepPutAway) << "the tap on the reward put the next step away";
  EXPECT_TRUE(Lifted());
  EXPECT_TRUE(ui.IsShown("TutorialTitleObj"));
  EXPECT_TRUE(seen.banner) << "no level-up banner";
  EXPECT_TRUE(seen.toast) << "no combat power toast";
  EXPECT_THAT(seen.overlaps, testing::IsEmpty());
}

// The step that waits for the reward comes up in the frame in which the reward goes, tapped away or left to close: at
// no frame of the hand-over does the world stand with neither the reward nor the step's dim over it.
class RewardGoing : public LevelOverAStep, public testing::WithParamInterface<bool> {};

TEST_P(RewardGoing, TheStepsDimComesUpInTheFrameInWhichTheRewardGoes) {
  const bool tapped = GetParam();
  ReachThePotionsClose();
  const Vec2 hint = RectTransform::Of(ui.Find("RewardDisplay/Hint")).ScreenRect().Center();
  StartTheNextStepUnderAReward();
  std::vector<int64_t> undimmed;
  // What the player saw at the first of them.
  std::string seenUndimmed;
  bool handedOver = false;
  int frame = 0;
  for (; frame < 900 && !Lifted(); ++frame) {
    if (tapped && frame == 90) Input::InjectTouchDown(0, hint);
    if (tapped && frame == 93) Input::InjectTouchUp(0, hint);
    ui.Run(kPhoneFrame, kPhoneFrame);
    const bool reward = RewardDisplayer::IsOpen(), dim = ui.IsShown("Tutorial/Mask");
    if (!reward && !dim) {
      if (undimmed.empty()) seenUndimmed = WhatIsSeen();
      undimmed.push_back(Clock::Frame());
    }
    if (!handedOver && !reward) {
      handedOver = true;
      ui.Screenshot(tapped ? "tutorial_step_in_the_frame_a_tapped_reward_goes"
                           : "tutorial_step_in_the_frame_a_reward_goes");
    }
  }
  ExpectSeen("no step came up after the reward", Lifted(),
             fmt::format("after {} frames the reward {}", frame, handedOver ? "has gone" : "still stands"));
  ExpectSeen(
      "a frame showed the world with neither the reward nor the step's dim", undimmed.empty(),
      fmt::format("{} such frames from frame {}, where the player saw {}", undimmed.size(),
                  undimmed.empty() ? 0 : undimmed.front(), seenUndimmed.empty() ? "the field alone" : seenUndimmed));
}

INSTANTIATE_TEST_SUITE_P(TappedOrLeft, RewardGoing, testing::Bool(),
                         [](const auto& info) { return info.param ? "Tapped" : "LeftToClose"; });

INSTANTIATE_TEST_SUITE_P(Each, RewardTapped,
                         testing::Values(RewardTap::Quick, RewardTap::HeldOneSecond, RewardTap::HeldPastTheNextStep,
                                         RewardTap::LeftToClose),
                         [](const auto& info) {
                           switch (info.param) {
                             case RewardTap::Quick: return "Quick";
                             case RewardTap::HeldOneSecond: return "HeldOneSecond";
                             case RewardTap::HeldPastTheNextStep: return "HeldPastTheNextStep";
                             case RewardTap::LeftToClose: return "LeftToClose";
                           }
                           return "";
                         });

}  // namespace
}  // namespace farland
