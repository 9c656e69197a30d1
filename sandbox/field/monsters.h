#pragma once

#include "sandbox/field/field.h"

namespace farland::sandbox {

// Townsfolk neither fight nor move.
bool IsMonster(const Actor& npc);
// Gives a monster its orders for this tick: stroll, hunt, cast, or give up and go home.
void Think(Actor& npc);
// Clears corpses away, and fills their posts when the respawn time has passed.
void ReplaceDeadMonsters(Field& field);

}  // namespace farland::sandbox
