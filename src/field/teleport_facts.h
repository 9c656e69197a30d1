#pragma once

#include <cstdint>
#include <optional>

#include "engine/rx/subject.h"
#include "engine/scene/engine.h"

namespace farland {

// The steps of a teleport, as the field controller and the move handlers take them. The windows that a teleport
// changes each hear those they follow, in their own folders.

// A teleport of the player begins: the map window closes. One back to town by an item (`ToTown`) also takes the
// dungeon's clock down.
struct TeleportBegun {
  bool ToTown = false;
};

// The server accepted the player's move: the search list empties, and the loading screen comes up for a move to
// another map and goes for one on this map. `LeavesMap` is empty for a teleport that the tables do not know, which
// leaves the screen as it is.
struct MoveServerAnswered {
  std::optional<bool> LeavesMap;
};

// The server put the player at a teleport's end on the map they stand in: the loading screen goes, the need-resource,
// death and yes/no windows close and the player panel shows its bottom row. The unit reappears after these.
struct TeleportedOnMap {};

// A move to another map tells how long the player has left in prison, when there is any: the PvP store keeps when it
// ends.
struct PrisonTimeTold {
  int64_t remainSec = 0;
};

// What the server tells of a move that only the loading screen answers: a move to another map of this game server,
// which the screen comes up for and brings into the world, and a refused move, after which the player is back in the
// field and the screen goes. Told each time, even when the screen already stands so, since it may have come up for
// another reason (a dungeon's entry that waits for its move).
enum class MapMove { ToMap, Refused };
inline Subject<MapMove>& MapMoveTold() {
  struct Holder {
    Subject<MapMove> told;
  };
  return EngineLocal<Holder>().told;
}

}  // namespace farland
