/*
 * Draws a band through a list of points as a chain of quads: each point lays one edge across the
 * band, which the stretches on both sides of it share.
 */
#include "engine/render/line_renderer.h"

#include <limits>

#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(LineRenderer);

float LineRenderer::Reach() const { return _Points.size() < 2 ? -1 : std::numeric_limits<float>::infinity(); }

// Needs at least two points: `last` is a divisor, and it would wrap round for an empty list.
void LineRenderer::Draw(DrawList& list, const View& view, const Color& tint) const {
  const size_t last = _Points.size() - 1;
  const auto world = [&](size_t i) { return _WorldSpace ? _Points[i] : Object().ToWorld(_Points[i]); };

  std::array<Vertex, 4> quad;
  for (size_t i = 0; i <= last; ++i) {
    const float along = static_cast<float>(i) / last;
    const Vec3 point = world(i);
    // From neighbour to neighbour, so that two stretches meet without a gap.
    const Vec2 heading = Normalized(view.Project(world(std::min(i + 1, last))) - view.Project(world(i ? i - 1 : 0)));
    const float halfWidth = glm::mix(_Widths.x, _Widths.y, along) / 2 * view.PixelsPerUnit(view.Depth(point));
    const Vec2 side = Vec2(-heading.y, heading.x) * halfWidth;
    const Pixel pixel = Pixel::From(Mix(_EndColors.first, _EndColors.second, along) * Tinted(tint));

    // Corners 1 and 2 of the quad before become 0 and 3 of this one. The right side is built in
    // full before it is assigned, so it still reads the old ones.
    quad = {{{quad[1].position, {0, 0}, quad[1].color},
             {view.Project(point) - side, {1, 0}, pixel},
             {view.Project(point) + side, {1, 1}, pixel},
             {quad[2].position, {0, 1}, quad[2].color}}};
    // The first point only lays the edge that the second one's quad starts from.
    if (i > 0) list.AddQuad(BrushFor(_Sprite), quad);
  }
}

void LineRenderer::Configure(LayoutReader& reader) {
  Renderer::Configure(reader);
  _Sprite = ReadSprite(reader);
  reader.Read("width", _Widths);
  reader.Read("worldSpace", _WorldSpace);
}

}  // namespace farland
