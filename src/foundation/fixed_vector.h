/*
 * Provides a three-part vector of FixedFloat and two point types of FInt. Floats enter a vector
 * through the Vec3 constructor and leave through ToVector3; sums and comparisons in between work
 * on the raw integers and stay exact. The vector operators come down to Add, Sub and the
 * FixedFloat operators, so a change there reaches them too. FPoint does the arithmetic on points,
 * and Point is built from whole numbers.
 */
#pragma once

#include <string>

#include "engine/scene/geometry.h"
#include "foundation/fint.h"
#include "foundation/fixed_float.h"

namespace farland {

// A Vec3 converts implicitly, each component cut to thousandths. Products and quotients go component by component.
struct FixedVector3 {
  FixedFloat x, y, z;

  FixedVector3() = default;
  FixedVector3(FixedFloat x, FixedFloat y, FixedFloat z) : x(x), y(y), z(z) {}
  // Each component goes through FixedFloat's float constructor: 1.2345 is stored as 1234
  // thousandths, -1.2345 as -1234.
  FixedVector3(const Vec3& v) : x(v.x), y(v.y), z(v.z) {}

  static FixedVector3 Create(const Vec3& v) { return v; }
  static FixedVector3 Zero() { return {}; }
  static FixedVector3 One() { return {1, 1, 1}; }
  static FixedVector3 Forward() { return {0, 0, 1}; }
  static FixedVector3 Up() { return {0, 1, 0}; }
  static FixedVector3 Right() { return {1, 0, 0}; }

  // From 16384 up, neighbouring floats lie about 0.002 apart, so a component can lose its last
  // thousandth here.
  Vec3 ToVector3() const { return {x.ToFloat(), y.ToFloat(), z.ToFloat()}; }
  std::string ToString() const;
  FixedVector3 Add(const FixedVector3& k) const { return {x + k.x, y + k.y, z + k.z}; }
  FixedVector3 Sub(const FixedVector3& k) const { return {x - k.x, y - k.y, z - k.z}; }
  bool IsZero() const { return *this == Zero(); }

  static FixedFloat Distance(const FixedVector3& kLValue, const FixedVector3& kRValue);
  static FixedFloat SqrDistance(const FixedVector3& kLValue, const FixedVector3& kRValue);
  static FixedVector3 Normalized(const FixedVector3& kValue);
  // `t` is clamped to 0..1.
  static FixedVector3 Lerp(const FixedVector3& kFrom, const FixedVector3& fTo, FixedFloat t);
  // Unsigned, in degrees.
  static FixedFloat Angle(const FixedVector3& kFrom, const FixedVector3& kTo);

  friend FixedVector3 operator+(const FixedVector3& a, const FixedVector3& b) { return a.Add(b); }
  friend FixedVector3 operator-(const FixedVector3& a, const FixedVector3& b) { return a.Sub(b); }
  friend FixedVector3 operator*(const FixedVector3& a, const FixedVector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  friend FixedVector3 operator/(const FixedVector3& a, const FixedVector3& b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
  }
  friend FixedVector3 operator*(const FixedVector3& a, FixedFloat k) { return a * FixedVector3(k, k, k); }
  // A zero `k` gives the zero vector, because each component's quotient is then zero.
  friend FixedVector3 operator/(const FixedVector3& a, FixedFloat k) { return a / FixedVector3(k, k, k); }
  friend bool operator==(const FixedVector3&, const FixedVector3&) = default;
};

struct Point;

struct FPoint {
  FInt X, Y;

  static FPoint Create(FInt X, FInt Y) { return {X, Y}; }
  static FPoint FromPoint(const Point& p);
  // Drops the fractions, toward negative infinity.
  static Point ToPoint(FPoint f);
  static FPoint VectorAdd(FPoint F1, FPoint F2) { return {F1.X + F2.X, F1.Y + F2.Y}; }
  static FPoint VectorSubtract(FPoint F1, FPoint F2) { return {F1.X - F2.X, F1.Y - F2.Y}; }
  static FPoint VectorDivide(FPoint F1, int Divisor) { return {F1.X / Divisor, F1.Y / Divisor}; }
};

// A whole-numbered point in fixed-point coordinates.
struct Point {
  FInt X, Y;

  Point(int x, int y) : X(x), Y(y) {}
};

}  // namespace farland

template <>
struct std::hash<farland::FixedVector3> {
  size_t operator()(const farland::FixedVector3& v) const {
    const std::hash<farland::FixedFloat> component;
    // Exclusive-or ignores order, so (1, 2, 3) and (3, 2, 1) share a hash. That only costs a
    // collision, as operator== still tells them apart.
    return component(v.x) ^ component(v.y) ^ component(v.z);
  }
};
