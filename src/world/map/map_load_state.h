#pragma once

#include "engine/scene/engine.h"

namespace farland {

// True from the start of a map's load until its graph, triggers and zones stand. The loading screen sets it as it
// loads and turns its tips by it; the field waits for it to end before it asks to enter the map.
inline bool& MapLoadInProgress() {
  struct Holder {
    bool inProgress = false;
  };
  return EngineLocal<Holder>().inProgress;
}

}  // namespace farland
