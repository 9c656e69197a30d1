#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"
#include "sandbox/game/world.h"

namespace farland::sandbox {

// Counts one toward each running mission of that challenge that `unitIndex` serves, and tells the client of those
// that moved; one that reaches its goal waits for its reward.
void AdvanceMissions(World& world, Character& character, TBL::ChallengeType challenge, int32_t unitIndex);

}  // namespace farland::sandbox
