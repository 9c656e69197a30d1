#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"

namespace farland {

// What the special dungeon windows show alike: the time text while inside and the costs' dropdown.
struct SpecialDungeonViews {
  // While the player is inside one of the group's difficulties the text says so.
  static void SetRemainText(uint32_t index, Text& remainTimeText);
  // One option for each cost: the item's icon and the amount, empty for an item index of 0. Gives the first cost
  // when it names an item.
  static std::optional<DungeonCost> FillCostDropdown(Dropdown& dropdown, std::span<const std::string> costs);
  // A cell's period or opening hours: white while it may be entered, red while it may not, grey under the level lock.
  static void SetPeriodColor(Text& text, bool enterable, bool locked);
};

}  // namespace farland
