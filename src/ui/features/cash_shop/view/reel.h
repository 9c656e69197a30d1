#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/tween/ease.h"

namespace farland {

// A reel is a strip of item views that scrolls down behind a window through timed phases and comes to rest with a
// stop. This is its motion alone, without pictures or a scene, so that every screen that spins one (the summon cards,
// the single summon, the combination screens) shares it and a test can run it frame by frame.
enum class ReelStatus { Ready, Running, Skip, Finish };
// How the strip comes to rest: overshoot and settle, or stop and nudge.
enum class ReelStop { TikTok, Monk };

// One phase: `count` item heights in `time` seconds.
struct SlotMachineTime {
  int32_t count = 0;
  float time = 0;
};

struct SlotMachineTikTokAni {
  float overMultiple = 1.2f;  // overshoot depth, in item heights
  float tik_time = 2.6f;
  Ease tik_ease = Ease::OutQuad;  // the settle's easing; the overshoot itself always eases out quadratically
  Ease tok_ease = Ease::OutExpo;  // not read
  float tok_time = 0.35f;
  float tok_delay = 0.75f;
};

struct SlotMachineMonkAni {
  float stop_time = 2.45f;
  Ease stop_ease = Ease::OutQuad;
  Ease replay_ease = Ease::OutExpo;
  float replay_time = 0.5f;
  float replayDelay = 0.75f;
};

class Reel {
 public:
  using Listener = std::function<void(ReelStatus)>;

  // A change is told to the listeners, in the order they registered, while the old status is still stored; the new
  // one is stored after them. So a listener that sets the status again is overridden by that last store.
  void OnStatusChange(Listener listener) { _Listeners.push_back(std::move(listener)); }
  void SetStatus(ReelStatus status);
  ReelStatus Status() const { return _Status; }
  bool IsRunning() const { return _Status == ReelStatus::Running; }
  bool IsReady() const { return _Status == ReelStatus::Ready; }
  bool IsFinish() const { return _Status == ReelStatus::Finish; }

  // No strip, at rest, Ready.
  void Reset();
  // A strip of `itemCount` views, item i at i item heights, the first being the result. Stops a spin under way.
  void SetItems(int itemCount);
  // Starts the spin from the top; the status becomes Running.
  void SlotMachineStart();
  // One frame of `dt` seconds: a step of the spin, then the stop's movements.
  void Advance(float dt);
  // Ends the spin and its movements where they are.
  void Stop();
  // The result stands in the window; every other item is out of sight.
  void PlaceResult();
  // Ends the spin and puts the strip back at its start, the items where they are.
  void Recentre();

  bool Spinning() const { return _Spin.has_value(); }
  bool Moving() const { return !_Tweens.empty(); }
  float Y() const { return _Y; }
  // The item's place on the strip, and whether it is out of sight.
  float ItemY(int item) const { return _ItemY.at(static_cast<size_t>(item)); }
  bool Parked(int item) const { return _Parked.at(static_cast<size_t>(item)); }
  int ItemCount() const { return static_cast<int>(_ItemY.size()); }
  // The items from the lowest up, as the strip now runs.
  const std::vector<int>& Order() const { return _Order; }
  // The item nearest the window's middle; -1 without a strip.
  int ShownItem() const;
  // Whether the last phase is phase `faze`, or the one after it.
  bool IsLastFaze(int faze) const { return std::ssize(smTimes) == faze + 1; }
  bool IsPrevOfLastFaze(int faze) const { return std::ssize(smTimes) == faze + 2; }

  std::vector<SlotMachineTime> smTimes;
  SlotMachineTikTokAni tiktokAni;
  SlotMachineMonkAni monkAni;
  ReelStop actionType = ReelStop::TikTok;
  float itemHeightUnit = 100;
  // Runs when the stop's last movement ends, before the status becomes Finish.
  std::function<void()> onSettled;

 private:
  struct Spin {
    size_t phase = 0;
    bool phaseStarted = false;
    float progressBar = 0;
    int32_t cnt = 0;
    int32_t targetCnt = 0;
    float target_pos = 0;
    float dummy_tPos = 0;
    float stack_y = 0;
    bool tiktokStarted = false;
    bool monkStarted = false;
  };
  // A movement of the strip's y. Its start is read when it first runs.
  struct Tween {
    float to = 0;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    std::optional<float> from;
    float elapsed = 0;
    std::function<void()> done;
  };

  void Step(float dt);
  void Swap();
  void StartTikTok();
  void StartMonk();
  void Settle();
  void RunTweens(float dt);

  std::vector<Listener> _Listeners;
  ReelStatus _Status = ReelStatus::Ready;
  float _Y = 0;
  std::vector<float> _ItemY;
  std::vector<bool> _Parked;
  std::vector<int> _Order;
  std::optional<Spin> _Spin;
  std::vector<Tween> _Tweens;
};

}  // namespace farland
