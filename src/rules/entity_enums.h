/*
 * Defines the small enumerations that the rules share; Direction's order matters, since facings
 * are turned by adding to their values.
 */
#pragma once

#include <cstdint>

#include "support/enum_names.h"

namespace farland {

// A unit's facing, clockwise.
FARLAND_ENUM(Direction, int32_t, Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft, None);
FARLAND_ENUM(EEntityKind, int32_t, None, Pc, Npc, Item);
FARLAND_ENUM(ETeamType, int32_t, None, Red, Blue, Max);
FARLAND_ENUM(EAttackType, int32_t, Near, Range, Magic);

}  // namespace farland
