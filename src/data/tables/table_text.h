#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/table_enums.h"
#include "support/date_time.h"

// The small formats that tables keep inside their text fields. A malformed text gives nothing.

namespace farland {

// Whether a field that names a sprite, sound, effect, file or text key names none: it is empty or "0".
inline bool IsNoneText(std::string_view text) { return text.empty() || text == "0"; }

// "index:level:count", as costs and rewards are written. "0:0:0" is an empty entry.
struct ItemEntry {
  uint32_t Index = 0;
  int32_t Level = 0;
  int64_t Count = 0;

  bool operator==(const ItemEntry&) const = default;
};

std::optional<ItemEntry> ParseItemEntry(std::string_view text);
// Leaves out the empty and the malformed.
std::vector<ItemEntry> ParseItemEntries(std::span<const std::string> texts);

// "x:y:z" or "(x,y,z)".
std::optional<glm::vec3> ParseTablePosition(std::string_view text);

// "Mon:10:Tue:22": open from Monday 10:00 through Tuesday 22:59.
struct OpenWindow {
  TBL::DayType StartDay{};
  int32_t StartHour = 0;
  TBL::DayType EndDay{};
  int32_t EndHour = 0;

  bool operator==(const OpenWindow&) const = default;
};

std::optional<OpenWindow> ParseOpenWindow(std::string_view text);

// The start and the end of the window in the Monday-to-Sunday week that holds `now`: the start day at StartHour:00:00
// and the end day at EndHour:59:59. A window whose end comes before its start in that week ends in the next week.
DateTime OpenWindowStart(const OpenWindow& window, DateTime now);
DateTime OpenWindowEnd(const OpenWindow& window, DateTime now);
// Both ends included; a window that began last week and runs on into this one holds too.
bool IsInOpenWindow(const OpenWindow& window, DateTime now);

}  // namespace farland
