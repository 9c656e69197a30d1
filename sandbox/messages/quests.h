#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"
#include "sandbox/game/world.h"

namespace farland::sandbox {

// Counts `amount` towards each running quest of that challenge that `unitIndex` serves: a talk with the quest's NPC,
// a kill with a creature of the quest's kind. Tells the client of those that moved.
void AdvanceQuests(World& world, Character& character, TBL::ChallengeType challenge, int32_t unitIndex,
                   int32_t amount = 1);

}  // namespace farland::sandbox
