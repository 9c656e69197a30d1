#pragma once

#include "engine/scene/geometry.h"
#include "rules/entity_enums.h"

// A heading is in degrees about the vertical axis: 0 along +z, 90 along +x. The camera shows 45 as up.
namespace farland {

float Clamp0360(float degrees);
float HeadingOf(Vec3 direction);
// Each facing takes 45 degrees, with the upper bound: Up is (22.5, 67.5].
Direction MakeDirection(float heading);
// The facing on the screen, as an animator takes it: each part is -1, 0 or 1, y up.
Vec2 FacingVector(Direction facing);

// The order in which sprite sheets list their facings.
FARLAND_ENUM(AniDirection, int32_t, DOWN, DOWN_LEFT, LEFT, UP_LEFT, UP, DOWN_RIGHT, RIGHT, UP_RIGHT, Max);

namespace UnitExtentionMethod {

using enum AniDirection;

constexpr bool IsMoveLeft(AniDirection dir) { return dir == LEFT || dir == DOWN_LEFT || dir == UP_LEFT; }
constexpr bool IsMoveRight(AniDirection dir) { return dir == RIGHT || dir == DOWN_RIGHT || dir == UP_RIGHT; }
constexpr bool IsMoveUp(AniDirection dir) { return dir == UP || dir == UP_LEFT || dir == UP_RIGHT; }
constexpr bool IsMoveDown(AniDirection dir) { return dir == DOWN || dir == DOWN_LEFT || dir == DOWN_RIGHT; }
constexpr bool IsDiagonal(AniDirection dir) {
  return (IsMoveLeft(dir) || IsMoveRight(dir)) && (IsMoveUp(dir) || IsMoveDown(dir));
}

}  // namespace UnitExtentionMethod
}  // namespace farland
