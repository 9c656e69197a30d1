/*
 * Moves its object each late frame to a goal derived from the followed object, at once or by a
 * share of the way.
 */
#include "world/camera/smooth_camera.h"

#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(SmoothCamera, "a camera that a scene may carry; the world's is the follow camera");

void SmoothCamera::Configure(LayoutReader& layout) {
  layout.Read("follows", playerTransform);
  layout.Read("height", relativeHeigth);
  layout.Read("distance", zDistance);
  layout.Read("ease", damMode);
}

Vec3 SmoothCamera::Goal() const {
  constexpr float kLowest = 3;
  const Vec3 followed = playerTransform->Position();
  // The floor applies to the whole sum: height 3 over an object at y -2 gives 1, raised to 3.
  return {followed.x, std::max(cameraZpos + relativeHeigth + followed.y, kLowest), followed.z - zDistance};
}

void SmoothCamera::CheckPosZoom() {
  if (!playerTransform || !damMode) return UpdateNow();
  // At speed 10, a frame of 0.02 s covers a fifth of the remaining way; the clamp stops long
  // frames from overshooting.
  Object().SetPosition(glm::mix(Object().Position(), Goal(), std::clamp(Clock::Delta() * dampSpeed, 0.f, 1.f)));
}

void SmoothCamera::UpdateNow() {
  if (playerTransform) Object().SetPosition(Goal());
}

void SmoothCamera::CameraZoomIn(bool bZoom) {
  bZoomMode = bZoom;
  dampSpeed = 10;
  rotateValue = bZoom ? 15 : 35;
  relativeHeigth = bZoom ? 3 : 4;
  zDistance = bZoom ? -3.5f : -5.5f;
}

void SmoothCamera::moveComplete() {
  if (++zoomCount < 2) return;
  bZoomMode = false;
  zoomCount = 0;
}

}  // namespace farland
