#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/scene/clock.h"
#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"
#include "engine/tween/ease.h"

namespace farland {

struct TweenRun;

enum class Repeat { Restart, Yoyo };

// Names a running tween; dropping it changes nothing, and every call on an ended one does nothing. A tween plays from
// the frame that made it, also while its target is inactive, and ends with its target.
//   co_await ScaleTo(icon, Vec3(1.2f), 0.2f).SetEase(Ease::OutBack).SetLoops(2, Repeat::Yoyo);
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(std::weak_ptr<TweenRun> run) : _Run(std::move(run)) {}

  // OutQuad unless set.
  Tween SetEase(Ease ease) const;
  // The curve is stretched over the tween's length.
  Tween SetEase(Curve curve) const;
  Tween SetDelay(float seconds) const;
  // How often it plays in all. Each way of a yoyo counts as one.
  Tween SetLoops(int count, Repeat repeat = Repeat::Restart) const;
  Tween SetUnscaled() const;
  // Keeps it after it completes, so that it can be rewound and played again.
  Tween Keep() const;
  Tween OnUpdate(Owner owner, std::function<void()> call) const;
  // Called when it reaches its end; not when it is killed.
  Tween OnComplete(Owner owner, std::function<void()> call) const;

  // These go on from where it stands.
  void Play() const;
  void PlayBackwards() const;
  void Pause() const;
  // Restores the start value and pauses.
  void Rewind() const;
  // Shows the start value at once, also during a delay.
  void Restart() const;
  // Jumps to the end. An endless tween has none.
  void Complete() const;
  // Leaves the value as it is.
  void Kill() const;

  bool IsActive() const;
  bool IsPlaying() const;
  // Completed or killed.
  bool IsDone() const;

 private:
  std::weak_ptr<TweenRun> _Run;
};

// Calls `apply` each frame with the eased progress, from 0 to 1. Every other tween is built on this.
Tween Animate(Owner target, float seconds, std::function<void(float)> apply);

template <class T>
T Mix(const T& from, const T& to, float t) {
  return t == 1 ? to : static_cast<T>(from + (to - from) * t);
}

// T is a number, a vector or a Color.
template <class T, class Set>
Tween TweenValue(Owner target, T from, T to, float seconds, Set set) {
  return Animate(std::move(target), seconds, [=](float t) mutable { set(Mix(from, to, t)); });
}

// Starts from what `get` gives when the delay is over.
template <class T, class Get, class Set>
Tween TweenTo(Owner target, T to, float seconds, Get get, Set set) {
  return Animate(std::move(target), seconds, [=, from = std::optional<T>()](float t) mutable {
    if (!from) from = get();
    set(Mix(*from, to, t));
  });
}

// These reach every tween that was made with exactly this target: an object's tweens are not its components'.
void KillTweens(const Lifetime& target);
void CompleteTweens(const Lifetime& target);
void RewindTweens(const Lifetime& target);
bool IsTweening(const Lifetime& target);

}  // namespace farland
