/*
 * Turns the offset between two ground positions into a step code and a code back into a one-cell
 * move. The code is the index in kSteps, so reordering that table changes both directions.
 */
#include "foundation/vector_xz.h"

#include <algorithm>
#include <array>

namespace farland::FLM_NetworlUtilHelper {
namespace {

struct Step {
  int x, z;
  bool operator==(const Step&) const = default;
};
constexpr std::array<Step, 8> kSteps = {{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

int Sign(float value) { return (value > 0) - (value < 0); }

}  // namespace

uint8_t GetDirection(Vec3 originPos, Vec3 destPos) {
  const Vec3 d = destPos - originPos;
  if (d.x * d.x + d.z * d.z < 1e-10f) return kSteps.size();
  // Only signs count: an offset of (3, -0.1) becomes (1, -1), code 1.
  return static_cast<uint8_t>(std::ranges::find(kSteps, Step{Sign(d.x), Sign(d.z)}) - kSteps.begin());
}

Vec3 MoveToDirection(Vec3 originPos, uint8_t dir) {
  return dir < kSteps.size() ? originPos + Vec3(kSteps[dir].x, 0, kSteps[dir].z) : originPos;
}

}  // namespace farland::FLM_NetworlUtilHelper
