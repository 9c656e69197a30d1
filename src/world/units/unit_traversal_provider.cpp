/*
 * Answers path searches from a map of occupied cells, built from the entity list that SetData
 * took. The first question in a frame rebuilds the map, and later ones in that frame reuse it.
 */
#include "world/units/unit_traversal_provider.h"

#include "rules/directions.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

int64_t CellKey(Vec3 pos) {
  const Vec3 centre = FLM_Extentions::ToGridPosition(pos);
  // Doubling keeps half coordinates apart: 1.5 becomes 3 and 1 becomes 2. The unsigned cast stops
  // a negative z from spreading its sign over the x half.
  return int64_t{TruncateToInt(centre.x * 2)} << 32 | static_cast<uint32_t>(TruncateToInt(centre.z * 2));
}

}  // namespace

void UnitTraversalProvider::SetData(Ref<Unit2D> unit, Vec3 pos) { SetData(std::move(unit), nullptr, pos); }

void UnitTraversalProvider::SetData(Ref<Unit2D> unit, Ref<Entity> targetEntity, Vec3 pos) {
  requester = std::move(unit);
  target = std::move(targetEntity);
  targetPos = pos;
  if (const auto manager = EntityManager::Instance()) EntityList = manager->EntityList();
  // Forces a rebuild from the new list even within the same frame.
  _OccupantsFrame = -1;
}

Ref<Unit2D> UnitTraversalProvider::FindUnitOnPosition(Vec3 pos) const { return Occupant(pos); }

Unit2D* UnitTraversalProvider::Occupant(Vec3 pos) const {
  if (std::exchange(_OccupantsFrame, Clock::Frame()) != Clock::Frame()) {
    _Occupants.clear();
    for (const Ref<Entity>& entity : EntityList) {
      Unit2D* unit = entity ? entity->AsUnit() : nullptr;
      // When two living units share a cell, the first in the list holds it.
      if (unit && !unit->IsDeathOrDeathAnimation()) _Occupants.try_emplace(CellKey(unit->NetPosition), unit);
    }
  }
  const auto found = _Occupants.find(CellKey(pos));
  return found == _Occupants.end() ? nullptr : found->second.Get();
}

bool UnitTraversalProvider::CanTraverse(const PathRequest& path, const GridNode& node) const {
  if (!requester || !TraversalRule::CanTraverse(path, node)) return false;
  const Unit2D* occupant = Occupant(node.Position());
  return !occupant || requester == occupant || target == occupant ||
         FLM_Extentions::IsSameGridPos(node.Position(), targetPos);
}

}  // namespace farland
