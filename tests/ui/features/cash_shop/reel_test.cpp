/*
 * Steps a Reel by hand, frame by frame, without any UI around it. A reel gets its phases, each a
 * count of items and a time, then its items, and is started; after that Advance alone moves it.
 * With items 100 high, Y falls by 100 for each item scrolled, so the expected positions can be
 * read as item counts.
 */
#include "ui/features/cash_shop/view/reel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace farland {
namespace {

constexpr float kFrame = 1.f / 60;

// Runs frames until the reel rests or the time is up.
void RunUntilFinish(Reel& reel, float seconds) {
  // The time limit is needed because a reel may never finish; callers check afterwards which of
  // the two ended the loop.
  for (float t = 0; t < seconds && !reel.IsFinish(); t += kFrame) reel.Advance(kFrame);
}

Reel MakeReel(std::vector<SlotMachineTime> phases, int items) {
  Reel reel;
  reel.itemHeightUnit = 100;
  reel.smTimes = std::move(phases);
  reel.SetItems(items);
  reel.SlotMachineStart();
  return reel;
}

TEST(ReelTest, TheOvershootDipsAndSettlesOneItemPastTheStartOfTheLastPhase) {
  // The first phase scrolls 10 items, to -1000. The strip then dips to -1120 and settles at -1100,
  // which shows item (10 + 1) mod 15 = 11. The last phase's count of 5 does not enter into it.
  Reel reel = MakeReel({{10, 1}, {5, 1}}, 15);
  float deepest = 0;
  bool overshootStarted = false;
  for (float t = 0; t < 8 && !reel.IsFinish(); t += kFrame) {
    reel.Advance(kFrame);
    if (!overshootStarted && reel.Moving()) {
      overshootStarted = true;
      EXPECT_NEAR(reel.Y(), -1000, 10) << "the overshoot starts where the first phase ended";
    }
    deepest = std::min(deepest, reel.Y());
  }
  ASSERT_TRUE(reel.IsFinish());
  EXPECT_NEAR(deepest, -1120, 1);
  EXPECT_NEAR(reel.Y(), -1100, 0.01);
  EXPECT_EQ(reel.ShownItem(), 11) << "(S + 1) mod n, S being the counts before the last phase";
}

TEST(ReelTest, APhaseScrollsItsCountEvenWhenAFrameOutlastsIt) {
  // A frame of 1 s is ten times the phase's 0.1 s, yet the phase still takes four frames for its
  // four items and ends at -400.
  Reel reel = MakeReel({{4, 0.1f}, {1, 1}}, 15);
  reel.Advance(1);  // one long frame: one recycle only
  EXPECT_EQ(reel.Order().front(), 1);
  for (int frame = 0; frame < 3; ++frame) reel.Advance(1);
  EXPECT_EQ(reel.Order().front(), 4) << "the phase ends after its count of recycles, one a frame";
  EXPECT_FLOAT_EQ(reel.Y(), -400);
}

// The status is stored after the listeners, so a listener's own change is overridden by the outer one.
TEST(ReelTest, ListenersHearAChangeBeforeItIsStored) {
  Reel reel;
  std::vector<std::pair<ReelStatus, ReelStatus>> heard;  // told, stored
  reel.OnStatusChange([&](ReelStatus status) {
    if (status == ReelStatus::Skip) reel.SetStatus(ReelStatus::Finish);
  });
  reel.OnStatusChange([&](ReelStatus status) { heard.emplace_back(status, reel.Status()); });
  reel.SetStatus(ReelStatus::Running);
  // The first listener answers Skip by setting Finish, and that inner call runs to its end first:
  // the second listener hears Finish while Running is stored. Only then does the outer call reach
  // it with Skip, Finish being stored by now, and Skip is stored last.
  reel.SetStatus(ReelStatus::Skip);
  const std::vector<std::pair<ReelStatus, ReelStatus>> expected{{ReelStatus::Running, ReelStatus::Ready},
                                                                {ReelStatus::Finish, ReelStatus::Running},
                                                                {ReelStatus::Skip, ReelStatus::Finish}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(reel.Status(), ReelStatus::Skip);
}

TEST(ReelTest, AReelWithoutALastPhaseNeverComesToRest) {
  // Both an empty list and a last phase with a count of zero leave the reel running.
  for (const auto& phases : {std::vector<SlotMachineTime>{}, std::vector<SlotMachineTime>{{3, 0.2f}, {0, 1}}}) {
    Reel reel = MakeReel(phases, 15);
    RunUntilFinish(reel, 10);
    EXPECT_TRUE(reel.IsRunning());
  }
}

// A skip ends the stop's movements, so that nothing moves the strip off the result afterwards.
TEST(ReelTest, PlacingTheResultStopsTheStripAndParksTheRest) {
  Reel reel = MakeReel({{2, 0.1f}, {1, 1}}, 5);
  // 20 frames are about 0.33 s, well past the first phase's 0.1 s, so the stop's movement is under
  // way when the result is placed.
  for (int frame = 0; frame < 20; ++frame) reel.Advance(kFrame);
  ASSERT_TRUE(reel.Moving());
  reel.PlaceResult();
  for (int frame = 0; frame < 300; ++frame) reel.Advance(kFrame);
  EXPECT_FLOAT_EQ(reel.Y(), 0);
  EXPECT_EQ(reel.ShownItem(), 0);
  EXPECT_FALSE(reel.Parked(0));
  for (int item = 1; item < 5; ++item) EXPECT_TRUE(reel.Parked(item) && std::isinf(reel.ItemY(item)));
}

TEST(ReelTest, TheMonkStopNudgesTwoItemsPastTheSecondToLastPhase) {
  Reel reel = MakeReel({{3, 0.1f}, {4, 0.1f}, {5, 0.1f}}, 15);
  reel.actionType = ReelStop::Monk;
  RunUntilFinish(reel, 10);
  ASSERT_TRUE(reel.IsFinish());
  // Five items of 100: the first phase's 3 and the nudge of 2.
  EXPECT_NEAR(reel.Y(), -500, 2);
}

}  // namespace
}  // namespace farland
