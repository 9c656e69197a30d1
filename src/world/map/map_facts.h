#pragma once

#include <cstdint>
#include <string>

namespace farland {

// A map's controller was made, as its map loads: the guide window holds its hints back on the tutorial's first map
// while the character is at level 4 or below.
struct MapCreated {
  const std::string& MapName;
};

// The world scene's own map starts loading, and then stands with its zones: the loading screen, while it is there,
// holds the field's entry to the map until then (MapLoadInProgress).
struct WorldMapLoading {
  bool loading = false;
};

// The player reached a quest's trigger on the map while on that quest: the quests ask the server to complete it there,
// and then run the trigger's story sequence, if it has one (`eventIndex` 0 for none).
struct QuestTriggerReached {
  int32_t questIndex = 0;
  int32_t triggerIndex = 0;
  int32_t eventIndex = 0;
};

}  // namespace farland
