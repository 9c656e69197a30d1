#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/offered.h"

namespace farland {

class Unit2D;

// Where the blows that units take are echoed, while a developer's switch offers it: the unit hurt, who dealt the
// blow, and the blow's line (damage to health and mana, the health left, a critical or a miss).
struct DamageEcho : Offered<std::function<void(const Unit2D& unit, int32_t attackerId, const std::string& line)>> {};

}  // namespace farland
