#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace farland {

struct Calendar {
  bool IsGregorian() const { return name.find("Gregorian") != std::string::npos; }

  std::string name;
  // Tells Gregorian calendars apart: "Localized", "USEnglish".
  std::string kind;
};

// The calendar in which a culture writes dates, and the others that it allows.
struct CultureCalendars {
  Calendar current;
  std::vector<Calendar> optional;
};

class CalendarUtilities {
 public:
  explicit CalendarUtilities(Calendar cal) : newCal(std::move(cal)) {}

  bool CalendarExists(const Calendar& cal) const {
    return cal.name == newCal.name && (!newCal.IsGregorian() || cal.kind == newCal.kind);
  }

  // Does nothing unless the culture allows that calendar.
  static void ChangeCalendar(CultureCalendars& ci, const Calendar& cal) {
    const auto matches = [wanted = CalendarUtilities(cal)](const Calendar& each) {
      return wanted.CalendarExists(each);
    };
    if (!matches(ci.current) && std::ranges::any_of(ci.optional, matches)) ci.current = cal;
  }

  static std::string ShowCalendarName(const Calendar& cal) {
    return cal.IsGregorian() ? cal.name + ", Type " + cal.kind : cal.name;
  }

 private:
  Calendar newCal;
};

}  // namespace farland
