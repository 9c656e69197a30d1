/*
 * Plays the runner mini-game through its real screen, once at 50 and once at 300 frames a second.
 * The fixture wires the engine to the game, loads the sample tables and shows the screen before a
 * test reaches for the manager's instance. Touches are injected, then frames are ticked so that
 * the game can act on them.
 */
#include "app/wiring.h"
#include "data/state/runner_reward.h"
#include "engine/device/device.h"
#include "startup/minigame/runner_course.h"
#include "startup/minigame/runner_game_manager.h"
#include "tests/data/tables/sample_tables.h"
#include "tests/driver/ui_driver.h"

namespace farland {
namespace {

using EState = RunnerGameManager::EState;

class RunnerTest : public ::testing::TestWithParam<double> {
 protected:
  RunnerTest() {
    ConnectEngineToGame();
    LoadSampleTables();
    ui.Show("ui/startup/runner/game").SetActive(true);
  }

  RunnerGameManager& Game() { return *RunnerGameManager::Instance(); }
  void Frame() { ui.App().Tick(GetParam()); }
  void Tap() {
    Input::InjectTouchDown(0, {10, 10});
    Input::InjectTouchUp(0, {10, 10});
    Frame();
    Frame();
  }
  std::vector<Ref<RunnerObstacle>> Obstacles() { return Game().Object().GetAllInChildren<RunnerObstacle>(); }
  // True while an active obstacle stands between 0.9 and 1.5 ahead, the moment to jump. With the
  // runner at x = 2, one at 3.2 counts and one at 2.5 is already too close.
  bool ObstacleIsNear() {
    const float runner = Game().Object().Find("Runner")->Position().x;
    return std::ranges::any_of(Obstacles(), [&](const Ref<RunnerObstacle>& obstacle) {
      const float ahead = obstacle->Object().Position().x - runner;
      return obstacle->ActiveSelf() && ahead > 0.9f && ahead < 1.5f;
    });
  }

  UiDriver ui;
};

TEST_P(RunnerTest, WellTimedJumpsEarnRewardsAndACrashKeepsThem) {
  Tap();
  EXPECT_EQ(Game().State(), EState::GameReady) << "No download has started.";
  Game().IsPatchJoin = true;
  RunnerReward::AddCachedReward(4700);
  Tap();
  while (Game().Score() < 450 && RunnerGameManager::IsPlaying()) ObstacleIsNear() ? Tap() : Frame();
  ASSERT_EQ(Game().Score(), 450);
  // The cache began at 4700, so adding 4000 in full would give 8700; it is expected to stop at
  // 5000.
  EXPECT_EQ(Game().GetReward(), 4000);
  EXPECT_EQ(RunnerReward::GetCachedReward(), 5000);
  EXPECT_LT(Obstacles().size(), 30) << "Some sixty have passed, so they must have been reused.";

  // Without taps the runner meets an obstacle. The next tap starts afresh from score 0, yet keeps
  // the reward.
  ui.Run(3, GetParam());
  EXPECT_EQ(Game().State(), EState::GameEnd);
  Tap();
  EXPECT_TRUE(RunnerGameManager::IsPlaying());
  EXPECT_EQ(Game().Score(), 0);
  EXPECT_EQ(Game().GetReward(), 4000);
  EXPECT_FALSE(ObstacleIsNear());
}

INSTANTIATE_TEST_SUITE_P(AtAnyFrameRate, RunnerTest, ::testing::Values(1 / 50.0, 1 / 300.0));

}  // namespace
}  // namespace farland
