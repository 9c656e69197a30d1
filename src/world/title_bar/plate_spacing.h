#pragma once

#include <span>
#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

class UnitTitleUI;

// Where a shown name plate would stand on the screen, in pixels from the bottom left.
struct PlateFootprint {
  Rect Plate;         // the name with what hangs under it, without any lift
  float BodyTop = 0;  // the top of its unit's drawn body: the plate stays above it
  bool Mine = false;  // the player's own plate: the others make way for it
};

// How far each plate is to rise, in the order given, so that none stands on its body or on another: the player's
// own first, then from the lowest on the screen up, each rising above those already placed that it would cover.
std::vector<float> SettlePlates(std::span<const PlateFootprint> plates, float gap);

// The title bars whose names are shown, settled after every late frame.
class PlateSpacing {
 public:
  static void Track(UnitTitleUI& bar, bool shown);
};

}  // namespace farland
