#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace farland {

// Counts ticks of 100 ns; every std::chrono duration down to microseconds converts to it.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// To the nearest millisecond.
TimeSpan SpanFromSeconds(double seconds);

constexpr double TotalMilliseconds(TimeSpan span) { return std::chrono::duration<double, std::milli>(span).count(); }
constexpr double TotalSeconds(TimeSpan span) { return std::chrono::duration<double>(span).count(); }
constexpr double TotalMinutes(TimeSpan span) { return TotalSeconds(span) / 60; }
constexpr double TotalHours(TimeSpan span) { return TotalSeconds(span) / 3600; }
constexpr double TotalDays(TimeSpan span) { return TotalSeconds(span) / 86400; }

// A span as a clock would show it. Every part of a negative span is negative or zero.
struct SpanParts {
  int days, hours, minutes, seconds, milliseconds;
};
SpanParts SplitSpan(TimeSpan span);

// A date and a time of day in the Gregorian calendar. It carries no time zone.
class DateTime {
 public:
  // The first instant of the year 1, which also stands for "never".
  constexpr DateTime() = default;
  // Throws std::out_of_range for a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static constexpr DateTime FromTicks(int64_t ticks) { return DateTime() + TimeSpan(ticks); }
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromUnixMilliseconds(int64_t milliseconds);
  static DateTime Utc(std::chrono::system_clock::time_point instant);
  // In the device's time zone.
  static DateTime Local(std::chrono::system_clock::time_point instant);
  static DateTime Max();
  static int DaysInMonth(int year, int month);

  // Understands yyyy yy MM M dd d HH H hh h mm m ss s f... and tt; '...' and a backslash quote literal text.
  std::string Format(std::string_view pattern) const;
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
  // Year, month and day, then as much of the time as is given: "2021-03-04", "2021/3/4 5:06", "2021-03-04T05:06:07.8Z".
  // A time with an offset such as "+09:00" is turned into UTC.
  static std::optional<DateTime> Parse(std::string_view text);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return SplitSpan(_SinceYearOne).hours; }
  int Minute() const { return SplitSpan(_SinceYearOne).minutes; }
  int Second() const { return SplitSpan(_SinceYearOne).seconds; }
  int Millisecond() const { return SplitSpan(_SinceYearOne).milliseconds; }
  // Sunday is 0.
  int DayOfWeek() const;
  int DayOfYear() const;
  DateTime Date() const { return *this - TimeOfDay(); }
  TimeSpan TimeOfDay() const { return _SinceYearOne - std::chrono::floor<std::chrono::days>(_SinceYearOne); }
  constexpr int64_t Ticks() const { return _SinceYearOne.count(); }
  int64_t UnixSeconds() const;
  int64_t UnixMilliseconds() const;

  DateTime AddSeconds(double seconds) const { return *this + SpanFromSeconds(seconds); }
  DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60); }
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600); }
  DateTime AddDays(double days) const { return AddSeconds(days * 86400); }
  // A day that the new month lacks becomes its last.
  DateTime AddMonths(int months) const;

  constexpr DateTime& operator+=(TimeSpan span) {
    _SinceYearOne += span;
    return *this;
  }
  friend constexpr DateTime operator+(DateTime time, TimeSpan span) { return time += span; }
  friend constexpr DateTime operator-(DateTime time, TimeSpan span) { return time += -span; }
  friend constexpr TimeSpan operator-(DateTime left, DateTime right) {
    return left._SinceYearOne - right._SinceYearOne;
  }
  friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  std::chrono::year_month_day Civil() const;

  TimeSpan _SinceYearOne{0};
};

}  // namespace farland
