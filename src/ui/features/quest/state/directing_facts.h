#pragma once

namespace farland {

// A quest's directing moves the player by a teleport: the loading screen comes up before the move is asked.
struct DirectedTeleportAsked {};

}  // namespace farland
