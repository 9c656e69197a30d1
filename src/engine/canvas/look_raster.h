#pragma once

#include <glm/vec2.hpp>

#include "engine/canvas/theme.h"
#include "engine/render/bitmap.h"

namespace farland {

// How a look is stored for one size on screen: as small as it can be, to be stretched by its middle. All in pixels.
struct LookPlan {
  LookPlan(const Look& look, Vec2 size, float scale);

  glm::ivec2 Body;  // The shape itself.
  glm::ivec2 Cap;   // The part at each end of the body that must not stretch; 0 where the body is whole.
  int Margin;       // Around the body, for the shadow.
  int Radius;
  float Density;  // Stored pixels to a screen pixel; below 1 for a large round shape.
  float Scale;    // Stored pixels to a canvas unit.
};

Bitmap RasterizeLook(const Look& look, const LookPlan& plan);

}  // namespace farland
