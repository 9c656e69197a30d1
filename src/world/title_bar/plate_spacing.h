#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

class UnitTitleUI;

// Where a unit's plate stands on the screen as its bar puts it, in pixels from the bottom left: its parts from the
// bottom up, each empty while it does not show, which move together.
struct PlateFootprint {
  Rect Name;        // the name with the bars that hang under it
  Rect Marks;       // what stands over the name to mark its unit
  Rect Balloon;     // over them
  Rect Emotion;     // over the balloon, or over the marks while no balloon shows
  float Reach = 0;  // how far the balloon may move aside with its tail still under it, over its speaker
  Vec2 Feet{0};     // its unit's feet: the name stays over them
  float BodyTop = std::numeric_limits<float>::lowest();  // the top of its unit's body where it has taken a form: the
                                                         // name stands over it
  int32_t Id = 0;                                        // its unit's, which orders the plates whose feet stand level
  bool operator==(const PlateFootprint&) const = default;
};

// How far a plate moves from where its bar puts it, and its balloon aside from there.
struct PlateMove {
  Vec2 Plate{0};
  float Balloon = 0;
  bool operator==(const PlateMove&) const = default;
};

// Whether two rects come closer than `gap` to each other.
bool Meets(const Rect& a, const Rect& b, float gap = 0);

// The least sideways move, between `lowest` and `highest`, that takes `at` at least `gap` clear of every rect, or
// nothing when none does.
std::optional<float> Aside(const Rect& at, std::span<const Rect> others, float gap, float lowest, float highest);

// A part of a plate where it stands, of which kind: its name, its marks, its balloon or its emotion; or the plate's
// whole (kParts), followed by its `parts`.
constexpr size_t kName = 0, kMarks = 1, kBalloon = 2, kParts = 4;
struct PlacedPart {
  Rect at;
  size_t kind = kName;
  size_t parts = 0;
};

// Stacks the plates of a frame. What it works with is kept from one frame to the next, so that once it has seen a crowd
// it allocates nothing, and a frame in which nothing has moved keeps the last frame's places.
class PlateLayout {
 public:
  // How far each plate moves, in the order given. A plate starts over its unit's head, in from the screen's sides; one
  // whose unit's feet stand over the screen's top stays there. From the nearest unit's up (by its feet on the screen,
  // then by its id), each rises as far as it must to clear what it would cover of those before it. None comes down,
  // though it leaves the screen's top.
  std::span<const PlateMove> Settle(std::span<const PlateFootprint> plates, Vec2 screen);
  // Whether a name standing there would cover what it may not of the plates last settled.
  bool Covers(const Rect& name) const;
  // All that the plates last settled cover, in one rect.
  const Rect& Column();

 private:
  // Where each starts, into `_Moves` and `_Parts`, and the order in which they stack, into `_Order`.
  void Start(std::span<const PlateFootprint> plates, Vec2 screen);
  // Stacks the plates in `_Order`, each rising clear of those before it.
  void Stack();
  std::span<Rect> PartsOf(size_t plate) { return std::span(_Parts).subspan(plate * kParts, kParts); }

  std::vector<size_t> _Order;
  std::vector<Rect> _Parts;  // kParts for each plate, where they stand
  std::vector<PlacedPart> _Placed;
  std::vector<PlateMove> _Moves;
  // What was last settled: where none of it has moved, the plates stand where they stood.
  std::vector<PlateFootprint> _Plates;
  Vec2 _Screen{0};
  std::optional<Rect> _Column;  // found once a frame asks for it
};

// The title bars whose plates show, stacked after every late frame.
class PlateSpacing {
 public:
  static void Track(UnitTitleUI& bar, bool shown);
  // Where the names stood when they were last stacked, in pixels: what a number floating up keeps clear of.
  static std::span<const Rect> DrawnPlates();
};

}  // namespace farland
