#include "tests/ui/features/lantern/lantern.h"

#include "data/state/session_store.h"
#include "data/state/user_info.h"
#include "field/first_entry_steps.h"
#include "field/item_uses.h"
#include "field/npc_taps.h"

namespace farland::lantern {

FARLAND_SESSION_STORE(LanternStore, "UserInfo");

// Lit once the character's data is in, before the promotion looks.
FARLAND_FIRST_ENTRY_STEP(LanternLit, 125, FirstEntryWait::ThenGoOn, battle) {
  ++State().lit;
  State().litAfterTheData = UserInfo::Instance()->IsGetDataFinish;
}

FARLAND_NPC_TAP(UnitType_LanternKeeper, tap) { ++State().keeperVisits; }

// Oil is poured by hand; a quick slot's automatic use goes on as any other item's.
FARLAND_ITEM_USE(ItemType_LampOil, use) {
  if (use.isAuto) return std::nullopt;
  ++State().oil;
  return true;
}

}  // namespace farland::lantern
