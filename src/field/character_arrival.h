#pragma once

#include "engine/scene/component.h"

namespace farland {

// Brings the character into the world when the scene starts, after the character model: the bag and the equipment
// panel join the item store, the bag is filled, the selected character is taken, and then its buffs, its skill
// cooldowns and its quick slots come back. The bag fills before the character is taken, and the cooldowns before the
// quick slots that show them.
class CharacterArrival : public Component {
 private:
  void OnStart() override;
};

}  // namespace farland
