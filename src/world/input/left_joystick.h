#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/control.h"

namespace farland {

// The movement stick. Its element is the stick's circle, with the children "Knob" and, optionally, the arrow "Guide".
// Attributes: `fixed`, `handleDistance`.
class LeftJoystick : public Component, public PointerHandler {
 public:
  // (x, y, 0), at most 1 long.
  Vec3 GetInputDirection() const { return {inputVector, 0}; }
  // In pixels, since the finger went down.
  Vec2 deltaVector() const { return pointerNowPosition - pointerDownPosition; }
  bool DeltaDistance(float amount) const;
  // Shows the arrow in place of the knob, turned anticlockwise from straight up; 0 shows the knob again.
  void RotateGuideImg(float rot);

  void Configure(LayoutReader& layout) override;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override { Release(); }
  bool TakesDrag(const PointerEvent&) const override { return true; }
  void OnDrag(const PointerEvent& event) override;

 private:
  // Hidden under a finger, it would never hear of the release.
  void OnDisable() override { Release(); }

  void Release();
  void FollowFinger(Vec2 movement);

  Control<Image> joystickKnobImage{this, "Knob"};
  Control<SceneObject> guideImg{this, "Guide", kOptional};
  bool joystickStaysInFixedPosition = false;
  int joystickHandleDistance = 4;  // The knob travels the stick's size divided by this.
  Vec2 inputVector{0};
  Vec2 pointerDownPosition{0};
  Vec2 pointerNowPosition{0};
};

}  // namespace farland
