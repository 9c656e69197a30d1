/*
 * Answers questions of angle, sight, distance and easing for Vec3 values, without keeping any
 * state. Angle gives an unsigned angle and AngleDir the side; ContAngle joins them into a
 * full-circle turn, and InSight compares two such turns.
 */
#include "foundation/game_math.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "support/portable_math.h"

namespace farland {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr Vec3 kUp(0, 1, 0);
constexpr Vec3 kForward(0, 0, 1);

}  // namespace

float Math::Angle(Vec3 from, Vec3 to) {
  const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (lengths < 1e-15f) return 0;
  return Acos(std::clamp(glm::dot(from, to) / lengths, -1.f, 1.f)) * kDegreesPerRadian;
}

int Math::AngleDir(Vec3 fwd, Vec3 targetDir, Vec3 up) {
  const float side = glm::dot(glm::cross(fwd, targetDir), up);
  return (side > 0) - (side < 0);
}

float Math::ContAngle(Vec3 fwd, Vec3 targetDir) {
  const float angle = Angle(fwd, targetDir);
  if (AngleDir(fwd, targetDir, kUp) != -1) return angle;
  // Left turns count the long way round: 90 to the left is 270. For a tiny one the subtraction can
  // round up to 360, so the next line brings it back beside 0.
  const float around = 360 - angle;
  return around > 359.9999f ? around - 360 : around;
}

bool Math::InSight(Vec3 pos, Vec3 dir, Vec3 targetPos, float sightRange) {
  const float apart = std::abs(ContAngle(kForward, dir) - ContAngle(kForward, Normalized(targetPos - pos)));
  // Turns of 350 and 10 differ by 340 but lie 20 apart, which a `sightRange` of 60 takes in, as 20
  // < 30.
  return std::min(apart, 360 - apart) < sightRange * 0.5f;
}

Vec3 Math::Interpolate(float t, std::span<const Vec3> pts) {
  if (pts.empty() || !(t >= 0 && t <= 1)) throw std::out_of_range("no such point on the spline");
  const int last = static_cast<int>(pts.size()) - 1;
  const float along = static_cast<float>(last) * t;
  const int i = static_cast<int>(along);
  // The ends have no outer neighbours, so the end point stands in for them; this also keeps t = 1,
  // where `i` equals `last`, inside the span.
  const auto point = [&](int index) { return pts[std::clamp(index, 0, last)]; };
  const Vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
  const float u = along - static_cast<float>(i);
  return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * (u * u) +
                 (3.f * p1 - p0 - 3.f * p2 + p3) * (u * u * u));
}

float Math::XZSqrMagnitude(Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  return d.z * d.z + d.x * d.x;
}

float Math::ArrayDistance(std::span<const Vec3> pts) {
  float sum = 0;
  for (size_t i = 1; i < pts.size(); ++i) sum += XZSqrMagnitude(pts[i - 1], pts[i]);
  return sum;
}

Vec3 Math::Rotate(Vec3 dirVec, float fAngle) {
  const float radians = fAngle * std::numbers::pi_v<float> / 180;
  const float s = std::sin(radians), c = std::cos(radians);
  return {c * dirVec.x - s * dirVec.z, 0, c * dirVec.z + s * dirVec.x};
}

bool Math::Approximately(float a, float b) {
  // The tolerance grows with the values: at 1000 it is 0.001. The small floor lets 0 equal 0,
  // since the comparison is strict.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::min());
}

bool Math::VectorApproximately(Vec3 a, Vec3 b) {
  return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.z, b.z);
}

float Utility::AngleTo(Vec3 from, Vec3 to) {
  const Vec3 d = to - from;
  const float angle = d.z == 0 ? Atan2(-d.x, d.y) * kDegreesPerRadian : ToEuler(Quat(kUp, Normalized(d))).z;
  return std::fmod(angle + 360, 360.f);
}

bool Utility::VectorIsZeroInt(Vec3 kVec) { return glm::all(glm::lessThan(glm::abs(kVec), Vec3(1))); }

float Utility::EaseOutCubic(float currentTime, float startValue, float endValue, float totalTime) {
  // `t` runs from -1 to 0: halfway it is -0.5, and 1 - 0.125 = 0.875 of the change is done.
  const float t = currentTime / totalTime - 1;
  return startValue + endValue * (t * t * t + 1);
}

}  // namespace farland
