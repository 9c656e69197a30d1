#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace farland {

// Grid lines in the ground plane around the world's origin, for a developer looking at cells and distances.
// Attributes: `y`, `count`, `step`, `color`.
class DrawLine : public Component {
 public:
  struct Segment {
    Vec3 from;
    Vec3 to;
    Color color;
  };

  // Lines 2 × count + 1 along each axis, `step` apart from −count, at the height of GridLine_YPos.
  std::vector<Segment> DrawGridInXZPlane(float count, float step) const;
  // Red, green and blue from the origin along x, y and z.
  static std::vector<Segment> DrawAxis(float length);

  void Configure(LayoutReader& layout) override;

  float GridLine_YPos = 0.1f;
  float GridLine_Count = 50;
  float GridLine_Step = 1;
  Color GridLine_Color = Color::Bytes(128, 128, 128);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr float kWidth = 0.04f;

  Ref<SceneObject> _Lines;
};

}  // namespace farland
