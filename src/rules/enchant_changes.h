#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"

namespace farland {

// One line of what enchanting changes in an item: a shown ability, or the chance of its invoked ability.
struct EnchantChange {
  std::string Label;
  std::string Before;
  std::string After;
};

// Whether the item's enchant table has a row for that level.
bool HasEnchantRow(const TBL::FLM_Item::Item& row, int64_t level);

// The abilities that grow from level `from` to `to`, each as its value above the bare item, in the order of the
// abilities; then, given `invokedLevel`, the invoked ability's chance from that level to the one above, where it moves.
std::vector<EnchantChange> EnchantChanges(const TBL::FLM_Item::Item& row, int32_t from, int32_t to,
                                          std::optional<int32_t> invokedLevel);

}  // namespace farland
