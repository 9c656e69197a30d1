/*
 * Spreads part of a picture over four corners held in the object's space. Configure or the setters
 * fill in the corners and the part; Draw cuts the part at each whole number and adds one quad per
 * piece, while Reach bounds the result from the corners alone.
 */
#include "engine/render/quad_renderer.h"

#include "engine/scene/layout.h"

namespace farland {
namespace {

// Per axis, so one surface adds at most 64 * 64 quads; what lies beyond the last repeat is left
// undrawn.
constexpr int kMostRepeats = 64;

}  // namespace

FARLAND_KEPT_COMPONENT(QuadRenderer,
                       "a building block that a scene or a template may carry; none of the sample game's does");

void QuadRenderer::SetSize(Vec2 size, bool flat) {
  const Vec3 across(size.x / 2, 0, 0);
  const Vec3 along = flat ? Vec3(0, 0, size.y / 2) : Vec3(0, size.y / 2, 0);
  _Corners = {-across - along, across - along, across + along, along - across};
}

float QuadRenderer::Reach() const {
  float reach = 0;
  for (const Vec3& corner : _Corners) reach = std::max(reach, glm::length(corner));
  return reach * LargestScale();
}

// A picture in an atlas cannot wrap, so the quad is cut wherever it starts again.
void QuadRenderer::Draw(DrawList& list, const View& view, const Color& tint) const {
  if (_Uv.Empty()) return;
  const Pixel pixel = Pixel::From(Tinted(tint));
  // Dropping whole repeats lets a scrolling offset grow without adding pieces. A part from 3.25, 2
  // wide, becomes 0.25 to 2.25 and is cut into widths of 0.75, 1 and 0.25.
  const Vec2 start = glm::fract(_Uv.Min());
  const Rect shown{start.x, start.y, _Uv.width, _Uv.height};

  for (float y = 0; y < shown.Max().y && y < kMostRepeats; ++y) {
    for (float x = 0; x < shown.Max().x && x < kMostRepeats; ++x) {
      const Rect piece = shown.Intersection({x, y, 1, 1});
      const auto vertex = [&](float u, float v) {
        // The share of the way across the whole surface: in that example the cut at u = 1 falls at
        // (1 - 0.25) / 2 = 0.375. The picture's own coordinate is counted from the piece's cell
        // instead.
        const Vec2 at = (Vec2(u, v) - start) / shown.Size();
        const Vec3 local =
            glm::mix(glm::mix(_Corners[0], _Corners[1], at.x), glm::mix(_Corners[3], _Corners[2], at.x), at.y);
        return Vertex{view.Project(Object().ToWorld(local)), {u - x, v - y}, pixel};
      };
      const Vec2 low = piece.Min(), high = piece.Max();
      list.AddQuad(BrushFor(_Sprite),
                   {vertex(low.x, low.y), vertex(high.x, low.y), vertex(high.x, high.y), vertex(low.x, high.y)});
    }
  }
}

void QuadRenderer::Configure(LayoutReader& reader) {
  Renderer::Configure(reader);
  _Sprite = ReadSprite(reader);
  SetSize(reader.Get("size", Vec2(1)), reader.Get("flat", false));
  // Without the attribute the part stays as it was, whereas a missing size sets the corners back
  // to one unit.
  if (const auto uv = reader.Get<Vec4>("uv")) _Uv = {uv->x, uv->y, uv->z, uv->w};
}

}  // namespace farland
