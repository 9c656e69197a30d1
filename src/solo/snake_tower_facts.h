#pragma once

namespace farland::solo {

class tiny_net_processor;

// What the simulation tells of a snake tower floor; the tower's director hears these.

// A floor's dungeon has been made and initialised.
struct SnakeTowerFloorMade {
  tiny_net_processor& processor;
};

// A monster of the floor has died, after its kill was reported.
struct SnakeTowerMonsterDied {};

// The player's character has died on the floor.
struct SnakeTowerPlayerDied {};

}  // namespace farland::solo
