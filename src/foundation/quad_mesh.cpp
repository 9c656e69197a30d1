#include "foundation/quad_mesh.h"

#include <array>

#include "support/utf16.h"

namespace farland::Utility {
namespace {

// The number atlas, in pixels from its top left corner: a row of ten digits for each text type, and one word.
constexpr Vec2 _texSize(512, 256);
constexpr Vec2 _numberSize(38, 42);
constexpr Vec2 kWordCell(10, 2);
constexpr std::array kWordSizes{Vec2(0, 0), Vec2(0, 0), Vec2(94, 46)};

constexpr Quat kUpright(1, 0, 0, 0);

// `offsetUV` and `tilingUV` are the cell's top left and bottom right corners, as fractions from the texture's top left.
void CreateSequencePlane(QuadMesh& mesh, Quat rotate, Vec3 anchorPosition, Vec2 planeSize, Vec2 offsetUV,
                         Vec2 tilingUV) {
  const int first = static_cast<int>(mesh.vertices.size());
  for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
    mesh.vertices.push_back(rotate * Vec3((corner - 0.5f) * planeSize, 0) + anchorPosition);
    mesh.uvs.emplace_back(corner.x ? tilingUV.x : offsetUV.x, 1 - (corner.y ? offsetUV.y : tilingUV.y));
  }
  for (const int index : {2, 1, 0, 2, 0, 3}) mesh.triangles.push_back(first + index);
}

}  // namespace

QuadMesh GeneratorPlane(Vec2 size, PlaneAxis axis, Align align) {
  const float x = align == Align::MIN ? size.x / 2 : align == Align::MAX ? -size.x / 2 : 0;
  QuadMesh mesh;
  CreateSequencePlane(mesh, axis == PlaneAxis::XZ ? FromEuler({90, 0, 0}) : kUpright, {x, 0, 0}, size, {0, 0}, {1, 1});
  return mesh;
}

QuadMesh GeneratorText(BattleTextType type, std::string_view text, float textSize) {
  const Vec2 word = kWordSizes.at(static_cast<size_t>(type));
  const bool hasWord = word.x > 0;
  const std::u16string characters = ToUtf16(text);
  const Vec2 cell = _numberSize / _texSize;
  const float width = _numberSize.x / _numberSize.y * textSize;
  Vec3 anchor(width * static_cast<float>(characters.size() + hasWord) / 2, textSize / 2, 0);

  QuadMesh mesh;
  if (hasWord) {
    const float wordWidth = word.x / word.y * textSize;
    CreateSequencePlane(mesh, kUpright, anchor - Vec3(wordWidth, 0, 0), {wordWidth, textSize}, kWordCell * cell,
                        kWordCell * cell + word / _texSize);
  }
  for (const char16_t character : characters) {
    const Vec2 place(character >= '0' && character <= '9' ? character - '0' : 0, static_cast<int>(type));
    CreateSequencePlane(mesh, kUpright, anchor, {width, textSize}, place * cell, (place + 1.f) * cell);
    anchor.x += width;
  }
  return mesh;
}

}  // namespace farland::Utility
