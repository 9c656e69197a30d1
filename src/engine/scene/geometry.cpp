/*
 * Converts between Euler angles, directions and quaternions, steps points, combines rectangles and
 * parses colors. Angles enter and leave in degrees and are radians only inside. ToEuler reads the
 * matrix elements that follow from the order of turns in FromEuler, so the two must change
 * together, and LookRotation inherits that order by calling FromEuler.
 */
#include "engine/scene/geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "support/portable_math.h"

namespace farland {

Quat FromEuler(Vec3 degrees) {
  const Vec3 angles = glm::radians(degrees);
  return glm::angleAxis(angles.y, Vec3(0, 1, 0)) * glm::angleAxis(angles.x, Vec3(1, 0, 0)) *
         glm::angleAxis(angles.z, Vec3(0, 0, 1));
}

Vec3 ToEuler(Quat rotation) {
  const glm::mat3 m = glm::mat3_cast(rotation);
  // Rounding can leave the element just outside -1 to 1, where an arcsine has no value.
  Vec3 angles(Asin(std::clamp(-m[2][1], -1.f, 1.f)), 0, 0);
  if (std::abs(m[2][1]) < 0.99999f) {
    angles.y = Atan2(m[2][0], m[2][2]);
    angles.z = Atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, yaw and roll are one turn.
    angles.y = Atan2(-m[0][2], m[0][0]);
  }
  // The added turn lifts negative angles before the wrap: -90 becomes 270, while 90 becomes 450
  // and then 90 again.
  return glm::mod(glm::degrees(angles) + 360.f, 360.f);
}

Quat LookRotation(Vec3 forward) {
  const float pitch = Atan2(-forward.y, Hypot(forward.x, forward.z));
  return FromEuler(glm::degrees(Vec3(pitch, Atan2(forward.x, forward.z), 0)));
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float distance) {
  const float gap = glm::distance(from, to);
  // The test for a zero gap matters when `distance` is negative, since the division would then be
  // by zero.
  return gap <= distance || gap == 0 ? to : from + (to - from) / gap * distance;
}

Rect Rect::Intersection(const Rect& other) const {
  const float left = std::max(x, other.x);
  const float low = std::max(y, other.y);
  return {left, low, std::max(0.f, std::min(x + width, other.x + other.width) - left),
          std::max(0.f, std::min(y + height, other.y + other.height) - low)};
}

Rect Rect::Union(const Rect& other) const {
  if (Empty()) return other;
  if (other.Empty()) return *this;
  const Vec2 low = glm::min(Min(), other.Min()), high = glm::max(Max(), other.Max());
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::optional<Color> Color::Parse(std::string_view text) {
  static constexpr std::pair<std::string_view, Color> kNamed[] = {
      {"white", kWhite},         {"black", kBlack},         {"clear", kClear},         {"red", Hex(0xFF0000)},
      {"green", Hex(0x00FF00)},  {"blue", Hex(0x0000FF)},   {"yellow", Hex(0xFFEB04)}, {"cyan", Hex(0x00FFFF)},
      {"orange", Hex(0xFF8000)}, {"purple", Hex(0xA020F0)}, {"grey", Hex(0x808080)},   {"gray", Hex(0x808080)}};
  for (const auto& [name, color] : kNamed) {
    if (name == text) return color;
  }
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  uint32_t value = 0;
  // A lone '#' passes here with nothing read, and an overflowing number may pass too; the switch
  // on the length refuses both.
  if (std::from_chars(text.data(), text.data() + text.size(), value, 16).ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  switch (text.size()) {
    // Times 17 doubles a hex digit: 8 becomes 136, which is 0x88.
    case 3: return Bytes((value >> 8) * 17, (value >> 4 & 15) * 17, (value & 15) * 17);
    case 6: return Hex(value);
    case 8: return Hex(value >> 8).WithAlpha((value & 255) / 255.f);
    default: return std::nullopt;
  }
}

}  // namespace farland
