#pragma once

#include "engine/scene/component.h"

namespace farland {

// Draws a circle in its object's x and y with the object's LineRenderer.
// Attributes: `segments`, `radius`, `angle` (of the first point), `lineWidth`, `lineColor`.
class Circle : public Component {
 public:
  void SetVisible(bool bFlag);
  // It has shown for long enough to have been seen.
  bool IsEnabledCircle() const { return VisibledTime >= 0 && Clock::Now() - VisibledTime > 0.2; }
  float GetRadius() const { return Radius; }
  void ChangeRadius(float radius);

  void Configure(LayoutReader& layout) override;

 private:
  void OnCreate() override { CreatePoints(); }
  void CreatePoints() const;

  int segments = 36;
  float Angle = 20;
  float Width = 0.1f;
  Color color{1, 0, 0, 1};
  float Radius = 1;
  double VisibledTime = -1;
};

}  // namespace farland
