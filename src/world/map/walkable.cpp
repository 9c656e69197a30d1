/*
 * Answers questions about walls and walkable ground by looking up the nearest nodes of the loaded
 * walk graph. Lines are tested by sampling points along them.
 */
#include "world/map/walkable.h"

#include <algorithm>

#include "engine/navigation/navigation.h"
#include "rules/directions.h"
#include "world/entities/entity.h"

namespace farland {

namespace {

Vec3 OnGround(Vec3 pos) { return {pos.x, 0, pos.z}; }

bool IsWallBetween(Vec3 from, Vec3 to) {
  if (!Navigation::Graph()) return false;
  const int cells = FLM_Extentions::NodeDistance(from, to);
  const float length = glm::distance(from, to);
  // Samples lie one world unit apart and leave out `from`. With 4 cells and a length of 5 they
  // fall at 0.2, 0.4 and 0.6 of the line; the cap stops them at `to` when the cell count exceeds
  // the length.
  for (int step = 1; step < cells; ++step) {
    if (!IsWalkable(glm::mix(from, to, std::min(static_cast<float>(step) / length, 1.f)))) return true;
  }
  return false;
}

}  // namespace

bool IsWalkable(Vec3 pos) {
  const GridNode* node = Navigation::Nearest(pos);
  return node && node->Walkable();
}

Vec3 GetNearWalkablePos(Vec3 pos) {
  const GridNode* node = Navigation::Nearest(OnGround(pos), NodeConstraint::Walkable());
  return node ? node->Position() : OnGround(pos);
}

Vec3 GetNearWalkablePos(Vec3 originPos, Vec3 pos) {
  const GridNode* node = Navigation::Nearest(OnGround(pos), NodeConstraint::Walkable());
  return node ? OnGround(GridGraph::ClosestPointOn(*node, pos)) : originPos;
}

bool IsExistUnwalkableNodeToTarget(Vec3 from, Vec3 to, bool isItem) {
  // Within one cell there is no line to sample, so the caller decides.
  return FLM_Extentions::IsSameGridPos(from, to) ? isItem : IsWallBetween(from, to);
}

bool IsExistUnwalkableNodeToTarget(const Entity& from, const Ref<Entity>& to) {
  return !to || IsWallBetween(from.position(), to->position());
}

}  // namespace farland
