#pragma once

#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"

namespace farland {

class Entity;

// What the map's walk graph says of a place. Without a loaded graph nothing is walkable and no wall stands anywhere.

bool IsWalkable(Vec3 pos);
// The nearest walkable cell's centre, on the ground; the place itself when none is.
Vec3 GetNearWalkablePos(Vec3 pos);
// The nearest point of the nearest walkable cell, on the ground; `originPos` when nothing is walkable.
Vec3 GetNearWalkablePos(Vec3 originPos, Vec3 pos);
// Whether a wall lies on the straight line. Within one cell the answer is `isItem`.
bool IsExistUnwalkableNodeToTarget(Vec3 from, Vec3 to, bool isItem);
// Also true when there is no target.
bool IsExistUnwalkableNodeToTarget(const Entity& from, const Ref<Entity>& to);

}  // namespace farland
