/*
 * Supplies value types for points, sizes and rectangles, with aliases for float and int32_t, plus
 * a Manhattan distance and a hash that lets points be keys of unordered containers. A rectangle
 * stores just its top-left corner and its size; the other edges, corners and the centre are
 * computed from these on each call, so they cannot go stale. The containment and overlap tests are
 * built on those edges.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/scene/geometry.h"
#include "support/numeric.h"
#include "support/text_format.h"

// Flat shapes in screen convention: y grows downward, and a rectangle's edges belong to it.
namespace farland {

template <class T>
struct PointOf {
  T X{}, Y{};

  // The sum is formed in T before magnitude converts it to float. For PointI it must therefore fit
  // in int32_t: (3, 4) gives 25, but (32768, 32768) would need 2147483648, one more than fits.
  T sqrMagnitude() const { return X * X + Y * Y; }
  float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
  Vec2 ToVector2() const { return Vec2(X, Y); }
  std::string ToString() const { return FormatText("({0}, {1})", X, Y); }

  PointOf operator+(PointOf other) const { return {X + other.X, Y + other.Y}; }
  PointOf operator-(PointOf other) const { return {X - other.X, Y - other.Y}; }
  bool operator==(const PointOf&) const = default;
};

template <class T>
struct SizeOf {
  T Width{}, Height{};

  // A negative side does not make it empty.
  bool IsEmpty() const { return Width == 0 || Height == 0; }
  bool operator==(const SizeOf&) const = default;
};

// Sides are not normalized: a negative Width puts Right() left of Left(), and Contains then finds
// no point inside.
template <class T>
struct RectangleOf {
  PointOf<T> Location;
  SizeOf<T> Size;

  T X() const { return Location.X; }
  T Y() const { return Location.Y; }
  T Width() const { return Size.Width; }
  T Height() const { return Size.Height; }
  T Left() const { return X(); }
  T Top() const { return Y(); }
  T Right() const { return X() + Width(); }
  T Bottom() const { return Y() + Height(); }
  PointOf<T> LeftTop() const { return Location; }
  PointOf<T> RightTop() const { return {Right(), Top()}; }
  PointOf<T> LeftBottom() const { return {Left(), Bottom()}; }
  PointOf<T> RightBottom() const { return {Right(), Bottom()}; }
  // With integers the half is truncated: X 0 and Width 5 give 2.
  PointOf<T> Center() const { return {X() + Width() / 2, Y() + Height() / 2}; }
  bool IsEmpty() const { return Size.IsEmpty(); }

  bool Contains(PointOf<T> point) const {
    return Left() <= point.X && point.X <= Right() && Top() <= point.Y && point.Y <= Bottom();
  }
  bool Contains(const RectangleOf& rect) const {
    return rect.Left() >= Left() && rect.Right() <= Right() && rect.Top() >= Top() && rect.Bottom() <= Bottom();
  }
  // Whether a corner of `rect` lies inside. One that encloses or crosses this rectangle has none there.
  bool IntersectsWith(const RectangleOf& rect) const {
    // For example, with this one spanning x 4 to 6, y 0 to 10 and `rect` spanning x 0 to 10, y 4
    // to 6, the result is false though they cross; IntersectsWith2 gives true.
    return Contains(rect.LeftTop()) || Contains(rect.RightTop()) || Contains(rect.LeftBottom()) ||
           Contains(rect.RightBottom());
  }
  // Whether the two overlap or touch.
  bool IntersectsWith2(const RectangleOf& rect) const {
    // Two rectangles are apart only when one begins past the other's end on some axis. The
    // comparisons are strict, so spans 0 to 10 and 10 to 20 still meet.
    return !(rect.Left() > Right() || rect.Right() < Left() || rect.Top() > Bottom() || rect.Bottom() < Top());
  }
  // Grows to the bounding box of both.
  void Merge(const RectangleOf& rect) {
    const PointOf<T> corner{std::min(Left(), rect.Left()), std::min(Top(), rect.Top())};
    // Size has to be set before Location, because Right() and Bottom() still read the old corner.
    // Merging X -5, Width 3 into X 0, Width 10 gives 10 - (-5) = 15; with Location moved first it
    // would give 10. An empty rectangle is not skipped, so merging into a default one pulls in the
    // origin.
    Size = {std::max(Right(), rect.Right()) - corner.X, std::max(Bottom(), rect.Bottom()) - corner.Y};
    Location = corner;
  }
  bool operator==(const RectangleOf&) const = default;
};

using PointF = PointOf<float>;
using PointI = PointOf<int32_t>;
using SizeF = SizeOf<float>;
using SizeI = SizeOf<int32_t>;
using RectangleF = RectangleOf<float>;
using RectangleI = RectangleOf<int32_t>;

namespace Math {

template <class T>
float ManhattanDistance(PointOf<T> point1, PointOf<T> point2) {
  const auto magnitude = [](T value) { return value < 0 ? -value : value; };
  return static_cast<float>(magnitude(point1.X - point2.X) + magnitude(point1.Y - point2.Y));
}

}  // namespace Math
}  // namespace farland

template <class T>
struct std::hash<farland::PointOf<T>> {
  // Equal points get equal hashes, but not the reverse: (2, 5) and (5, 2) both give 7, and
  // operator== has to tell them apart.
  size_t operator()(farland::PointOf<T> point) const {
    return farland::TruncateToInt<int32_t, double>(point.X) ^ farland::TruncateToInt<int32_t, double>(point.Y);
  }
};
