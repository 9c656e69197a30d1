/*
 * Moves a strip of items by changing one offset, _Y, while the items keep their own places and are
 * recycled from the bottom to the top. SetItems lays out the strip, SlotMachineStart creates the
 * spin state, and Advance then has to be called every frame. Timed phases run through Step until
 * the chosen stop takes over with tweens, whose end leads to Settle and the Finish status.
 */
#include "ui/features/cash_shop/view/reel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace farland {
namespace {

// Float error may leave a phase's scrolled distance a little short of its last item.
constexpr float kRecycleTolerance = 0.3f;

}  // namespace

void Reel::SetStatus(ReelStatus status) {
  if (status == _Status) return;
  for (size_t i = 0; i < _Listeners.size(); ++i) _Listeners[i](status);
  _Status = status;
}

void Reel::Reset() {
  Stop();
  _Y = 0;
  _ItemY.clear();
  _Parked.clear();
  _Order.clear();
  SetStatus(ReelStatus::Ready);
}

void Reel::SetItems(int itemCount) {
  Stop();
  _ItemY.resize(static_cast<size_t>(std::max(itemCount, 0)));
  _Parked.assign(_ItemY.size(), false);
  _Order.resize(_ItemY.size());
  std::iota(_Order.begin(), _Order.end(), 0);
  for (size_t i = 0; i < _ItemY.size(); ++i) _ItemY[i] = itemHeightUnit * static_cast<float>(i);
}

void Reel::SlotMachineStart() {
  _Y = 0;
  _Tweens.clear();
  SetStatus(ReelStatus::Running);
  _Spin = Spin{};
}

void Reel::Stop() {
  _Spin.reset();
  _Tweens.clear();
}

// The spin routine of one frame, then the movements, as a frame runs routines before tweens.
void Reel::Advance(float dt) {
  // Loops so that a completed phase, or one with a count of 0, passes to the next without costing
  // a frame. Under Skip it runs through the remaining phases at once and drops the spin.
  while (_Spin) {
    Spin& spin = *_Spin;
    if (spin.phase >= smTimes.size()) {
      _Spin.reset();
      break;
    }
    if (!spin.phaseStarted) {
      spin.phaseStarted = true;
      spin.progressBar = 0;
      spin.cnt = 0;
      spin.targetCnt = smTimes[spin.phase].count;
      spin.target_pos = itemHeightUnit * static_cast<float>(spin.targetCnt);
      spin.tiktokStarted = spin.monkStarted = false;
    }
    if (spin.cnt == spin.targetCnt || _Status == ReelStatus::Skip) {
      ++spin.phase;
      spin.phaseStarted = false;
      continue;
    }
    const int phase = static_cast<int>(spin.phase);
    // The last phase takes a single Step, and from then on the tweens alone move the strip. With
    // its count unmet the spin stays in this phase until something stops it.
    if (IsLastFaze(phase) && actionType == ReelStop::TikTok) {
      if (!spin.tiktokStarted) {
        spin.tiktokStarted = true;
        StartTikTok();
        // This step runs after StartTikTok has read _Y, so the tween targets are measured from the
        // offset before it.
        Step(dt);
      }
    } else if (IsPrevOfLastFaze(phase) && actionType == ReelStop::Monk) {
      // This stop takes over one phase earlier. Step is not called here, so a phase with a nonzero
      // count never completes and the last phase is not reached.
      if (!spin.monkStarted) {
        spin.monkStarted = true;
        StartMonk();
      }
    } else {
      Step(dt);
    }
    break;
  }
  RunTweens(dt);
}

void Reel::Step(float dt) {
  Spin& spin = *_Spin;
  const SlotMachineTime& phase = smTimes[spin.phase];
  // With height 100, a count of 5 in 1 second and frames of 0.1, the first frame gives progress
  // 0.1 and _Y -50, and the second gives -100 and recycles one item.
  spin.progressBar = phase.time > 0 ? std::min(1.f, spin.progressBar + dt / phase.time) : 1.f;
  const float old = _Y;
  _Y = -(spin.dummy_tPos + spin.target_pos * spin.progressBar);
  spin.stack_y += std::abs(_Y - old);
  // At most one item is recycled per call. After a long frame the rest stays in stack_y and later
  // calls catch up, even with progress at 1, because cnt and not progress ends the phase. Without
  // the tolerance, a distance of 99.99 could leave the last item uncounted forever.
  if (spin.stack_y + kRecycleTolerance >= itemHeightUnit) {
    spin.stack_y -= itemHeightUnit;
    Swap();
    ++spin.cnt;
  }
  // Adds the finished distance to the base, so the next phase continues from here instead of
  // jumping back.
  if (spin.cnt == spin.targetCnt) spin.dummy_tPos += spin.target_pos;
}

// The lowest item, which has left the window, goes on top of the highest: the strip is an endless loop.
void Reel::Swap() {
  if (_Order.empty()) return;
  const int lowest = _Order.front();
  // Items at 0, 100 and 200 become 300, 100 and 200, and the order becomes 1, 2, 0.
  _ItemY[static_cast<size_t>(lowest)] = _ItemY[static_cast<size_t>(_Order.back())] + itemHeightUnit;
  std::rotate(_Order.begin(), _Order.begin() + 1, _Order.end());
}

void Reel::StartTikTok() {
  const float y = _Y;
  // From -500 with height 100 and a multiple of 1.2, the strip overshoots to -620 and then returns
  // to -600, one item further on.
  const float settled = y - itemHeightUnit;
  _Tweens.push_back({.to = y - itemHeightUnit * tiktokAni.overMultiple,
                     .duration = tiktokAni.tik_time,
                     .ease = Ease::OutQuad,
                     .done = [this, settled] {
                       _Tweens.push_back({.to = settled,
                                          .duration = tiktokAni.tok_time,
                                          .delay = tiktokAni.tok_delay,
                                          .ease = tiktokAni.tik_ease,
                                          .done = [this] { Settle(); }});
                     }});
}

void Reel::StartMonk() {
  const float y = _Y;
  // From -500 with height 100 it stops at -600, waits, and then moves on to -700.
  _Tweens.push_back(
      {.to = y - itemHeightUnit, .duration = monkAni.stop_time, .ease = monkAni.stop_ease, .done = [this, y] {
         _Tweens.push_back({.to = y - 2 * itemHeightUnit,
                            .duration = monkAni.replay_time,
                            .delay = monkAni.replayDelay,
                            .ease = monkAni.replay_ease,
                            .done = [this] { Settle(); }});
       }});
}

void Reel::Settle() {
  if (onSettled) onSettled();
  SetStatus(ReelStatus::Finish);
}

// A finished movement may start the next one, which first runs in the next frame.
void Reel::RunTweens(float dt) {
  // The list is moved out first, so unfinished tweens and those added by callbacks go into a fresh
  // list.
  std::vector<Tween> running = std::move(_Tweens);
  _Tweens.clear();
  std::vector<std::function<void()>> finished;
  for (Tween& tween : running) {
    // The first run only records the start and adds no time, so a chained tween starts from where
    // the previous one ended.
    if (!tween.from) {
      tween.from = _Y;
    } else {
      tween.elapsed += dt;
    }
    const float moving = tween.elapsed - tween.delay;
    if (moving < 0) {
      _Tweens.push_back(std::move(tween));
      continue;
    }
    const float t = tween.duration > 0 ? std::min(1.f, moving / tween.duration) : 1.f;
    _Y = *tween.from + (tween.to - *tween.from) * Evaluate(tween.ease, t);
    if (t >= 1) {
      finished.push_back(std::move(tween.done));
    } else {
      _Tweens.push_back(std::move(tween));
    }
  }
  // Callbacks wait until the loop is over, because a status listener may call Stop, which clears
  // _Tweens.
  for (const auto& done : finished) {
    if (done) done();
  }
}

void Reel::PlaceResult() {
  Stop();
  _Y = 0;
  for (size_t i = 0; i < _ItemY.size(); ++i) {
    _Parked[i] = i != 0;
    // An infinite place keeps the parked items far from the window, while item 0, the result,
    // stands at its middle.
    _ItemY[i] = i == 0 ? 0 : std::numeric_limits<float>::infinity();
  }
}

void Reel::Recentre() {
  Stop();
  _Y = 0;
}

int Reel::ShownItem() const {
  int shown = -1;
  float nearest = std::numeric_limits<float>::infinity();
  for (int i = 0; i < ItemCount(); ++i) {
    if (Parked(i)) continue;
    // The window's middle is where place and offset cancel out: at _Y -600 the item at 600 has
    // distance 0.
    const float distance = std::abs(ItemY(i) + _Y);
    if (distance < nearest) {
      nearest = distance;
      shown = i;
    }
  }
  return shown;
}

}  // namespace farland
