#pragma once

#include "engine/scene/component.h"

namespace farland {

// Fact: the character comes into the world, before its bag is filled; the bag and the equipment panel join the item
// touches.
struct CharacterArriving {};

// Fact: the character's buffs and skill cooldowns are back; the quick slots come back from its record.
struct CharacterArrived {};

// Brings the character into the world when the scene starts, after the character model: the bag and the equipment
// panel join the item store, the bag is filled, the selected character is taken, and then its buffs, its skill
// cooldowns and its quick slots come back. The bag fills before the character is taken, and the cooldowns before the
// quick slots that show them.
class CharacterArrival : public Component {
 private:
  void OnStart() override;
};

}  // namespace farland
