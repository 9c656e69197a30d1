#pragma once

#include <cstdint>
#include <string>

#include "support/date_time.h"

// Spans of time in words. Parts that are zero are left out.
namespace farland {
namespace Helpers {

// Localised, "2d 23h 59m 28s"; empty below a second.
std::string DrawRemainTime(double remainSecond);
// "1d 2h 3m 4s", at least "0s". It ends in a space when there are no seconds.
std::string DrawAbstractRemainTime(double remainSecond);
// Only the largest unit, localised.
std::string GetDrawTime(int day, TimeSpan timeSpan);
// How long ago a Unix time was, in its largest unit.
std::string GetPassTimeString(int64_t sec);

}  // namespace Helpers

namespace FLM_Extentions {

// "1d 2h": at most that many parts, though the days always show.
std::string ConvertRemainTime(TimeSpan time, int limitTypeCount);
inline std::string ConvertRemainTime(int second, int limitTypeCount) {
  return ConvertRemainTime(std::chrono::seconds(second), limitTypeCount);
}
// The same localised, and zero seconds rather than nothing.
std::string ToRemainTimeString(TimeSpan time, int digits);
inline std::string ToRemainTimeString(double second, int digits) {
  return ToRemainTimeString(SpanFromSeconds(second), digits);
}

}  // namespace FLM_Extentions
}  // namespace farland
