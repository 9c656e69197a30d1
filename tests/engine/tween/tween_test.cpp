/*
 * Runs tweens on one object by ticking the engine in steps of 0.05 seconds and compares the values
 * they set with what the elapsed time should give. Most tests use a linear rise from 0 to 10 that
 * counts its completions, so progress can be read straight from the value. Others check what
 * happens when tweens are killed, reused, made inside callbacks, awaited by routines or described
 * in a layout.
 */
#include "engine/tween/tween.h"

#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_animation.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  void Run(double seconds) {
    for (int i = 0; i < std::lround(seconds / 0.05); ++i) engine.Tick(0.05);
  }
  // Being linear, the value is ten times the share of the time gone: 5 after half of it. The
  // returned tween can still be given a delay, loops or other settings before the first tick.
  Tween Rise(float seconds) {
    return TweenValue(object, 0.f, 10.f, seconds, [this](float now) { value = now; })
        .SetEase(Ease::Linear)
        .OnComplete(object, [this] { ++completions; });
  }

  Engine engine;
  SceneObject& object = SceneObject::Create("Target");
  // Starts outside the range of the rise, so -1 means that no tween has set it yet.
  float value = -1;
  int completions = 0;
};

TEST_F(TweenTest, WaitsOutItsDelayThenYoyosAndCompletesOnce) {
  const Tween tween = Rise(1).SetDelay(0.5f).SetLoops(2, Repeat::Yoyo);
  Run(0.45);
  EXPECT_EQ(value, -1);
  Run(0.55);
  // One second in, 0.5 of it was delay, so the rise is halfway. At 1.75 the second loop is a
  // quarter of its way back, at 7.5, and at 2.5 it ends at 0.
  EXPECT_NEAR(value, 5, 1e-3);
  Run(0.75);
  EXPECT_NEAR(value, 7.5, 1e-3);
  Run(0.75);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(tween.IsDone());
  Run(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, OnlyAnUnscaledTweenRunsWhileTimeStandsStill) {
  Clock::SetScale(0);
  MoveLocalTo(object, Vec3(1), 0.1f);
  Rise(0.1f).SetUnscaled();
  Run(0.2);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(object.LocalPosition(), Vec3(0));
}

TEST_F(TweenTest, EndsWithoutCompletingWhenKilledOrOrphanedOrBroken) {
  Rise(1);
  Run(0.5);
  KillTweens(object);
  Run(1);
  // Killing leaves the value where it was, at 5, and does not jump to the end.
  EXPECT_NEAR(value, 5, 1e-3);

  ExpectLoggedError("broken");
  const Tween broken = Animate(object, 1, [](float) { throw std::runtime_error("broken"); });
  Rise(1);
  Run(0.2);
  EXPECT_TRUE(broken.IsDone());
  object.DestroyNow();
  Run(1);
  // The second rise got through 0.2 seconds before its object went, and the failing tween made
  // ahead of it did not hold it up.
  EXPECT_NEAR(value, 2, 1e-3);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, AKeptTweenPlaysBackAndAgain) {
  const Tween tween = Rise(1).Keep();
  Run(1);
  tween.PlayBackwards();
  Run(0.25);
  EXPECT_NEAR(value, 7.5, 1e-3);
  // Rewinding also stops the tween: a whole second later the value is still 0, until Restart sets
  // it going.
  tween.Rewind();
  Run(1);
  EXPECT_EQ(value, 0);
  tween.Restart();
  Run(1);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, AnEndedTweensHandleReachesNothingOnceItsPlaceServesAnother) {
  const Tween ended = Rise(0.1f);
  Run(0.1);
  float other = 0;
  const Tween next = TweenValue(object, 0.f, 1.f, 1, [&](float now) { other = now; }).SetEase(Ease::Linear);
  // These three calls go through the handle of a tween that has ended. If they reached the one
  // that followed it, that one would be paused, finished or gone.
  ended.Pause();
  ended.Complete();
  ended.Kill();
  Run(0.5);
  EXPECT_NEAR(other, 0.5, 1e-3);
  EXPECT_FALSE(ended.IsActive());
  EXPECT_TRUE(next.IsPlaying());
}

TEST_F(TweenTest, TweensOfOneValueApplyInTheOrderTheyWereMadeWhateverPlaceTheyTake) {
  const auto set = [this](float now) { value = now; };
  Rise(0.05f);
  TweenValue(object, 0.f, 10.f, 1, set).SetEase(Ease::Linear);
  MoveLocalXTo(object, 4, 1).SetEase(Ease::Linear);
  Run(0.05);
  // This one takes the place that the first left, ahead of the two made before it.
  TweenValue(object, 100.f, 200.f, 1, set).SetEase(Ease::Linear);
  Run(0.5);
  // Both tweens set the same value in each tick, and the one made last must write last: 150
  // halfway, where the older one would leave 5.5.
  EXPECT_NEAR(value, 150, 1e-2);
  // This tween has run for 0.05 + 0.5 seconds, so it stands at 4 * 0.55 = 2.2.
  EXPECT_NEAR(object.LocalPosition().x, 2.2f, 1e-3);
}

TEST_F(TweenTest, OneMadeByACallbackStartsNextFrameAndOneKilledByItStopsAtOnce) {
  float made = -1, doomed = -1;
  Tween later, killed;
  std::vector<Tween> crowd;
  Rise(1).OnUpdate(object, [&] {
    // The callback runs on each update, so this lets it make its tweens just once.
    if (later.IsActive()) return;
    later = TweenValue(object, 0.f, 1.f, 1, [&](float now) { made = now; }).SetEase(Ease::Linear);
    killed.Kill();
    // Enough to move whatever could move under this callback.
    for (int i = 0; i < 100; ++i) crowd.push_back(MoveLocalYTo(object, 1, 1));
  });
  // Made after the rise, so its turn comes later in the tick and the callback can kill it before
  // it sets anything.
  killed = TweenValue(object, 0.f, 1.f, 1, [&](float now) { doomed = now; });
  engine.Tick(0.1);
  EXPECT_EQ(made, -1);
  EXPECT_TRUE(later.IsPlaying());
  engine.Tick(0.1);
  EXPECT_NEAR(made, 0.1, 1e-3);
  EXPECT_EQ(doomed, -1);
  EXPECT_TRUE(std::ranges::all_of(crowd, &Tween::IsPlaying));
}

TEST_F(TweenTest, ARoutineAwaitsEachMoveAndTheNextStartsWhereItEnded) {
  RunRoutine(object, RoutineFrom([this]() -> Routine {
               co_await MoveLocalXTo(object, 4, 0.5f);
               co_await MoveLocalYTo(object, 2, 0.5f);
               ++completions;
             }));
  Run(0.5);
  EXPECT_EQ(object.LocalPosition(), Vec3(4, 0, 0));
  // Longer than the half second of the move, because the routine makes the second tween only after
  // the first has ended.
  Run(0.7);
  EXPECT_EQ(object.LocalPosition(), Vec3(4, 2, 0));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PunchAndShakeLeaveAndComeHome) {
  object.SetLocalPosition({3, 4, 5});
  PunchScale(object, {Vec3(1)}, 0.5f);
  ShakePosition(object, {.Strength = 2}, 0.5f);
  Run(0.1);
  EXPECT_NEAR(object.LocalScale().x, 2, 1e-3);
  EXPECT_NEAR(glm::distance(object.LocalPosition(), Vec3(3, 4, 5)), 2, 1e-3);
  Run(0.4);
  // Compared exactly: at the end nothing of the punch or the shake may be left over.
  EXPECT_EQ(object.LocalScale(), Vec3(1));
  EXPECT_EQ(object.LocalPosition(), Vec3(3, 4, 5));
}

TEST_F(TweenTest, ALayoutsTweensPlayByIdAndRewindToTheFirstStart) {
  SceneObject& panel = Template::Decode(R"(<Object><TweenAnimation>
      <Tween id="open" kind="scale" from="0" to="1" seconds="0.2"/>
      <Tween id="close" kind="scale" from="1" to="0.5" seconds="0.2"/>
    </TweenAnimation></Object>)",
                                        "panel.xml")
                           ->Instantiate();
  TweenAnimation& animation = *panel.Get<TweenAnimation>();
  std::string ended;
  animation.Completed.Subscribe(object, [&](const std::string& id) { ended += id; });

  animation.Restart("open");
  // Restart applies the starting value at once, before a tick has passed.
  EXPECT_EQ(panel.LocalScale(), Vec3(0));
  Run(0.2);
  animation.Restart("close");
  Run(0.2);
  EXPECT_EQ(panel.LocalScale(), Vec3(0.5));
  EXPECT_EQ(ended, "openclose");
  animation.Rewind();
  // Rewinding both tweens must end at 0, where the first began, and not at 1, where the second
  // did.
  EXPECT_EQ(panel.LocalScale(), Vec3(0));
}

}  // namespace
}  // namespace farland
