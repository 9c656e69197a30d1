/*
 * Does arithmetic on the eight facings and converts between facings, numbers, vectors and grid
 * cells. Turning is addition modulo 8, so it depends on the enumeration running clockwise from 0.
 * Numbers from outside first pass FromNumber, and IsFacing then catches the bad ones.
 */
#include "rules/directions.h"

#include <array>
#include <numbers>

#include "engine/scene/random.h"
#include "support/numeric.h"
#include "support/portable_math.h"

namespace farland {
namespace {

constexpr int kFacings = 8;

// The unsigned cast makes negatives huge, so one comparison rejects them along with None.
bool IsFacing(Direction dir) { return static_cast<uint32_t>(dir) < kFacings; }

Direction TurnClockwise(Direction dir, int steps) {
  // `steps` must not be negative, because % would keep the sign; hence a left turn is seven steps
  // right.
  return static_cast<Direction>((static_cast<int>(IsFacing(dir) ? dir : Direction::UpLeft) + steps) % kFacings);
}

Direction FromNumber(int number) { return static_cast<Direction>(number - 1); }

}  // namespace

namespace FLM_Extentions {

Direction Reverse(Direction dir) { return TurnClockwise(dir, kFacings / 2); }

Direction RotateLeft(Direction dir) { return TurnClockwise(dir, kFacings - 1); }

Direction RotateRight(Direction dir) { return TurnClockwise(dir, 1); }

int ToDirInt(Direction dir) { return IsFacing(dir) ? static_cast<int>(dir) + 1 : kFacings; }

int ToReverseDirInt(Direction dir) { return ToDirInt(Reverse(dir)); }

// 1 is Up, its reverse is Down, and the result is 5.
int ToReverseDirInt(int dir) { return ToReverseDirInt(FromNumber(dir)); }

Vec3 ToDirVector(Direction dir) {
  static constexpr std::array<Vec3, kFacings> kSteps{
      {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}, {-1, 0, -1}, {-1, 0, 0}, {-1, 0, 1}}};
  return IsFacing(dir) ? kSteps[static_cast<size_t>(dir)] : Vec3(0);
}

Vec3 ToDirVector(int dir) { return ToDirVector(FromNumber(dir)); }

Vec3 ToGridPosition(Vec3 pos) {
  // Truncation alone would merge the cells on both sides of zero; the signed half keeps them
  // apart, so 0.3 gives 0.5 and -0.3 gives -0.5.
  const auto centre = [](float value) { return static_cast<float>(TruncateToInt(value)) + (value < 0 ? -0.5f : 0.5f); };
  return {centre(pos.x), 0, centre(pos.z)};
}

// Cell (12, 34) gives 12034. Indexes are unique only while z stays within 0 to 999.
int32_t ToPathNodeIndex(Vec3 pos) { return TruncateToInt(pos.x) * 1000 + TruncateToInt(pos.z); }

// Not unique: (1, 2) and (2, 1) both give 3.
int32_t ToFastGridIndex(Vec3 pos) { return TruncateToInt(pos.x) + TruncateToInt(pos.z); }

int GetNodeDistance(Vec3 myPos, Vec3 targetPos) {
  return RoundToInt(std::max(std::abs(targetPos.x - myPos.x), std::abs(targetPos.z - myPos.z)));
}

Vec3 ToRandomPos(Vec3 pos, float range, bool toGrid) {
  // The root spreads the points evenly over the area instead of crowding the centre.
  const float distance = range * std::sqrt(Random().Value());
  const float angle = Random().Range(0.f, 2 * std::numbers::pi_v<float>);
  const Vec3 point = pos + distance * Vec3(std::cos(angle), 0, std::sin(angle));
  return toGrid ? ToGridPosition(point) : point;
}

Vec3 MakeTeleportPos(Vec3 pos, int randArea) {
  if (randArea == 0) return pos;
  const float area = static_cast<float>(randArea);
  pos.x = Random().Range(pos.x - area, pos.x + area + 1);
  pos.z = Random().Range(pos.z - area, pos.z + area + 1);
  return pos;
}

}  // namespace FLM_Extentions

Direction Helpers::GetReverseDir(Direction dir) {
  return IsFacing(dir) ? FLM_Extentions::Reverse(dir) : Direction::None;
}

Direction Helpers::MakeDirection(Vec3 from, Vec3 to) {
  const Vec2 toward = Normalized(Vec2(to.x - from.x, to.z - from.z));
  if (toward == Vec2(0)) return Direction::None;
  // With x first, the heading is 0 toward +z and 90 toward +x. For 90, the steps are ceil(0.5) + 8
  // = 9, which turns Up into UpRight.
  const float heading = glm::degrees(Atan2(toward.x, toward.y));
  // Up's sector is (22.5, 67.5]. The added full turn keeps the count of steps positive.
  return TurnClockwise(Direction::Up, CeilToInt((heading - 67.5f) / 45) + kFacings);
}

}  // namespace farland
