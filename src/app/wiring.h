#pragma once

namespace farland {

// Gives the engine what it needs of the game: the texts of the layouts' keys. Call it once for each engine.
void ConnectEngineToGame();

}  // namespace farland
