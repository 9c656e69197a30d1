#pragma once

#include <concepts>
#include <cstdint>
#include <span>

#include "engine/scene/geometry.h"

// Angles are degrees.
namespace farland {
namespace Math {

// From 0 to 180; 0 when either vector has no length.
float Angle(Vec3 from, Vec3 to);
// 1 when `targetDir` lies to the right of `fwd`, -1 to the left, else 0.
int AngleDir(Vec3 fwd, Vec3 targetDir, Vec3 up);
// The turn to the right from `fwd` to `targetDir`, in [0, 360).
float ContAngle(Vec3 fwd, Vec3 targetDir);
// `sightRange` is the whole width of the cone.
bool InSight(Vec3 pos, Vec3 dir, Vec3 targetPos, float sightRange);
// Strictly nearer than `distance`.
inline bool InDistance(Vec3 pos, Vec3 targetPos, float distance) { return glm::length(pos - targetPos) < distance; }

// A uniform Catmull-Rom spline through all the points. Throws std::out_of_range unless `t` is within 0..1.
Vec3 Interpolate(float t, std::span<const Vec3> pts);
float XZSqrMagnitude(Vec3 a, Vec3 b);
// The sum of the segments' squared lengths on the ground: good for comparing, not a length.
float ArrayDistance(std::span<const Vec3> pts);
inline float ListDistance(std::span<const Vec3> pts) { return ArrayDistance(pts); }
// From +x toward +z. The result lies on the ground.
Vec3 Rotate(Vec3 dirVec, float fAngle);

bool Approximately(float a, float b);
bool VectorApproximately(Vec3 a, Vec3 b);
// Unlike std::clamp it accepts min > max: `min` is tested first.
constexpr int64_t Clamp(int64_t value, int64_t min, int64_t max) {
  return value <= min ? min : value < max ? value : max;
}
constexpr float Max(float a, float b, float c) {
  const float larger = a > b ? a : b;
  return larger > c ? larger : c;
}

}  // namespace Math

namespace Utility {

using Math::AngleDir;
using Math::ContAngle;

// The turn about z from straight up to `to - from`, in [0, 360).
float AngleTo(Vec3 from, Vec3 to);
// Whether every component truncates to 0.
bool VectorIsZeroInt(Vec3 kVec);
// `endValue` is the change from `startValue`, not the value at the end.
float EaseOutCubic(float currentTime, float startValue, float endValue, float totalTime);

// Newton's steps from 1.
template <std::floating_point T>
constexpr T NewtonSqrt(T input, int iteratorCount) {
  T root = 1;
  for (int i = 0; i < iteratorCount; ++i) root = (root + input / root) * T(0.5);
  return root;
}
constexpr double SimpleSqrt(double input, int iteratorCount) { return NewtonSqrt(input, iteratorCount); }
constexpr float SimpleSqrtFloat(float input, int iteratorCount) { return NewtonSqrt(input, iteratorCount); }

}  // namespace Utility
}  // namespace farland
