#pragma once

#include "data/tables/table_enums.h"

namespace farland {

class Unit2D;

// What a unit's title bar shows of the quests, as it shows it. The minimap and the quest helper each hear what they
// follow, in their own folders.

// The unit's mark of a quest of that type was set: the minimap marks the unit the same way.
struct UnitQuestMarked {
  const Unit2D& Unit;
  TBL::QuestType QuestType = TBL::QuestType_Main;
  bool Show = false;
  bool IsEnable = false;
  bool IsComplete = false;
};

// The mark of a main quest shows over the unit: when the quest helper's travel is bound to a quest and the unit is a
// town NPC standing near the player, the player talks to it.
struct MainQuestMarkShown {
  const Unit2D& Unit;
};

}  // namespace farland
