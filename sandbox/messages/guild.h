#pragma once

#include <cstdint>

#include "sandbox/game/world.h"

namespace farland::sandbox {

// A player felled another on a map: when their guilds are at war, in either direction, the kill counts for the war
// and both guilds hear of it.
void CountGuildWarKill(World& world, const Character& killer, const Character& victim, int32_t mapIndex);

}  // namespace farland::sandbox
