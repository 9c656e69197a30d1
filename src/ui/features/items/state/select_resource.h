#pragma once

#include <cstdint>

namespace farland {

// What the player chose to pay a cost with.
struct SelectResource {
  int32_t SelectResourceItemIndex = 0;
  int64_t SelectResourceCount = 0;
};

}  // namespace farland
