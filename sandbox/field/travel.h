#pragma once

#include <vector>

#include "protocol/messages/item_records.h"
#include "sandbox/field/field.h"

namespace farland::sandbox {

using Teleport = TBL::FLM_Teleport::Teleport;

const Teleport& StartOf(const World& world, uint32_t stageIndex);
glm::vec3 PositionOf(const Teleport& destination);
// Where a return scroll or a revival leads from the character's map.
const Teleport& ReturnPoint(const World& world, const Character& character);
// Puts a character that has no place on its map yet at the map's start.
void EnsurePlaced(World& world, Character& character);
// Changes the character's map and place, and revives it, without a word to its client. It must be in no field.
void Relocate(World& world, Character& character, const Teleport& destination);

// Within its map, at once.
void Jump(Actor& player, glm::vec3 position);
// Makes the client load the destination's map, even if it is the one it is on. `spent` holds the stacks the journey
// changed (what it cost, or what the place left paid out), and `prisonEndsAt` the Unix second at which a prison term
// there ends.
void Travel(World& world, Character& character, const Teleport& destination, std::vector<UpdateItemInfoT> spent = {},
            int64_t prisonEndsAt = 0);

}  // namespace farland::sandbox
