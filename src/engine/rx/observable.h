#pragma once

#include <utility>

#include "engine/rx/subject.h"

namespace farland {

// A value that tells its observers when it changes.
template <class T>
class Observable {
 public:
  Observable() = default;
  explicit Observable(T value) : _Value(std::move(value)) {}

  const T& Get() const { return _Value; }

  void Set(T value) {
    if (!(_Value == value)) SetAndNotify(std::move(value));
  }
  // Notifies even when the value is the same.
  void SetAndNotify(T value) {
    _Value = value;
    _Changed.Emit(value);
  }

  // The observer hears the present value at once, and then each change.
  template <class F>
  Subscription Subscribe(Owner owner, F observer) const {
    return _Changed.SubscribeAndReplay(std::move(owner), std::move(observer), T(_Value));
  }
  // Changes only.
  const Subject<T>& Changed() const { return _Changed; }

 private:
  T _Value{};
  Subject<T> _Changed;
};

}  // namespace farland
