/*
 * Places a cell in the world and answers whether cells touch or a position may stay inside one.
 */
#include "solo/sector_key.h"

#include <cstdlib>

namespace farland::solo {

SectorKey::SectorKey(int32_t syncBoundary, int32_t boderBoundary, int32_t p, int32_t q, int32_t r)
    : SyncBoundary(syncBoundary),
      BoderBoundary(boderBoundary),
      P(p),
      Q(q),
      R(r),
      X(syncBoundary * p),
      Y(syncBoundary * q),
      Z(syncBoundary * r) {}

bool SectorKey::IsAdjacent(const SectorKey& other) const {
  return std::abs(P - other.P) <= 1 && std::abs(Q - other.Q) <= 1 && std::abs(R - other.R) <= 1;
}

bool SectorKey::IsInSector(Vec3 pos) const {
  // With both boundaries at -1 the test below would ask for 1 <= value <= -2, which nothing meets.
  if (SyncBoundary == -1) return true;
  const auto inside = [this](float value, int32_t corner) {
    // For example, corner 200, edge 100 and border 10 accept 190 to 310, both ends included.
    return static_cast<float>(corner - BoderBoundary) <= value &&
           value <= static_cast<float>(corner + SyncBoundary + BoderBoundary);
  };
  return inside(pos.x, X) && inside(pos.y, Y) && inside(pos.z, Z);
}

}  // namespace farland::solo
