/*
 * Turns a ground direction into a heading, a heading into one of eight facings, and a facing into
 * a screen vector.
 */
#include "world/units/facing.h"

#include <algorithm>
#include <cmath>

#include "support/numeric.h"
#include "support/portable_math.h"

namespace farland {

float Clamp0360(float degrees) {
  // Gives [0, 360): 370 becomes -350, then 10; 360 becomes 0.
  const float turned = degrees - std::ceil(degrees / 360) * 360;
  return turned < 0 ? turned + 360 : turned;
}

float HeadingOf(Vec3 direction) { return Clamp0360(glm::degrees(Atan2(direction.x, direction.z))); }

Direction MakeDirection(float heading) {
  // UpLeft spans north: 10 gives -1, 350 gives 7.
  const int sector = CeilToInt((Clamp0360(heading) - 67.5f) / 45);
  return sector < 0 || sector > 7 ? Direction::UpLeft : static_cast<Direction>(sector);
}

Vec2 FacingVector(Direction facing) {
  static constexpr Vec2 kVectors[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  return kVectors[std::clamp(static_cast<int>(facing), 0, 7)];
}

}  // namespace farland
