#pragma once

#include <cstdint>
#include <functional>

#include "foundation/offered.h"

namespace farland {

// What the player's attacks ask of the field's parts, each offered by its part while it lives (keep them in
// EngineLocal): the attack button's glow, on in another colour against a player, or off;
struct AttackButtonGlow : Offered<std::function<void(bool enable, bool npc)>> {};
// and whether the player holds the buff of an ability index.
struct HeldBuffs : Offered<std::function<bool(int32_t abilityIndex)>> {};

}  // namespace farland
