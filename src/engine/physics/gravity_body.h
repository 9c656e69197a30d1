#pragma once

#include "engine/physics/collider.h"

namespace farland {

// A box of a side-on scene that falls to a level floor. It is a probe: it touches the boxes it overlaps in x-y.
class GravityBody : public BoxCollider {
 public:
  static constexpr float kGravity = 9.81f;

  // Its y is exactly 0 only while the body rests on the floor.
  Vec2 Velocity{0};
  float GravityScale = 1;
  // The lowest local y of the object. A layout that names none has the body start on the floor.
  float Floor = 0;
  // While false it neither moves nor touches.
  bool Simulated = true;

  void Configure(LayoutReader& layout) override;
  bool MayProbe() const override { return true; }
  bool IsProbe() const override { return Simulated; }
  ProbeReach Reach() const override;
  bool Touches(const Collider& other) const override;

 private:
  void OnFixedStep() override;
};

}  // namespace farland
