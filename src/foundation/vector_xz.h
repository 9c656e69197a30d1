#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/geometry.h"
#include "support/numeric.h"

namespace farland {

// A position on the ground as field messages carry it: x in the low half of 32 bits and z in the high half, each in
// signed hundredths of a cell. Packing truncates toward zero, and wraps beyond -327.68 to 327.67. The server computes
// in float, and so must we: in double, 10.07 would pack to 1006.
class VectorXZ {
 public:
  explicit VectorXZ(Vec3 val) : value(ToInt(val)) {}
  explicit VectorXZ(int32_t val) : value(val) {}

  static constexpr int32_t ToInt(float x, float z) {
    return TruncateToInt(z * 100.f) << 16 | (TruncateToInt(x * 100.f) & 0xFFFF);
  }
  static int32_t ToInt(Vec3 val) { return ToInt(val.x, val.z); }
  static Vec3 ToVector3(int32_t val) { return {static_cast<int16_t>(val) * 0.01f, 0, (val >> 16) * 0.01f}; }

  int32_t ToInt() const { return value; }
  Vec3 ToVector3() const { return ToVector3(value); }

 private:
  int32_t value;
};

// A packed position that gives up the high byte of z for a rotation code.
struct VectorXZRotation {
  int32_t value = 0;

  int32_t ToInt() const { return value; }
  int ToRotation() const { return value >> 24 & 0xFF; }
  // What is left of z reads as a signed byte.
  Vec3 ToVector3() const { return {static_cast<int16_t>(value) * 0.01f, 0, static_cast<int8_t>(value >> 16) * 0.01f}; }
};

namespace Vector3XZExtention {

inline VectorXZRotation ToVector3Rotation(Vec3 vec, int rotation) {
  return {(VectorXZ::ToInt(vec) & 0xFFFFFF) | rotation << 24};
}
inline VectorXZRotation ToVector3Rotation(int32_t value) { return {value}; }
inline int32_t ToInt(VectorXZRotation val) { return val.value; }

}  // namespace Vector3XZExtention

namespace FLM_NetworlUtilHelper {

inline int32_t ToPosInt(Vec3 vec) { return VectorXZ::ToInt(vec); }
inline int32_t ToPosInt(float posX, float posZ) { return VectorXZ::ToInt(posX, posZ); }
inline Vec3 ToVector3(int32_t netPosValue) { return VectorXZ::ToVector3(netPosValue); }

// The server's step codes, which are neither a unit's facing nor its number: 0 is toward -z, 2 toward +x, 4 toward +z
// and 6 toward -x, with the diagonals between them; 8 is no step.
uint8_t GetDirection(Vec3 originPos, Vec3 destPos);
Vec3 MoveToDirection(Vec3 originPos, uint8_t dir);

}  // namespace FLM_NetworlUtilHelper

namespace VectorExtend {

inline Vec2 Vector3ToXZ(Vec3 p) { return {p.x, p.z}; }
inline Vec2 Vector3ToYZ(Vec3 p) { return {p.y, p.z}; }
inline Vec2 Vector3ToZY(Vec3 p) { return {p.z, p.y}; }
inline Vec2 Vector3ToXY(Vec3 p) { return {p.x, p.y}; }
inline Vec2 Vector3ToYX(Vec3 p) { return {p.y, p.x}; }
// `p` at the height `y`.
inline Vec3 Vector2ToXYZ(Vec3 p, float y) { return {p.x, y, p.z}; }
inline std::vector<float> ToFloat3Array(Vec3 p) { return {p.x, p.y, p.z}; }
// Zero unless there are exactly three numbers.
inline Vec3 ToVector3(std::span<const float> p) { return p.size() == 3 ? Vec3(p[0], p[1], p[2]) : Vec3(0); }

}  // namespace VectorExtend
}  // namespace farland
