#pragma once

#include <functional>
#include <stdexcept>

#include "engine/scene/routine.h"
#include "support/type_name.h"

namespace farland {

class TimeoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Waits on unscaled time, to be awaited in a routine. Errors, a condition's included, are thrown at the co_await.
namespace TaskEx {

inline constexpr int kNoTimeout = -1;

// Whole milliseconds count: less than one does not suspend, and a negative number throws std::invalid_argument.
Routine Delay(float time);
// Asks at once and then every `frequency` milliseconds. Throws TimeoutError after `timeout` milliseconds.
Routine WaitUntil(std::function<bool()> condition, int frequency = 25, int timeout = kNoTimeout);
Routine WaitWhile(std::function<bool()> condition, int frequency = 25, int timeout = kNoTimeout);

}  // namespace TaskEx

namespace Utility {

// Asks every frame, and names what it waited for when `seconds` are over.
template <class T, class Predicate>
Routine WaitUntil(T elem, Predicate predicate, int seconds) {
  try {
    co_await TaskEx::WaitUntil([&] { return predicate(elem); }, 0, seconds * 1000);
  } catch (const TimeoutError&) {
    throw TimeoutError("Waiting predicate " + TypeName(typeid(Predicate)) + " for " + TypeName(typeid(T)) +
                       " timed out!");
  }
}

}  // namespace Utility

// Calls Method on every Update once the summed time has passed the interval, until it is Reset.
struct InvokeIntervalRepeating {
  using InvokeDelegate = std::function<void()>;

  void Update(float DeltaTime) {
    _elapseTime += DeltaTime;
    if (_elapseTime > IntervalTime && Method) Method();
  }
  void Reset() { _elapseTime = 0; }

  InvokeDelegate Method;
  float IntervalTime = 0;
  float _elapseTime = 0;
};

}  // namespace farland
