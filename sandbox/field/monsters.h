#pragma once

#include <cstdint>
#include <span>

#include "sandbox/field/field.h"

namespace farland::sandbox {

// Townsfolk neither fight nor move.
bool IsMonster(const Actor& npc);
// Gives a monster its orders for this tick: stroll, hunt, cast, or give up and go home.
void Think(Actor& npc);
// Clears corpses away, and fills their posts when the respawn time has passed; a time boss comes back at the next of
// its map's hours instead, and its coming is told to the map.
void ReplaceDeadMonsters(Field& field);
// From a Unix second to the next start of one of `hours` (of the day, UTC); the hour that starts now counts from
// tomorrow.
int64_t SecondsToNextHour(std::span<const uint32_t> hours, int64_t unixSeconds);

}  // namespace farland::sandbox
