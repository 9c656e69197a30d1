/*
 * Builds a ring of points for the object's line, at creation and again when the radius changes.
 * Showing and hiding leave the points alone and only keep the time from which IsEnabledCircle
 * measures.
 */
#include "world/visuals/circle.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(Circle, "a building block that a scene or a template may carry; none of the sample game's does");

void Circle::Configure(LayoutReader& layout) {
  segments = std::max(layout.Get("segments", segments), 3);
  layout.Read("radius", Radius);
  layout.Read("angle", Angle);
  layout.Read("lineWidth", Width);
  layout.Read("lineColor", color);
}

void Circle::SetVisible(bool bFlag) {
  SetActive(bFlag);
  if (!bFlag) {
    VisibledTime = -1;
  } else if (VisibledTime < 0) {
    // Showing it again while it is visible keeps the first time.
    VisibledTime = Clock::Now();
  }
}

void Circle::ChangeRadius(float radius) {
  if (std::exchange(Radius, radius) != radius) CreatePoints();
}

void Circle::CreatePoints() const {
  std::vector<Vec3> points;
  // The last point repeats the first to close the ring: 36 segments make 37 points, 10 degrees
  // apart.
  for (int i = 0; i <= segments; ++i) {
    const float angle = glm::radians(Angle + 360.f * static_cast<float>(i) / static_cast<float>(segments));
    points.emplace_back(std::sin(angle) * Radius, std::cos(angle) * Radius, 0);
  }
  LineRenderer& line = Object().GetOrAdd<LineRenderer>();
  line.SetPoints(std::move(points));
  line.SetWidths(Width, Width / 2);
  line.SetEndColors(color, color);
}

}  // namespace farland
