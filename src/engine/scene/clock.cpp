/*
 * Keeps game time as plain totals that BeginFrame advances, and a wall clock in atomics that
 * stands in for the system's once Reset is given a start. After BeginFrame, NextFixedStep is
 * called until it gives false: fixed time then catches up with scaled time, and Delta answers for
 * the step while one is running.
 */
#include "engine/scene/clock.h"

#include <algorithm>
#include <atomic>
#include <ctime>

namespace farland {
namespace {

// After a stall game time skips ahead by no more than this, so that the fixed steps can catch up.
constexpr double kLongestFrame = 1.0 / 3;
constexpr float kShortestFixedStep = 0.0001f;

struct GameTime {
  double scaled = 0, unscaled = 0, fixed = 0;
  float scaledDelta = 0, unscaledDelta = 0, fixedDelta = 0.02f;
  float scale = 1;
  int64_t frame = 0;
  bool inFixedStep = false;
} game;

struct InjectedWallClock {
  std::atomic<bool> inUse;
  std::atomic<Clock::WallTime::rep> ticks;
  std::atomic<std::chrono::seconds::rep> utcOffset;
} wall;

}  // namespace

double Clock::Now(TimeKind kind) { return kind == TimeKind::Scaled ? game.scaled : game.unscaled; }

float Clock::Delta(TimeKind kind) {
  if (game.inFixedStep) return game.fixedDelta;
  return kind == TimeKind::Scaled ? game.scaledDelta : game.unscaledDelta;
}

int64_t Clock::Frame() { return game.frame; }

float Clock::Scale() { return game.scale; }

void Clock::SetScale(float scale) { game.scale = std::max(0.f, scale); }

float Clock::FixedDelta() { return game.fixedDelta; }

// The lower bound keeps the step above zero; a step of zero would never advance fixed time, and
// the loop over NextFixedStep would not end.
void Clock::SetFixedDelta(float seconds) { game.fixedDelta = std::max(kShortestFixedStep, seconds); }

Clock::WallTime Clock::UtcNow() {
  return wall.inUse ? WallTime(WallTime::duration(wall.ticks)) : std::chrono::system_clock::now();
}

std::chrono::seconds Clock::UtcOffset() {
  if (wall.inUse) return std::chrono::seconds(wall.utcOffset);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

void Clock::Reset(std::optional<WallTime> wallStart, std::chrono::seconds utcOffset) {
  game = {};
  wall.ticks = wallStart.value_or(WallTime()).time_since_epoch().count();
  wall.utcOffset = utcOffset.count();
  // Stored last, so that a thread that sees it true also sees the ticks and offset written above.
  wall.inUse = wallStart.has_value();
}

void Clock::BeginFrame(double seconds) {
  // Only scaled time is capped: a stall of 2 s at scale 1 adds 2 s to unscaled time but a third of
  // a second to scaled time.
  const double scaled = std::min(seconds, kLongestFrame) * game.scale;
  ++game.frame;
  game.unscaled += seconds;
  game.scaled += scaled;
  game.unscaledDelta = static_cast<float>(seconds);
  game.scaledDelta = static_cast<float>(scaled);
  wall.ticks += std::chrono::round<WallTime::duration>(std::chrono::duration<double>(seconds)).count();
}

bool Clock::NextFixedStep() {
  // With steps of 0.02 s, a first frame of 0.05 s gives two steps and leaves 0.01 s for later
  // frames. The call that gives false also returns Delta to the frame's length.
  game.inFixedStep = Reached(game.fixed + game.fixedDelta, TimeKind::Scaled);
  if (game.inFixedStep) game.fixed += game.fixedDelta;
  return game.inFixedStep;
}

}  // namespace farland
