#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/geometry.h"

namespace farland {

// What becomes of the player's own unit that the windows showing the player follow, and what the player does to the
// other units, each heard in its own folder.

// The own unit chose the look of its form (a change of poly, or its first look): the character window shows that
// look's portrait, or the class's own for a look that has none.
struct OwnLookChosen {
  std::string PortraitKey;
};

// The own unit was put at once where the server has it (a warp, a teleport's end): the open map window centres on it,
// and the quest talk looks for the NPC that the quest on its way leads to.
struct OwnUnitWarped {
  Vec3 Position;
};

// Another player hurt the own unit: the PvP alert sounds, and the power-saving screen, while it shows, shakes its PvP
// warning.
struct OwnUnitHurtByPlayer {};

// A unit on the field shows new health or mana; the party list follows a member's unit.
struct PartyUnitHpMp {
  int32_t EntityId;
  int32_t Hp, MaxHp, Mp, MaxMp;
};

class Unit2D;

// The player chose a unit, by a tap or through an NPC's touch: a town NPC, dead or alive, or another unit alive. The
// quest talk looks for the unit's quests.
struct UnitClicked {
  Unit2D& Unit;
};

}  // namespace farland
