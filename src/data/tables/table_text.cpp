/*
 * Parses the small texts packed into table cells (item entries, positions, weekly opening windows)
 * and works out when such a window is open. A parser gives nothing unless the number of parts is
 * exact and each part parses. Windows hold only weekdays and hours, so they become dates relative
 * to a given `now`, in a week that runs from Monday to Sunday.
 */
#include "data/tables/table_text.h"

#include <cmath>

#include "support/strings.h"

namespace farland {
namespace {

std::optional<TBL::DayType> ParseDay(std::string_view text) {
  const std::optional<TBL::DayType> day = ParseEnum<TBL::DayType>(text);
  // An empty optional compares less than any value, so an unparsed name fails the first test. The
  // range also turns away members of DayType outside Sun to Sat.
  return day >= TBL::DayType::Sun && day <= TBL::DayType::Sat ? day : std::nullopt;
}

}  // namespace

std::optional<ItemEntry> ParseItemEntry(std::string_view text) {
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() != 3) return std::nullopt;
  const auto index = ParseNumber<uint32_t>(parts[0]);
  const auto level = ParseNumber<int32_t>(parts[1]);
  const auto count = ParseNumber<int64_t>(parts[2]);
  if (!index || !level || !count) return std::nullopt;
  return ItemEntry{*index, *level, *count};
}

std::vector<ItemEntry> ParseItemEntries(std::span<const std::string> texts) {
  std::vector<ItemEntry> entries;
  for (const std::string& text : texts) {
    const std::optional<ItemEntry> entry = ParseItemEntry(text);
    // Entries that do not parse or have index 0 are dropped, so positions in the result need not
    // match those in `texts`.
    if (entry && entry->Index != 0) entries.push_back(*entry);
  }
  return entries;
}

std::optional<glm::vec3> ParseTablePosition(std::string_view text) {
  // One colon anywhere makes colon the separator: "(1,2,3)" and "1:2:3" give the same position.
  const std::vector<std::string> parts = Split(TrimView(text, " ()"), Contains(text, ":") ? ':' : ',');
  if (parts.size() != 3) return std::nullopt;
  glm::vec3 position;
  for (int axis = 0; axis < 3; ++axis) {
    const std::optional<float> value = ParseNumber<float>(parts[axis]);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    position[axis] = *value;
  }
  return position;
}

std::optional<OpenWindow> ParseOpenWindow(std::string_view text) {
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() != 4) return std::nullopt;
  const auto startDay = ParseDay(parts[0]);
  const auto startHour = ParseNumber<int32_t>(parts[1]);
  const auto endDay = ParseDay(parts[2]);
  const auto endHour = ParseNumber<int32_t>(parts[3]);
  if (!startDay || !startHour || !endDay || !endHour) return std::nullopt;
  return OpenWindow{*startDay, *startHour, *endDay, *endHour};
}

namespace {

// Monday 1 to Sunday 7.
int WeekdayNumber(int dayType) { return dayType == 0 ? 7 : dayType; }

// Stays within the week of `now`: from a Wednesday, Sunday is 7 - 3 = 4 days on, and from a
// Sunday, Monday is 1 - 7 = 6 days back.
DateTime OnDay(DateTime now, TBL::DayType day, int hour) {
  return now.Date().AddDays(WeekdayNumber(static_cast<int>(day)) - WeekdayNumber(now.DayOfWeek())).AddHours(hour);
}

}  // namespace

DateTime OpenWindowStart(const OpenWindow& window, DateTime now) {
  return OnDay(now, window.StartDay, window.StartHour);
}

DateTime OpenWindowEnd(const OpenWindow& window, DateTime now) {
  // The end hour counts in full: 21 means until 21:59:59.
  DateTime end = OnDay(now, window.EndDay, window.EndHour).AddMinutes(59).AddSeconds(59);
  // A window from Saturday to Monday has its end before its start in one week, so the end moves to
  // the next.
  if (end < OpenWindowStart(window, now)) end = end.AddDays(7);
  return end;
}

bool IsInOpenWindow(const OpenWindow& window, DateTime now) {
  const DateTime start = OpenWindowStart(window, now);
  const DateTime end = OpenWindowEnd(window, now);
  // The second test finds a window opened last week. For Saturday 20 to Monday 3, on Monday at
  // 02:00 this week's start is still ahead, but seven days earlier the window runs until today at
  // 03:59:59.
  return (start <= now && now <= end) || (start.AddDays(-7) <= now && now <= end.AddDays(-7));
}

}  // namespace farland
