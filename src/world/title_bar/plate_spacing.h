#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

class UnitTitleUI;

// Where a shown name plate stands on the screen as its unit's bar puts it, in pixels from the bottom left.
struct PlateFootprint {
  Rect Name;        // the name with the bars that hang under it
  Rect Marks;       // what stands over the name to mark its unit; empty when nothing does
  float FeetX = 0;  // its unit's feet: the name stays over them
  float BodyTop = std::numeric_limits<float>::lowest();  // the top of its unit's body where it has taken a form: the
                                                         // name stands over it
  bool Player = false;  // a player's: balloons keep clear of it however short of room they are
  bool operator==(const PlateFootprint&) const = default;
};

// Where a shown balloon stands over its speaker's name as the name stands, in pixels from the bottom left.
struct BalloonFootprint {
  Rect At;
  float Reach = 0;    // how far it may move aside with its tail still under it, over its speaker
  bool Said = false;  // a line said in chat, not a townsman's idle one
};

// Whether two rects come closer than `gap` to each other.
bool Meets(const Rect& a, const Rect& b, float gap = 0);

// The least sideways move, between `lowest` and `highest`, that takes `at` at least `gap` clear of every rect, or
// nothing when none does.
std::optional<float> Aside(const Rect& at, std::span<const Rect> others, float gap, float lowest, float highest);

// Stacks the shown plates of a frame. What it works with is kept from one frame to the next, so that once it has seen
// a crowd it allocates nothing, and a frame in which nothing has moved keeps the last frame's places.
class PlateLayout {
 public:
  // How far each plate moves from where its bar puts it, in the order given: each starts over its unit's body, in from
  // the screen's sides and under its top; then, from the lowest on the screen up (those at one height in the order
  // given), each rises over the plates before it that it would cover.
  std::span<const Vec2> Settle(std::span<const PlateFootprint> plates, Vec2 screen);
  // For each plate last settled, its column, as the plate that stands for it.
  std::span<const size_t> Columns() const { return _Columns; }
  // For each plate last settled, the top of its column: of the names and marks stacked with it.
  std::span<const float> ColumnTops() const { return _Tops; }

 private:
  // Where each starts, into `_Moves`, and the order in which they stack, into `_Order`.
  void Start(std::span<const PlateFootprint> plates, Vec2 screen);

  size_t ColumnOf(size_t plate);

  std::vector<size_t> _Order;
  std::vector<Rect> _Placed;
  std::vector<size_t> _Owners;   // the plate of each rect placed
  std::vector<size_t> _Columns;  // a plate stacked with another of its column, or itself
  std::vector<float> _Tops;
  std::vector<Vec2> _Moves;
  // What was last settled: where none of it has moved, the plates stand where they stood.
  std::vector<PlateFootprint> _Plates;
  Vec2 _Screen{0};
};

// The title bars whose names or balloons are shown, stacked after every late frame: the names first, then the balloons
// over them.
class PlateSpacing {
 public:
  static void Track(UnitTitleUI& bar, bool shown);
  static void TrackBalloon(UnitTitleUI& bar, bool shown);
  // Where the names stood when they were last stacked, in pixels: what a number floating up keeps clear of.
  static std::span<const Rect> DrawnPlates();
};

}  // namespace farland
