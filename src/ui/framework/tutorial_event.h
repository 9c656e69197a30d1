#pragma once

#include <cstdint>

#include "field/tutorial_event.h"

// The tutorial's facts: what the player did (TutorialEvent, which the field publishes too), and what a step holds
// still and asks of the windows.
namespace farland {

// What a tutorial step holds still on the windows it walks through while it points at them, and lets go again. The
// window that owns the hold hears it.
enum class TutorialHold {
  EnchantScroll,       // the enchanting window's list of pieces
  SkillWindowOpen,     // the skill window: its close does nothing
  SkillTooltips,       // the skill window's tooltips
  QuickSlotScroll,     // the quick bar's list
  QuickSlotSelect,     // choosing a quick slot
  QuickSlotDelete,     // clearing a quick slot
  ShopProductScroll,   // the shop's product list
  ItemTooltips,        // the item tooltips
  ItemLongTouch,       // a long touch on an item
  QuestTrackerButton,  // the quest tracker's buttons
};
struct TutorialHeld {
  TutorialHold hold;
  bool on = true;
};

// What a tutorial step does on a window for the player; the window that can do it hears it, and nothing happens
// where it is absent. `index` is the skill or item that the ask names, -1 for the others.
enum class TutorialAsk {
  SnapSkillsTo,        // the skill list shows that skill
  ShowAllSkillGroups,  // the skill list shows every group
  CloseQuickSlotSetting,
  CloseEvents,
  CloseBag,
  CloseSkills,
  MoveByQuestAdvice,   // the quest talk's move button
  ReceiveQuestReward,  // the quest talk takes its reward event
  UseBagItem,          // the bag's slot of that item is used
  ShowShopSales,       // the shop shows its sell tab, unless it shows it already
};
struct TutorialAsked {
  TutorialAsk ask;
  int32_t index = -1;
};

}  // namespace farland
