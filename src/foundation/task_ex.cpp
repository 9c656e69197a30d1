/*
 * Implements waits as coroutines that suspend on unscaled time; WaitWhile is WaitUntil with its
 * condition negated.
 */
#include "foundation/task_ex.h"

#include "support/numeric.h"

namespace farland::TaskEx {

Routine Delay(float time) {
  const int milliseconds = TruncateToInt(time * 1000.f);
  if (milliseconds < 0) throw std::invalid_argument("a delay cannot be negative");
  if (milliseconds > 0) co_await UnscaledSeconds(milliseconds / 1000.0);
}

Routine WaitUntil(std::function<bool()> condition, int frequency, int timeout) {
  if (timeout < kNoTimeout) throw std::invalid_argument("a timeout cannot be below -1");
  const double end = timeout == kNoTimeout ? INFINITY : Clock::UnscaledNow() + timeout / 1000.0;
  while (!condition()) {
    // The condition is asked before the deadline is, so one that comes true just in time still
    // succeeds.
    if (Clock::Reached(end, TimeKind::Unscaled)) throw TimeoutError("the wait timed out");
    // The last pause is shortened to the deadline: 25 and 60 ask at about 0, 25, 50 and 60.
    co_await UnscaledSeconds(std::min(frequency / 1000.0, end - Clock::UnscaledNow()));
  }
}

Routine WaitWhile(std::function<bool()> condition, int frequency, int timeout) {
  return WaitUntil([condition = std::move(condition)] { return !condition(); }, frequency, timeout);
}

}  // namespace farland::TaskEx
