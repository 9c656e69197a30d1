/*
 * Runs routines on a host component by ticking an engine by hand, and reads from a shared counter
 * how far they came. A routine advances when a tick ends its wait or a pending value arrives, so
 * each test starts one, runs some simulated time and compares the count. The tests also cover how
 * routines end: by deactivation, restart, an exception, a stop or the loss of their owner.
 */
#include "engine/scene/component.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

class RoutineTest : public ::testing::Test {
 protected:
  void Run(double seconds) {
    // Rounding keeps a quotient such as 0.1 / 0.02 at 5 ticks, where truncating a result just
    // below 5 would lose one.
    for (int i = 0; i < std::lround(seconds / 0.02); ++i) engine.Tick(0.02);
  }
  // Counts before its first wait, so after n whole seconds steps has grown by n + 1. It has no end
  // of its own.
  Routine Count(TimeKind kind = TimeKind::Scaled) {
    for (;;) {
      ++steps;
      co_await Seconds(1, kind);
    }
  }

  Engine engine;
  Component& host = SceneObject::Create("Host").Add<Component>();
  int steps = 0;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndDeactivationEndsItForGood) {
  host.StartRoutine(Count());
  EXPECT_EQ(steps, 1);
  Run(2);
  EXPECT_EQ(steps, 3);

  host.SetActive(false);
  host.SetActive(true);
  Run(2);
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, OnlyUnscaledWaitsEndWhileTimeStandsStill) {
  Clock::SetScale(0);
  host.StartRoutine(Count(TimeKind::Scaled));
  host.StartRoutine(Count(TimeKind::Unscaled));
  Run(3);
  EXPECT_EQ(steps, 2 + 3);
}

TEST_F(RoutineTest, RestartStopsTheEarlierRun) {
  RoutineHandle handle;
  host.RestartRoutine(handle, Count());
  host.RestartRoutine(handle, Count());
  Run(1);
  // Each start counts once and the second run once more after a second. Had the first run gone on,
  // this would be 4.
  EXPECT_EQ(steps, 3);
}

RoutineOf<int> Twice(Pending<int> number) {
  const int value = co_await number;
  if (value < 0) throw std::runtime_error("negative");
  co_return value * 2;
}

TEST_F(RoutineTest, NestedRoutinesPassOnValuesAndFailures) {
  ExpectLoggedError("negative");
  const Pending<int> first, second;
  const RoutineHandle handle = host.StartRoutine(RoutineFrom([=, this]() -> Routine {
    steps = co_await Twice(first);
    steps = co_await Twice(second);
  }));
  first(21);
  second(-1);
  Run(0.1);
  // The first value gives 21 * 2 = 42. The second makes Twice throw before the assignment, so 42
  // stays and the outer routine ends.
  EXPECT_EQ(steps, 42);
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
  host.StartRoutine(RoutineFrom([this]() -> Routine {
    co_await NextFrame();
    host.Object().DestroyNow();
    // The step that destroyed its owner still runs on to its next wait, which then never resumes.
    ++steps;
    co_await NextFrame();
    ++steps;
  }));
  Run(1);
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, ARoutineWaitingForTimeEndsInTheNextWalkAfterItsOwnerOrAtOnceWhenStopped) {
  std::weak_ptr<int> orphaned, stopped;
  Component& other = SceneObject::Create("Other").Add<Component>();
  RoutineHandle handle;
  {
    // After this block the routines' captures hold the last shares, so each weak pointer expires
    // when its routine's state is freed.
    const auto first = std::make_shared<int>(), second = std::make_shared<int>();
    orphaned = first;
    stopped = second;
    other.StartRoutine(RoutineFrom([first]() -> Routine { co_await Seconds(100); }));
    handle = host.StartRoutine(RoutineFrom([second]() -> Routine { co_await UnscaledSeconds(100); }));
  }
  Run(0.1);
  other.Object().DestroyNow();
  handle.Stop();
  EXPECT_TRUE(stopped.expired());
  EXPECT_FALSE(orphaned.expired());
  engine.Tick(0.02);
  EXPECT_TRUE(orphaned.expired());
}

TEST_F(RoutineTest, WaitsOfEachPhaseAndLengthResumeOnTheFramesTheyEnd) {
  std::vector<int64_t> frames;
  host.StartRoutine(RoutineFrom([&]() -> Routine {
    for (int round = 0; round < 3; ++round) {
      co_await NextFixedStep();
      frames.push_back(Clock::Frame());
      co_await Seconds(0.05);
      frames.push_back(Clock::Frame());
      co_await NextFrame();
      frames.push_back(Clock::Frame());
      co_await EndOfFrame();
      frames.push_back(-Clock::Frame());
    }
  }));
  Run(1);
  // With ticks of 0.02, a wait of 0.05 takes three: from frame 1 to 4. The end of frame 5 is noted
  // as -5, and the next round begins on frame 6.
  EXPECT_THAT(frames, ::testing::ElementsAre(1, 4, 5, -5, 6, 9, 10, -10, 11, 14, 15, -15));
}

TEST_F(RoutineTest, RunToEndSkipsEveryWait) {
  RunToEnd(RoutineFrom([this]() -> Routine {
    co_await Seconds(100);
    co_await EndOfFrame();
    ++steps;
  }));
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace farland
