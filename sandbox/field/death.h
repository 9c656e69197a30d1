#pragma once

#include "sandbox/field/field.h"

namespace farland::sandbox {

// Ends the actor's life. The clients hear of it a moment later, when they have shown the blow.
void Fell(Actor& actor, int32_t killerId);
// Rewards a monster's killer, or takes a player's loss.
void AnnounceDeathWhenDue(Actor& actor);
// Takes the experience that the death costs and opens the client's death window. What can be bought back is kept
// (KeepExpLoss). Gives the experience taken.
int64_t SufferLoss(Actor& player, const Actor& killer);
// With full health and mana, where it is.
void Revive(World& world, Actor& player);

}  // namespace farland::sandbox
