#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

class RectTransform;
class UnitTitleUI;

// Where a shown name plate would stand on the screen, in pixels from the bottom left.
struct PlateFootprint {
  Rect Plate;             // the name with what hangs under it and the marks over it, without any move
  Rect Name;              // the name with what hangs under it, the part that the balloons and numbers keep clear of
  Rect Marks;             // what stands over the name to mark its unit; empty when nothing does
  Vec2 Anchor{0};         // its unit's feet: the plate stays over them, its name's middle near them
  Rect Body;              // its unit's body: another plate moved from where it would stand keeps off it
  float BodyTop = 0;      // the top of its unit's drawn body: the plate stays above it
  bool Mine = false;      // the player's own plate: the others make way for it
  bool Selected = false;  // the plate of the unit the player has picked out: after her own, the others make way for it
  // A townsman's, such as a quest giver's or a merchant's: it stands where it would under the head-up panels, which may
  // cover part of it, and gives way only to the other names.
  bool Townsman = false;
  // Its unit's balloon shows: it rises over the names that it meets rather than they over it, so that the balloon
  // stands over it with no other name under its tail.
  bool Speaking = false;
  // Where its balloon, which found no room beside nor over it, would stand over it: the name rises with it over the
  // names above, as far as both stand clear, so that the balloon stands over its own name with its tail to it. Empty
  // where the balloon found room, or shows no more.
  Rect Balloon;
  bool operator==(const PlateFootprint&) const = default;
};

// Where a plate is to stand, from where it would.
struct PlatePlace {
  Vec2 Shift{0};
  bool Drawn = true;  // with the marks over it; the name gives way with them where they find no room
  bool operator==(const PlatePlace&) const = default;
};

// Whether two rects come closer than `gap` to each other.
bool Meets(const Rect& a, const Rect& b, float gap = 0);

// The least sideways move, between `lowest` and `highest`, that takes `at` at least `gap` clear of every rect, or
// nothing when none does.
std::optional<float> Aside(const Rect& at, std::span<const Rect> others, float gap, float lowest, float highest);

// Settles the shown plates of a frame. What it works with is kept from one frame to the next, so that once it has
// seen a crowd it allocates nothing.
class PlateLayout {
 public:
  // Where each plate is to stand, in the order given, so that none stands on its body, on another, on a text that
  // stands where it is (`standing`), under a head-up panel (but a townsman's) or over the screen's edge: the player's
  // own first, then those whose units are silent, then those whose units speak, each the one picked out first, then
  // from the lowest on the screen up, each moving aside out of the panels and rising above the standing texts and the
  // plates already placed that it would cover. A plate stays over its unit's feet; one that can stand clear no other
  // way is not drawn, unless it can where it is placed before those that took its room and they make way for it
  // instead.
  std::span<const PlatePlace> Settle(std::span<const PlateFootprint> plates, std::span<const Rect> covers,
                                     std::span<const Rect> standing, Vec2 screen, float gap);

 private:
  std::span<const PlatePlace> SettleAfresh(std::span<const PlateFootprint> plates, std::span<const Rect> covers,
                                           std::span<const Rect> standing, Vec2 screen, float gap);
  // Where fewer than all are drawn, places them again in a second order, and keeps that where it draws more.
  void PlaceAgain(std::span<const PlateFootprint> plates, std::span<const Rect> covers, std::span<const Rect> standing,
                  Vec2 screen, float gap, size_t drawn);
  // Places the plates in `_Order`, into `_Places`; how many are drawn.
  size_t PlaceInOrder(std::span<const PlateFootprint> plates, std::span<const Rect> covers,
                      std::span<const Rect> standing, Vec2 screen, float gap);
  // Then each name drawn whose balloon found no room where it stood (`Balloon`) rises with it over all the others
  // placed, as far as both must, where both find room; else it stays where it was placed.
  void Carry(std::span<const PlateFootprint> plates, std::span<const Rect> covers, std::span<const Rect> standing,
             Vec2 screen, float gap);
  // Nothing where it would have to rise more than `mostRise` over the plates placed but the player's own. Places
  // `plates[self]`, or `as` in its stead.
  std::optional<Rect> Place(size_t self, std::span<const PlateFootprint> plates, std::span<const Rect> covers,
                            Vec2 screen, float gap, float mostRise, const PlateFootprint* as = nullptr) const;
  // The name alone, where its marks stand clear with it.
  std::optional<Rect> PlaceApart(size_t self, std::span<const PlateFootprint> plates, std::span<const Rect> covers,
                                 Vec2 screen, float gap) const;
  static bool OnAnotherBody(const Rect& at, size_t self, std::span<const PlateFootprint> plates);

  std::vector<size_t> _Order;
  // A second order, with the plates that gave way first, and the places of the first.
  std::vector<size_t> _Again;
  std::vector<PlatePlace> _Given;
  std::vector<Rect> _Placed;
  PlateFootprint _Alone;  // the plate being placed, without a balloon to carry
  std::vector<PlatePlace> _Places;
  // The player's own plate once placed, and it with the panels.
  std::optional<Rect> _Mine;
  std::vector<Rect> _Avoid;
  // What was last settled: where none of it has moved, the plates stand where they stood.
  std::vector<PlateFootprint> _Plates;
  std::vector<Rect> _Covers, _Standing;
  Vec2 _Screen{0};
  float _Gap = 0;
};

// The title bars whose names or balloons are shown, settled after every late frame: the names first, then the
// balloons clear of the names, of the head-up panels and of each other.
class PlateSpacing {
 public:
  static void Track(UnitTitleUI& bar, bool shown);
  static void TrackBalloon(UnitTitleUI& bar, bool shown);
  // A text over the world that keeps its own place, such as a portal's title: the names and balloons make way for it
  // while it shows.
  static void TrackStanding(RectTransform& text, bool shown);
  // Where the names stood when they were last settled, in pixels: what a number floating up keeps clear of.
  static std::span<const Rect> DrawnPlates();
};

}  // namespace farland
