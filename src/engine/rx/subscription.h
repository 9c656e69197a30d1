#pragma once

#include <memory>

#include "engine/scene/ref.h"

namespace farland {

// The part of a stored callback that decides whether it may still run.
struct Listener {
  Owner owner;
  bool cancelled = false;

  bool Listening() const { return !cancelled && owner; }
};

// Lets a callback be ended before its owner ends. Dropping the handle changes nothing.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<Listener> listener) : _Listener(std::move(listener)) {}

  bool Active() const {
    const auto listener = _Listener.lock();
    return listener && listener->Listening();
  }
  void Cancel() const {
    if (const auto listener = _Listener.lock()) listener->cancelled = true;
  }

 private:
  std::weak_ptr<Listener> _Listener;
};

}  // namespace farland
