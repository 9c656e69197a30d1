#pragma once

#include "data/state/session_store.h"
#include "data/tables/table_enums.h"
#include "engine/scene/engine.h"

namespace farland {

namespace TBL {
// Kinds that the sample game's tables do not have, so that the lantern changes nothing that the other tests see.
inline constexpr UnitType UnitType_LanternKeeper{900};
inline constexpr ItemType ItemType_LampOil{900};
}  // namespace TBL

// A feature that exists only in the tests: it registers a first-entry step, an NPC kind, an item use and a session
// store from its own folder, and neither the field nor the app names it.
namespace lantern {

struct Lantern {
  int lit = 0;                   // First entries that reached its step.
  bool litAfterTheData = false;  // The character's data was complete when it was last lit.
  int keeperVisits = 0;          // Taps on a lantern keeper.
  int oil = 0;                   // Lamp oil poured in by hand.
};

inline Lantern& State() { return EngineLocal<Lantern>(); }

// A character's lantern: another character's comes unlit.
class LanternStore : public SessionSingleton<LanternStore> {
 public:
  void Init() override { State().lit = 0; }
};

}  // namespace lantern
}  // namespace farland
