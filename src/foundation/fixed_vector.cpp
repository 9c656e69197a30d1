/*
 * Computes distances, blends and angles by turning the operands into floats and cutting the result
 * back to thousandths. Normalized differs: it stays with the FixedFloat operators, step by step.
 * The point conversions at the end move between fractional and whole coordinates.
 */
#include "foundation/fixed_vector.h"

#include "foundation/game_math.h"

namespace farland {
namespace {

float SquaredSpan(const FixedVector3& a, const FixedVector3& b) {
  const Vec3 d = a.ToVector3() - b.ToVector3();
  return d.y * d.y + d.x * d.x + d.z * d.z;
}

}  // namespace

std::string FixedVector3::ToString() const {
  return "(" + x.ToString() + ", " + y.ToString() + ", " + z.ToString() + ")";
}

FixedFloat FixedVector3::Distance(const FixedVector3& kLValue, const FixedVector3& kRValue) {
  return std::sqrt(SquaredSpan(kLValue, kRValue));
}

FixedFloat FixedVector3::SqrDistance(const FixedVector3& kLValue, const FixedVector3& kRValue) {
  return SquaredSpan(kLValue, kRValue);
}

FixedVector3 FixedVector3::Normalized(const FixedVector3& kValue) {
  const FixedVector3 squares = kValue * kValue;
  // A zero vector has a zero root, and FixedFloat division by zero gives zero, so the result is
  // the zero vector and not NaN.
  return kValue / (squares.x + squares.y + squares.z).Sqrt();
}

FixedVector3 FixedVector3::Lerp(const FixedVector3& kFrom, const FixedVector3& fTo, FixedFloat t) {
  const Vec3 from = kFrom.ToVector3();
  return from + (fTo.ToVector3() - from) * std::clamp(t.ToFloat(), 0.f, 1.f);
}

FixedFloat FixedVector3::Angle(const FixedVector3& kFrom, const FixedVector3& kTo) {
  return Math::Angle(kFrom.ToVector3(), kTo.ToVector3());
}

FPoint FPoint::FromPoint(const Point& p) { return {p.X, p.Y}; }

Point FPoint::ToPoint(FPoint f) { return {f.X.ToInt(), f.Y.ToInt()}; }

}  // namespace farland
