#pragma once

#include <string>
#include <vector>

#include "sandbox/game/world.h"

namespace farland::sandbox {

// The members of the character's party, the character among them; empty without a party.
std::vector<std::string> PartyMemberNicks(World& world, const std::string& nick);

}  // namespace farland::sandbox
