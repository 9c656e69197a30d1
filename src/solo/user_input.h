#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/scene/geometry.h"

namespace farland::solo {

// A move or a click that waits for the entity's next update.
class UserInput {
 public:
  // As an angle: the input names a position or an entity. As a rotation: turn nobody.
  static constexpr int32_t kNone = std::numeric_limits<int32_t>::max();

  void Init() { *this = UserInput(); }

  int32_t angle = -1;  // 0 stops, 1 to 8 is a joystick direction, -1 released.
  Vec3 targetPos{};
  int32_t targetID = 0;  // 0 or less for a move to a position.
  bool isValid = false;
  bool isForceMove = false;
  int32_t Rot = kNone;
  std::function<void()> Arrived;
};

}  // namespace farland::solo
