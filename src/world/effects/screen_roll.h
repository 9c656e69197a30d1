#pragma once

#include "engine/scene/geometry.h"

namespace farland {

// Rolls a picture that points up the screen so that it points along a heading on the ground.
inline Quat ScreenRoll(Vec3 heading) {
  constexpr float kCameraYaw = 45;
  return FromEuler({0, 0, kCameraYaw - glm::degrees(std::atan2(heading.x, heading.z))});
}

}  // namespace farland
