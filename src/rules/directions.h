#pragma once

#include <cstdint>

#include "engine/scene/geometry.h"
#include "rules/entity_enums.h"

// Facings and the grid of one-unit cells on the ground. The joystick and skill requests carry a facing as its
// "direction number": its value plus 1, and 0 for none.
namespace farland {
namespace FLM_Extentions {

// These five treat None like UpLeft.
Direction Reverse(Direction dir);
Direction RotateLeft(Direction dir);
Direction RotateRight(Direction dir);
int ToDirInt(Direction dir);
int ToReverseDirInt(Direction dir);
// Treats anything but 1 to 8 like 8.
int ToReverseDirInt(int dir);
// One cell's step, with Up toward +z; zero for no direction.
Vec3 ToDirVector(Direction dir);
Vec3 ToDirVector(int dir);

// Neighbouring cells. Here, unlike above, up is toward -z.
inline Vec3 ToLeft(Vec3 vec, int radius) { return vec + Vec3(-radius, 0, 0); }
inline Vec3 ToRight(Vec3 vec, int radius) { return vec + Vec3(radius, 0, 0); }
inline Vec3 ToUp(Vec3 vec, int radius) { return vec + Vec3(0, 0, -radius); }
inline Vec3 ToDown(Vec3 vec, int radius) { return vec + Vec3(0, 0, radius); }
inline Vec3 ToLeftUp(Vec3 vec, int radius) { return ToUp(ToLeft(vec, radius), radius); }
inline Vec3 ToLeftDown(Vec3 vec, int radius) { return ToDown(ToLeft(vec, radius), radius); }
inline Vec3 ToRightUp(Vec3 vec, int radius) { return ToUp(ToRight(vec, radius), radius); }
inline Vec3 ToRightDown(Vec3 vec, int radius) { return ToDown(ToRight(vec, radius), radius); }

// The centre of the cell under `pos`, on the ground.
Vec3 ToGridPosition(Vec3 pos);
inline bool IsSameGridPos(Vec3 pos, Vec3 targetPos) { return ToGridPosition(pos) == ToGridPosition(targetPos); }
int32_t ToPathNodeIndex(Vec3 pos);
int32_t ToFastGridIndex(Vec3 pos);
inline int ToFastGridDistance(int from, int to) { return from > to ? from - to : 0; }
// In king's moves. Halves round to the even neighbour.
int GetNodeDistance(Vec3 myPos, Vec3 targetPos);
inline int NodeDistance(Vec3 myPos, Vec3 targetPos) { return GetNodeDistance(myPos, targetPos); }

// Anywhere in the disc around `pos`.
Vec3 ToRandomPos(Vec3 pos, float range, bool toGrid = false);
// From -randArea to randArea + 1 off on each axis; `pos` itself for 0.
Vec3 MakeTeleportPos(Vec3 pos, int randArea);

}  // namespace FLM_Extentions

namespace Helpers {

// Unlike Reverse, it keeps None.
Direction GetReverseDir(Direction dir);
// The facing as the camera sees it, so turned by 45 degrees against ToDirVector: Up lies between +x and +z.
Direction MakeDirection(Vec3 from, Vec3 to);
inline float GetDistanceXZ(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace Helpers
}  // namespace farland
