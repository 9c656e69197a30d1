#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

class RectTransform;
class UnitTitleUI;

// Where a shown name plate stands on the screen as its unit's bar puts it, in pixels from the bottom left.
struct PlateFootprint {
  Rect Name;            // the name with the bars that hang under it
  Rect Marks;           // what stands over the name to mark its unit; empty when nothing does
  float FeetX = 0;      // its unit's feet: the name stays over them
  float BodyTop = std::numeric_limits<float>::lowest();  // the top of its unit's body where it has taken a form: the name stands over it
  bool Mine = false;    // the player's own: it is the first of its column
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

// How far a name, or a balloon, moved sideways by `aside`, rises in its column: over every rect of `placed` that one
// of its `parts` would cover, but for the blank `ends` that side by side they may share. Nothing where it would have to
// rise more than `room`, up to the screen's top.
std::optional<float> RiseInColumn(std::span<const Rect> parts, float aside, std::span<const Rect> placed, float ends,
                                  float room);

// How far a rect may move sideways to stand within the screen's sides, as far as `lowest` and `highest` allow, which
// keep it over its unit.
float InFromTheSides(const Rect& at, float lowest, float highest, Vec2 screen);

// Stacks the shown plates of a frame. What it works with is kept from one frame to the next, so that once it has seen
// a crowd it allocates nothing, and a frame in which nothing has moved keeps the last frame's places.
class PlateLayout {
 public:
  // How far each plate moves from where its bar puts it, in the order given: the player's own first, then from the
  // lowest on the screen up (those at one height in the order given), each over its unit's body, in from the screen's
  // sides and risen over the standing texts (`standing`, such as a portal's title) and the plates before it that it
  // would cover.
  std::span<const Vec2> Settle(std::span<const PlateFootprint> plates, std::span<const Rect> standing, Vec2 screen);

 private:
  void Order(std::span<const PlateFootprint> plates);

  std::vector<size_t> _Order;
  std::vector<Rect> _Placed;
  std::vector<Vec2> _Moves;
  // What was last settled: where none of it has moved, the plates stand where they stood.
  std::vector<PlateFootprint> _Plates;
  std::vector<Rect> _Standing;
  Vec2 _Screen{0};
};

// The title bars whose names or balloons are shown, stacked after every late frame: the names first, then the balloons
// over them.
class PlateSpacing {
 public:
  static void Track(UnitTitleUI& bar, bool shown);
  static void TrackBalloon(UnitTitleUI& bar, bool shown);
  // A text over the world that keeps its own place, such as a portal's title: the names and balloons rise over it.
  static void TrackStanding(RectTransform& text, bool shown);
  // Where the names stood when they were last stacked, in pixels: what a number floating up keeps clear of.
  static std::span<const Rect> DrawnPlates();
};

}  // namespace farland
