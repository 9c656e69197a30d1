#pragma once

#include <cstdint>

namespace farland {

// What the server tells of a timed dungeon's clock; the clock window hears these, and so may anything else that
// follows the dungeon's time.

// The time that is left of a stage dungeon, told on entering it and again after a pause.
struct StageDungeonTimeTold {
  int64_t RemainSec = 0;
};

// A colosseum round has begun; an index below 1 means that the next one is awaited.
struct ColosseumRoundBegun {
  int32_t Index = 0;
  int64_t RemainSec = 0;
};

}  // namespace farland
