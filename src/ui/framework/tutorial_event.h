#pragma once

#include <cstdint>
#include <functional>

#include "data/tables/table_fwd.h"
#include "field/tutorial_event.h"
#include "foundation/offered.h"
#include "support/checked_ptr.h"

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
  BagOpen,             // the bag: its close does nothing, and it shows all its items from the top, held still
  QuickFormScroll,     // the quick forms' list
  ShopCartScroll,      // the shop's cart
  CashShopScroll,      // the cash shop's product list
};
struct TutorialHeld {
  TutorialHold hold;
  bool on = true;
};
// A close of a window that a step holds open was asked (its X, or a toggle of it); the window stays while held.
struct HeldCloseTapped {};

// What a tutorial step or a guide does on a window for the player; the window that can do it hears it, and nothing
// happens where it is absent. `index` is the skill or item that the ask names, -1 for the others.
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
  OpenBag,             // the bag opens, unless it is open
  ShowQuestTips,       // the quest talk shows its quest's tip pages
  HideQuestAdvice,     // the quest talk puts its advice and its tip pages away
  EndTalks,            // the quest talk ends every talk that it shows
  ShowMiniMap,         // the right menu shows the minimap rather than the search
  ShowQuestTracker,    // the left menu shows the quest tracker
  OpenNoticeList,      // the notice bell opens its list
  ShowCashPrice,       // the cash shop's row of that product shows its own price again
  OpenEnchantOnGear,   // the enchanting window opens on the worn gear
  OpenSkills,          // the character window opens its skills
  OpenCashShop,        // the cash shop opens
  OpenCashShopGoods,   // the cash shop opens on its goods
};
struct TutorialAsked {
  TutorialAsk ask;
  int32_t index = -1;
};

// The server has paid a content guide's items; the notice bell marks that guide's notice done.
struct ContentGuidePaid {
  uint32_t guideIndex = 0;
};

// What the quest talk offers the tutorial and the guides while it lives: the quest that it shows (or none), whether a
// talk plays, and whether its advice or its tip pages stand on the screen.
struct TalkShowing {
  std::function<Checked<const TBL::FLM_Quest::Quest>()> quest;
  std::function<bool()> talking;
  std::function<bool()> advising;
};
struct OfferedTalk : Offered<TalkShowing> {};

// Whether a scene of the story plays, as the directing offers it while it lives; a step waits for its end.
struct OfferedScenePlaying : Offered<std::function<bool()>> {};

}  // namespace farland
