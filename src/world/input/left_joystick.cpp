/*
 * Turns the drag of a finger into a direction at most 1 long. OnPointerDown notes the starting
 * point, OnDrag computes inputVector and moves the knob, and Release sets everything back to zero
 * when the finger lifts or the stick is disabled. A press without a drag gives no direction.
 */
#include "world/input/left_joystick.h"

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(LeftJoystick);

void LeftJoystick::Configure(LayoutReader& layout) {
  layout.Read("fixed", joystickStaysInFixedPosition);
  layout.Read("handleDistance", joystickHandleDistance);
  // OnDrag divides the knob's travel by it, so 0 has no result and a negative value would send the
  // knob the wrong way.
  if (joystickHandleDistance < 1) layout.Fail("needs a handleDistance of at least 1");
}

bool LeftJoystick::DeltaDistance(float amount) const {
  // One axis alone has to reach `amount`: for 10, (10, 0) passes and (8, 8) does not.
  const Vec2 distance = glm::abs(deltaVector());
  return distance.x >= amount || distance.y >= amount;
}

void LeftJoystick::RotateGuideImg(float rot) {
  if (!guideImg) return;
  guideImg->SetActive(rot != 0);
  guideImg->SetLocalRotation(FromEuler({0, 0, rot}));
  joystickKnobImage->SetColor(kWhite.WithAlpha(rot == 0 ? 1 : 0));
}

void LeftJoystick::OnPointerDown(const PointerEvent& event) {
  pointerDownPosition = pointerNowPosition = event.Position;
}

void LeftJoystick::OnDrag(const PointerEvent& event) {
  pointerNowPosition = event.Position;
  RectTransform& stick = RectTransform::Of(*this);
  const Rect area = stick.ScreenRect();
  // Without an area the division below would be by zero.
  if (area.Empty()) return;

  // On a stick 200 pixels wide, a finger 50 to the right of the centre gives 0.5.
  const Vec2 input = (event.Position - area.Center()) / (area.Size() / 2.f);
  const bool isOutside = glm::length(input) > 1;
  inputVector = isOutside ? glm::normalize(input) : input;
  RectTransform::Of(*joystickKnobImage)
      .SetOffset(inputVector * stick.Size() / static_cast<float>(joystickHandleDistance));
  if (isOutside && !joystickStaysInFixedPosition) FollowFinger(event.Delta);
}

// Within the left half of the screen.
void LeftJoystick::FollowFinger(Vec2 movement) {
  RectTransform& stick = RectTransform::Of(*this);
  const Rect area = stick.ScreenRect();
  // On a 1920 by 1080 screen, the corner of a 200 pixel stick may go up to (760, 880). The floor
  // of 0 keeps the clamp's range valid for a stick larger than that half.
  const Vec2 room = glm::max(Vec2(Screen::Size()) * Vec2(0.5f, 1) - area.Size(), Vec2(0));
  const Vec2 corner = glm::clamp(area.Min() + movement, Vec2(0), room);
  stick.MoveTo(stick.ScreenPosition() + corner - area.Min());
}

void LeftJoystick::Release() {
  pointerDownPosition = pointerNowPosition = inputVector = Vec2(0);
  if (joystickKnobImage) joystickKnobImage->Object().SetLocalPosition(Vec3(0));
}

}  // namespace farland
