#pragma once

namespace farland {

// The server let the player into a stage dungeon and will move them there: the dungeon window closes, the top menu
// folds, the map forgets its monsters and the loading screen waits for the move.
struct StageDungeonJoined {};

}  // namespace farland
