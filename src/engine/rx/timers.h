#pragma once

#include <functional>
#include <optional>

#include "engine/rx/subscription.h"
#include "engine/scene/clock.h"

namespace farland {

// Timers run after the components' frame calls, at most once a frame and never in the frame that set them. Unlike
// routines they go on while their owner is inactive.

Subscription After(Owner owner, double seconds, std::function<void()> call, TimeKind kind = TimeKind::Scaled);
Subscription Every(Owner owner, double seconds, std::function<void()> call, TimeKind kind = TimeKind::Scaled);

inline Subscription EveryFrame(Owner owner, std::function<void()> call) {
  return Every(std::move(owner), 0, std::move(call));
}

// Calls `observer` with what `read` gives now, and again in each frame in which that has changed.
template <class Read, class F>
Subscription Watch(Owner owner, Read read, F observer) {
  auto last = read();
  observer(last);
  return EveryFrame(std::move(owner), [=]() mutable {
    auto value = read();
    if (value == last) return;
    last = value;
    observer(value);
  });
}

}  // namespace farland
