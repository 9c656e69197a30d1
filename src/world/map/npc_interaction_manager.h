#pragma once

#include "foundation/singleton.h"

namespace farland {

class Unit2D;
class UnitTitleUI;

// Turns a tap on an NPC, or on a button of its title bar, into what that NPC offers.
class NPCInteractionManager : public SingletonClassWithoutDontDestroy<NPCInteractionManager> {
 public:
  // Acts at once, wherever the player stands. Does nothing without a title bar.
  void SetNPC(Ref<Unit2D> unit2D, Ref<UnitTitleUI> unitTitle);
};

}  // namespace farland
