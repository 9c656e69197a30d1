#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sandbox/game/world.h"

namespace farland::sandbox {

// A player felled another on a map: when their guilds are at war, in either direction, the kill counts for the war
// and both guilds hear of it.
void CountGuildWarKill(World& world, const Character& killer, const Character& victim, int32_t mapIndex);

// A guild of this world as the rankings show it.
struct GuildStanding {
  std::string name;
  int32_t emblem = 1;
  int32_t level = 1;
  int16_t members = 0;
};
// Every guild of this world, those there from the start first.
std::vector<GuildStanding> GuildStandings(World& world);

// A guild of that level with `master` at its head and made-up members who never log in, `members` in all with the
// master: for a guild as full as its level allows.
void StageGuild(World& world, Character& master, std::string name, int32_t level, int members);

}  // namespace farland::sandbox
