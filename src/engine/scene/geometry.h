#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string_view>

namespace farland {

// The world is left-handed: x right, y up, z forward.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// Degrees about z, then x, then y. A positive x looks down, a positive y turns right.
Quat FromEuler(Vec3 degrees);
// Each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
// The upright rotation that turns +z to `forward`; none for a zero vector.
Quat LookRotation(Vec3 forward);

// Zero for a vector too short to have a direction, where glm::normalize gives NaN.
template <glm::length_t N>
glm::vec<N, float> Normalized(glm::vec<N, float> v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec<N, float>(0);
}

// Never overshoots.
Vec3 MoveTowards(Vec3 from, Vec3 to, float distance);

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Empty() const { return !(width > 0 && height > 0); }
  bool Contains(Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  bool Overlaps(const Rect& other) const { return !Intersection(other).Empty(); }
  Rect Intersection(const Rect& other) const;
  // The smallest rectangle holding both; an empty one adds nothing.
  Rect Union(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};

  Vec3 At(float distance) const { return origin + direction * distance; }
};

// Channels run from 0 to 1; drawing saturates what lies outside.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  static constexpr Color Hex(uint32_t rgb) { return Bytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }
  // "#RGB", "#RRGGBB", "#RRGGBBAA" or a plain name such as "red".
  static std::optional<Color> Parse(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

constexpr Color Mix(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace farland
