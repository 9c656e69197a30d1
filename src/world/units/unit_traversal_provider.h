#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/navigation/path_finder.h"
#include "world/entities/entity.h"

namespace farland {

// The rule for the player's paths: a cell on which another living unit stands is blocked, unless that unit is the
// target or the cell is the destination.
class UnitTraversalProvider : public TraversalRule {
 public:
  void SetData(Ref<Unit2D> unit, Vec3 pos);
  void SetData(Ref<Unit2D> unit, Ref<Entity> targetEntity, Vec3 pos);

  // Among those that were in the field at SetData.
  Ref<Unit2D> FindUnitOnPosition(Vec3 pos) const;
  bool CanTraverse(const PathRequest& path, const GridNode& node) const override;

 private:
  Unit2D* Occupant(Vec3 pos) const;

  Ref<Unit2D> requester;
  Vec3 targetPos{0};
  Ref<Entity> target;
  std::vector<Ref<Entity>> EntityList;
  // A search asks about thousands of cells, so the units are sorted into theirs once in each frame that asks.
  mutable std::unordered_map<int64_t, Ref<Unit2D>> _Occupants;
  mutable int64_t _OccupantsFrame = -1;
};

}  // namespace farland
