#pragma once

#include <cstdint>

#include "support/enum_names.h"

namespace farland {

// The game's names for the engine's layers. Layouts give the numbers.
FARLAND_ENUM(SceneLayer, int32_t, Default = 0, UI = 5, Tile = 8, Wall = 9, Unit = 10, Camera = 11, CameraMovable = 12,
             UIEffect = 13, OverUIEffect = 14, LiveImg = 15, PlayerCollisionCheck = 20, Trigger = 23);

constexpr int LayerNumber(SceneLayer layer) { return static_cast<int>(layer); }
constexpr uint32_t LayerMask(SceneLayer layer) { return 1u << LayerNumber(layer); }

}  // namespace farland
