#pragma once

#include <cstdint>

#include "engine/scene/geometry.h"

namespace farland::solo {

// One cell of the sector grid. A key is a value: two keys are the same cell when their cell coordinates agree.
class SectorKey {
 public:
  SectorKey(int32_t syncBoundary, int32_t boderBoundary, int32_t p, int32_t q, int32_t r);

  bool operator==(const SectorKey& other) const { return P == other.P && Q == other.Q && R == other.R; }
  // Two cells that touch, or the same cell.
  bool IsAdjacent(const SectorKey& other) const;
  // Whether an entity at `pos` may stay in this cell: the cell widened by the border on every side, so that an
  // entity on an edge does not flip between two sectors. Always true on a map of one sector.
  bool IsInSector(Vec3 pos) const;

  int32_t SyncBoundary;  // edge length of a cell; -1 for the single sector of a tower map
  int32_t BoderBoundary;
  int32_t P, Q, R;  // the cell along x, y and z
  int32_t X, Y, Z;  // its lowest corner
};

}  // namespace farland::solo
