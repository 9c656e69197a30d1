#pragma once

#include <cstdint>
#include <string>

namespace farland {

// The chat line that tells of a gain. Outside the world it shows nowhere.
void PostItemGain(const std::string& itemName, int64_t count);

}  // namespace farland
