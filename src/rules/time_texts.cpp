/*
 * Splits a span into days, hours, minutes and seconds and writes it in words. One group of
 * functions joins the nonzero parts through WriteParts and differs in formats, separator and
 * limit. The other, GetDrawTime and GetPassTimeString, picks a single unit.
 */
#include "rules/time_texts.h"

#include <array>

#include "data/tables/locale_text.h"
#include "rules/server_clock.h"
#include "support/numeric.h"
#include "support/strings.h"

namespace farland {
namespace {

using Formats = std::array<std::string, 4>;

// LocalisedFormats must keep this order, since WriteParts pairs formats and values by position.
constexpr std::string_view kDays = "Common_85", kHours = "Common_86", kMinutes = "Common_87", kSeconds = "Common_88";
constexpr std::string_view kMinutesAgo = "Common_66", kHoursAgo = "Common_67", kDaysAgo = "Common_68";

Formats LocalisedFormats() { return {ToLocales(kDays), ToLocales(kHours), ToLocales(kMinutes), ToLocales(kSeconds)}; }

// Cuts a fraction of a second off, where SpanFromSeconds would round it.
SpanParts WholeParts(double seconds) { return SplitSpan(std::chrono::seconds(TruncateToInt(seconds))); }

std::string WriteParts(SpanParts span, const Formats& formats, std::string_view separator, int limit = 4) {
  const std::array values{span.days, span.hours, span.minutes, span.seconds};
  std::vector<std::string> parts;
  for (size_t unit = 0; unit < values.size(); ++unit) {
    if (values[unit] > 0) parts.push_back(FormatText(formats[unit], values[unit]));
    // Tested after a unit is written, so the days get through even with a limit of 0. Zero parts
    // do not use up the limit: 1 day, 0 hours and 3 minutes with a limit of 2 gives "1d 3m".
    if (std::ssize(parts) >= limit) break;
  }
  return Join(parts, separator);
}

}  // namespace

// The unit texts are bare ("{0}d"), so the parts are spaced apart to read as "2d 23h 59m".
std::string Helpers::DrawRemainTime(double remainSecond) {
  return WriteParts(WholeParts(remainSecond), LocalisedFormats(), " ");
}

std::string Helpers::DrawAbstractRemainTime(double remainSecond) {
  // The spaces belong to the formats here, so the separator is empty.
  const std::string text = WriteParts(WholeParts(remainSecond), {"{0}d ", "{0}h ", "{0}m ", "{0}s"}, "");
  return text.empty() ? "0s" : text;
}

std::string Helpers::GetDrawTime(int day, TimeSpan timeSpan) {
  const SpanParts span = SplitSpan(timeSpan);
  // The days come from the argument alone; those within the span are not looked at.
  if (day >= 1) return ToLocales(kDays, day);
  if (span.hours >= 1) return ToLocales(kHours, span.hours);
  return span.minutes == 0 ? ToLocales(kSeconds, span.seconds) : ToLocales(kMinutes, span.minutes);
}

std::string Helpers::GetPassTimeString(int64_t sec) {
  // A phone whose clock is slow sees recent times in the future.
  const SpanParts span = SplitSpan(std::max(UtcNow() - GetNowTimeByAddSecond(sec), TimeSpan(0)));
  if (span.days >= 1) return ToLocales(kDaysAgo, span.days);
  // There is no unit below minutes, so 30 seconds ago is written as 0 minutes.
  return span.hours == 0 ? ToLocales(kMinutesAgo, span.minutes) : ToLocales(kHoursAgo, span.hours);
}

std::string FLM_Extentions::ConvertRemainTime(TimeSpan time, int limitTypeCount) {
  return WriteParts(SplitSpan(time), {"{0}d", "{0}h", "{0}m", "{0}s"}, " ", limitTypeCount);
}

std::string FLM_Extentions::ToRemainTimeString(TimeSpan time, int digits) {
  const std::string text = WriteParts(SplitSpan(time), LocalisedFormats(), " ", digits);
  // Seconds stand in for an empty result, but a limit of 0 or less keeps it empty.
  return text.empty() && digits > 0 ? ToLocales(kSeconds, 0) : text;
}

}  // namespace farland
