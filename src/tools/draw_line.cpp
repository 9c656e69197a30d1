/*
 * Computes the grid as plain segments, then gives each segment a line renderer when the component
 * is enabled. All of them hang under one parent object, which is destroyed on disabling, so
 * settings changed in between show after the next enabling.
 */
#include "tools/draw_line.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(DrawLine, "a developer's tool, put by hand on a scene of one's own");

std::vector<DrawLine::Segment> DrawLine::DrawGridInXZPlane(float count, float step) const {
  std::vector<Segment> lines;
  const float y = GridLine_YPos;
  // With a count of 50 and a step of 1, i runs from 0 to 100 and x from −50 to 50, both ends
  // included, which makes 101 lines.
  for (int i = 0; i <= 2 * count; ++i) {
    const float x = i * step - count;
    lines.push_back({{x, y, count}, {x, y, -count}, GridLine_Color});
  }
  for (int i = 0; i <= 2 * count; ++i) {
    const float z = count - i * step;
    lines.push_back({{-count, y, z}, {count, y, z}, GridLine_Color});
  }
  return lines;
}

std::vector<DrawLine::Segment> DrawLine::DrawAxis(float length) {
  return {{{0, 0, 0}, {length, 0, 0}, Color::Bytes(255, 0, 0)},
          {{0, 0, 0}, {0, length, 0}, Color::Bytes(0, 255, 0)},
          {{0, 0, 0}, {0, 0, length}, Color::Bytes(0, 0, 255)}};
}

void DrawLine::Configure(LayoutReader& layout) {
  layout.Read("y", GridLine_YPos);
  layout.Read("count", GridLine_Count);
  layout.Read("step", GridLine_Step);
  layout.Read("color", GridLine_Color);
}

// The lines stand in the world, whichever way the camera that carries the grid moves.
void DrawLine::OnEnable() {
  // Created without a parent, so the grid doesn't hang under this component's object.
  _Lines = &SceneObject::Create("GridLines");
  for (const Segment& segment : DrawGridInXZPlane(GridLine_Count, GridLine_Step)) {
    LineRenderer& line = SceneObject::Create("Line", _Lines.Get()).Add<LineRenderer>();
    line.SetWorldSpace(true);
    line.SetPoints({segment.from, segment.to});
    line.SetWidths(kWidth, kWidth);
    line.SetColor(segment.color);
    line.SetSortingLayer(SortingLayer::Decal);
  }
}

void DrawLine::OnDisable() {
  // Destroying the parent takes the lines with it, and clearing the reference leaves nothing stale
  // for the next enabling.
  if (_Lines) _Lines->Destroy();
  _Lines = {};
}

}  // namespace farland
