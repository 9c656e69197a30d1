/*
 * Turns calendar fields, Unix times and text into a count of 100 ns ticks since the start of year
 * 1, and back. Everything built from separate fields passes through one range check, which the
 * constructor turns into an exception and the parsers into an empty optional. Formatting and exact
 * parsing share a tokenizer, so both read a pattern the same way. Time zones matter only on the
 * way in: the result holds plain ticks and does not remember which zone they belong to.
 */
#include "support/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "support/numeric.h"
#include "support/strings.h"

namespace farland {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kYearOne = chrono::year(1) / 1 / 1;
constexpr DateTime kUnixEpoch = DateTime() + (chrono::sys_days() - kYearOne);
constexpr int kTickDigits = 7;

// Year, month, day, hour, minute and second, in the order of their pattern letters.
using Fields = std::array<int, 6>;
// A letter's position here is its index in Fields, so the two orders must stay alike.
constexpr std::string_view kFieldLetters = "yMdHms";

// The fraction is added unchecked and may be negative or longer than a day, which lets Parse fold
// a zone offset into it. The -1 that the parsers store for a missing number fails the checks.
std::optional<DateTime> FromFields(const Fields& fields, TimeSpan fraction) {
  const auto [year, month, day, hour, minute, second] = fields;
  // The month is tested before DaysInMonth uses it.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  const chrono::sys_days date = chrono::year(year) / month / day;
  return DateTime() + (date - kYearOne) + chrono::seconds(hour * 3600 + minute * 60 + second) + fraction;
}

// A run of one pattern letter, or literal text when `letter` is 0.
struct Token {
  char letter;
  std::string_view text;
};

// Splits "yyyy'T'HH" into y "yyyy", literal "T" and H "HH". The tokens point into the pattern,
// which must outlive them.
std::vector<Token> Tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  while (!pattern.empty()) {
    const char first = pattern[0];
    size_t used = std::min(pattern.find_first_not_of(first), pattern.size());
    if (first == '\'' || first == '\\') {
      // A quotation ends at the next quote, or at the pattern's end when none follows; a backslash
      // covers just the one character after it.
      const size_t end = std::min(first == '\'' ? pattern.find('\'', 1) : 2, pattern.size());
      tokens.push_back({0, pattern.substr(1, end - 1)});
      used = std::min(first == '\'' ? end + 1 : end, pattern.size());
    } else {
      tokens.push_back({Contains("yMdHmshft", {&first, 1}) ? first : '\0', pattern.substr(0, used)});
    }
    pattern.remove_prefix(used);
  }
  return tokens;
}

// Takes at most `most` digits off the front of the text, and gives an empty view when it starts
// with something else.
std::string_view TakeDigits(std::string_view& text, size_t most) {
  const std::string_view digits = text.substr(0, std::min(text.find_first_not_of("0123456789"), most));
  text.remove_prefix(digits.size());
  return digits;
}

bool TakeOneOf(std::string_view& text, std::string_view characters) {
  if (text.empty() || characters.find(text[0]) == std::string_view::npos) return false;
  text.remove_prefix(1);
  return true;
}

TimeSpan FractionOfSecond(std::string_view digits) {
  std::string ticks(digits);
  // Pads or cuts to seven digits, so that the number counts ticks: "8" becomes 8000000, which is
  // 0.8 seconds.
  ticks.resize(kTickDigits, '0');
  return TimeSpan(ParseNumber<int64_t>(ticks).value_or(0));
}

// No offset counts as UTC. "+09:00" gives 540 minutes and "-0330" gives -210; the colon and the
// minutes may be left out, but the hours may not.
std::optional<TimeSpan> ParseZoneOffset(std::string_view text) {
  if (text.empty() || text == "Z") return TimeSpan(0);
  const int sign = text[0] == '-' ? -1 : 1;
  if (!TakeOneOf(text, "+-")) return std::nullopt;
  const std::optional<int> hours = ParseNumber<int>(TakeDigits(text, 2));
  TakeOneOf(text, ":");
  const int minutes = ParseNumber<int>(TakeDigits(text, 2)).value_or(0);
  if (!hours || !text.empty()) return std::nullopt;
  return chrono::minutes(sign * (*hours * 60 + minutes));
}

}  // namespace

TimeSpan SpanFromSeconds(double seconds) {
  constexpr double kLongest = 1e4 * 366 * 86400;
  // Clamped first, because a huge number of seconds would overflow the ticks. The limit, a little
  // over 10,000 years, comes to about 3.2e18 of the 9.2e18 that 64 bits hold.
  return chrono::milliseconds(TruncateToInt<int64_t>(std::round(std::clamp(seconds, -kLongest, kLongest) * 1000)));
}

SpanParts SplitSpan(TimeSpan span) {
  // Division and remainder both go towards zero, so -90 seconds become -1 minute and -30 seconds.
  const int64_t total = chrono::duration_cast<chrono::milliseconds>(span).count();
  return {static_cast<int>(total / 86'400'000), static_cast<int>(total / 3'600'000 % 24),
          static_cast<int>(total / 60'000 % 60), static_cast<int>(total / 1000 % 60), static_cast<int>(total % 1000)};
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const auto time = FromFields({year, month, day, hour, minute, second}, chrono::milliseconds(millisecond));
  if (!time) {
    throw std::out_of_range(fmt::format("no such time: {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
  }
  *this = *time;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) { return kUnixEpoch + chrono::seconds(seconds); }

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  return kUnixEpoch + chrono::milliseconds(milliseconds);
}

DateTime DateTime::Utc(chrono::system_clock::time_point instant) {
  return kUnixEpoch + chrono::floor<TimeSpan>(instant.time_since_epoch());
}

DateTime DateTime::Local(chrono::system_clock::time_point instant) {
  const std::time_t seconds = chrono::system_clock::to_time_t(instant);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset is the one in force at that instant, daylight saving included. The sum is wall
  // clock time, so UnixSeconds of it is off by the same offset.
  return Utc(instant) + chrono::seconds(local.tm_gmtoff);
}

DateTime DateTime::Max() { return DateTime(9999, 12, 31) + chrono::days(1) - TimeSpan(1); }

int DateTime::DaysInMonth(int year, int month) {
  return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

chrono::year_month_day DateTime::Civil() const { return kYearOne + chrono::floor<chrono::days>(_SinceYearOne); }

int DateTime::Year() const { return static_cast<int>(Civil().year()); }

int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil().month())); }

int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil().day())); }

int DateTime::DayOfWeek() const { return static_cast<int>(chrono::weekday(Civil()).c_encoding()); }

int DateTime::DayOfYear() const { return SplitSpan(*this - DateTime(Year(), 1, 1)).days + 1; }

// Floor, not truncation: half a second before 1970 belongs to second -1, not to second 0.
int64_t DateTime::UnixSeconds() const { return chrono::floor<chrono::seconds>(*this - kUnixEpoch).count(); }

int64_t DateTime::UnixMilliseconds() const { return chrono::floor<chrono::milliseconds>(*this - kUnixEpoch).count(); }

DateTime DateTime::AddMonths(int months) const {
  // Counts months from year 0, so that a carry into another year needs no special case. 31 January
  // 2021 plus one month gives 24253, which is year 2021, month 2, and the day drops to 28. A year
  // outside 1 to 9999 makes the constructor throw.
  const int index = Year() * 12 + Month() - 1 + months;
  const int year = index / 12;
  const int month = index % 12 + 1;
  return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

std::string DateTime::Format(std::string_view pattern) const {
  const Fields fields = {Year(), Month(), Day(), Hour(), Minute(), Second()};
  std::string text;
  for (const auto& [letter, run] : Tokenize(pattern)) {
    if (letter == 0) {
      text += run;
    } else if (letter == 'f') {
      // All seven digits are written and then cut, not rounded: 0.0129 seconds with "fff" gives
      // "012".
      text += fmt::format("{:07}", Ticks() % TimeSpan::period::den).substr(0, run.size());
    } else if (letter == 't') {
      text += Hour() < 12 ? "AM" : "PM";
    } else {
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      const int value = letter == 'h' ? (Hour() + 11) % 12 + 1 : fields[kFieldLetters.find(letter)];
      text += fmt::format("{:0{}}", letter == 'y' && run.size() <= 2 ? value % 100 : value, run.size());
    }
  }
  return text;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
  // What the pattern leaves out keeps the first instant of year 1.
  Fields fields = {1, 1, 1, 0, 0, 0};
  TimeSpan fraction(0);
  for (const auto& [letter, run] : Tokenize(pattern)) {
    if (letter == 0) {
      if (!text.starts_with(run)) return std::nullopt;
      text.remove_prefix(run.size());
    } else if (letter == 't') {
      if (!text.starts_with("AM") && !text.starts_with("PM")) return std::nullopt;
      // Adjusts the hour already read, so the pattern must have it before the marker. 12 AM
      // becomes 0, 12 PM stays 12 and 1 PM becomes 13.
      fields[3] = fields[3] % 12 + (text[0] == 'P' ? 12 : 0);
      text.remove_prefix(2);
    } else {
      // A single letter accepts one or two digits; a longer run needs exactly as many digits as it
      // has letters.
      const std::string_view digits = TakeDigits(text, std::max<size_t>(run.size(), 2));
      if (digits.size() < run.size()) return std::nullopt;
      const int value = ParseNumber<int>(digits).value_or(-1);
      if (letter == 'f') {
        fraction = FractionOfSecond(digits);
      } else if (letter == 'y' && run.size() <= 2) {
        fields[0] = 2000 + value;
      } else {
        fields[kFieldLetters.find(letter == 'h' ? 'H' : letter)] = value;
      }
    }
  }
  return text.empty() ? FromFields(fields, fraction) : std::nullopt;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // What may follow each field. The empty last entry matches nothing, so the seconds end the loop.
  constexpr std::string_view kSeparators[] = {"-/.", "-/.", " T", ":", ":", ""};
  text = TrimView(text);
  // Missing hours, minutes and seconds may stay 0, but a missing month or day fails the range
  // check.
  Fields fields{};
  for (size_t i = 0; i < fields.size(); ++i) {
    fields[i] = ParseNumber<int>(TakeDigits(text, 4)).value_or(-1);
    if (!TakeOneOf(text, kSeparators[i])) break;
  }
  const TimeSpan fraction = TakeOneOf(text, ".") ? FractionOfSecond(TakeDigits(text, text.size())) : TimeSpan(0);
  const std::optional<TimeSpan> offset = ParseZoneOffset(TrimView(text));
  // Subtracting the offset gives UTC: 05:06:07+09:00 on 4 March becomes 20:06:07 on 3 March.
  return offset ? FromFields(fields, fraction - *offset) : std::nullopt;
}

}  // namespace farland
