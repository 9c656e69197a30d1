#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace farland {

// One place where an item is to be had.
struct ItemSource {
  // In the order of the sources window's tabs.
  enum class Kind { Monster, Box, Shop, Craft, Etc };

  Kind kind = Kind::Etc;
  // The monster's or the merchant's unit, the box, or what a recipe makes; 0 for another source.
  int32_t index = 0;
  // Another source's text key.
  std::string text;

  bool operator==(const ItemSource&) const = default;
};

// Where the item is to be had, kind by kind: the monsters that drop it, the boxes that hold it, the merchants that
// sell it, what the recipes that take it make, and the table's other sources. A source whose row is missing is left
// out.
std::vector<ItemSource> ItemSourcesOf(int32_t itemIndex);

}  // namespace farland
