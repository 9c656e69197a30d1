#pragma once

namespace farland {

// Gives the engine what it needs of the game: the texts of the layouts' keys. Call it once for each engine.
void ConnectEngineToGame();

// Makes the managers that outlive every scene: the connections, the stores, the global popup and the loading screen.
void MakePersistentManagers();

// Does both, and loads the first scene.
void StartGame();

}  // namespace farland
