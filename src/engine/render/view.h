#pragma once

#include "engine/scene/geometry.h"

namespace farland {

// How the world maps onto a part of the screen at one moment.
struct View {
  Vec3 position{0};
  Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  Rect area;
  Vec2 center{0};
  // Pixels to a world unit; in perspective, at a depth of one.
  float zoom = 1;
  bool perspective = false;

  float Depth(Vec3 point) const { return glm::dot(point - position, forward); }
  float PixelsPerUnit(float depth) const { return perspective ? zoom / std::max(depth, 0.01f) : zoom; }

  Vec2 Project(Vec3 point) const {
    const Vec3 offset = point - position;
    const float scale = perspective ? PixelsPerUnit(glm::dot(offset, forward)) : zoom;
    return {center.x + glm::dot(offset, right) * scale, center.y + glm::dot(offset, up) * scale};
  }

  Vec3 Unproject(Vec2 pixel, float depth) const {
    const Vec2 offset = (pixel - center) / PixelsPerUnit(depth);
    return position + right * offset.x + up * offset.y + forward * depth;
  }

  Ray RayThrough(Vec2 pixel) const {
    if (!perspective) return {Unproject(pixel, 0), forward};
    return {position, glm::normalize(Unproject(pixel, 1) - position)};
  }

  // Whether any of a sphere can be seen.
  bool Sees(Vec3 point, float radius) const {
    const float depth = Depth(point);
    if (perspective && depth <= 0) return false;
    const Vec2 pixel = Project(point);
    const float reach = radius * PixelsPerUnit(depth);
    return pixel.x + reach >= area.x && pixel.x - reach <= area.x + area.width && pixel.y + reach >= area.y &&
           pixel.y - reach <= area.y + area.height;
  }
};

}  // namespace farland
