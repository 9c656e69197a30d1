#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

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
  // The run that holds `serial` in this place of the engine's tweens; Animate makes them.
  Tween(uint32_t place, uint32_t serial) : _Place(place), _Serial(serial) {}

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
  template <class F>
  Tween Change(F change) const;
  TweenRun* Alive() const;

  uint32_t _Place = 0;
  uint32_t _Serial = 0;  // none has 0
};

namespace tween_detail {

// What a tween calls each frame with its eased progress. A callable of up to 16 bytes, such as a fade's, is kept in
// place, so that a frame finds it in the same cache line as the rest of its run; a larger one lives on the heap.
class Apply {
 public:
  template <class F>
    requires(std::invocable<F&, float> && !std::same_as<F, Apply>)
  explicit Apply(F call) : _Ops(&kOps<F>) {
    if constexpr (kInPlace<F>) {
      new (_Storage) F(std::move(call));
    } else {
      new (_Storage) F*(new F(std::move(call)));
    }
  }
  Apply(Apply&& other) noexcept : _Ops(std::exchange(other._Ops, nullptr)) {
    if (_Ops) _Ops->relocate(_Storage, other._Storage);
  }
  Apply& operator=(Apply&& other) noexcept {
    if (this == &other) return *this;
    if (_Ops) _Ops->destroy(_Storage);
    _Ops = std::exchange(other._Ops, nullptr);
    if (_Ops) _Ops->relocate(_Storage, other._Storage);
    return *this;
  }
  ~Apply() {
    if (_Ops) _Ops->destroy(_Storage);
  }

  void operator()(float progress) { _Ops->invoke(_Storage, progress); }

 private:
  static constexpr size_t kSize = 16;

  struct Ops {
    void (*invoke)(std::byte* storage, float progress);
    void (*relocate)(std::byte* to, std::byte* from);
    void (*destroy)(std::byte* storage);
  };

  template <class F>
  static constexpr bool kInPlace =
      sizeof(F) <= kSize && alignof(F) <= alignof(void*) && std::is_nothrow_move_constructible_v<F>;

  template <class F>
  static F& Target(std::byte* storage) {
    if constexpr (kInPlace<F>) {
      return *std::launder(reinterpret_cast<F*>(storage));
    } else {
      return **std::launder(reinterpret_cast<F**>(storage));
    }
  }

  template <class F>
  static constexpr Ops kOps{[](std::byte* storage, float progress) { Target<F>(storage)(progress); },
                            [](std::byte* to, std::byte* from) {
                              if constexpr (kInPlace<F>) {
                                new (to) F(std::move(Target<F>(from)));
                                Target<F>(from).~F();
                              } else {
                                new (to) F*(&Target<F>(from));
                              }
                            },
                            [](std::byte* storage) {
                              if constexpr (kInPlace<F>) {
                                Target<F>(storage).~F();
                              } else {
                                delete &Target<F>(storage);
                              }
                            }};

  const Ops* _Ops;
  alignas(void*) std::byte _Storage[kSize];
};

Tween Start(Owner target, float seconds, Apply apply);

}  // namespace tween_detail

// Calls `apply` each frame with the eased progress, from 0 to 1. Every other tween is built on this.
template <class F>
  requires std::invocable<F&, float>
Tween Animate(Owner target, float seconds, F apply) {
  return tween_detail::Start(std::move(target), seconds, tween_detail::Apply(std::move(apply)));
}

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
