#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

// Quads of four vertices and two triangles each, counter-clockwise from the bottom left. The caller supplies the
// texture, whose coordinates start at its bottom left.
struct QuadMesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uvs;
  std::vector<int> triangles;
};

namespace Utility {

enum class BattleTextType { PLAYER_DAMAGE, ZOMBIE_DAMAGE, EXP };
// Where the origin lies along the quad's width.
enum class Align { MIN, CENTER, MAX };
enum class PlaneAxis { XY, XZ };

// One quad that shows the whole texture.
QuadMesh GeneratorPlane(Vec2 size, PlaneAxis axis, Align align);
// A row of digits from the number atlas, standing on y = 0, after the type's word if it has one. Any other character
// is drawn as 0. Throws std::out_of_range for an unknown type.
QuadMesh GeneratorText(BattleTextType type, std::string_view text, float textSize);

}  // namespace Utility
}  // namespace farland
