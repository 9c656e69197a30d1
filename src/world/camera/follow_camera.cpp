/*
 * Keeps the camera rig at an offset from the followed object, by snapping or by gliding.
 * OnLateFrame chooses between the two each frame; RefreshCamera and Init are the snap, which
 * callers can also ask for. CameraEffect and CameraZoom act on the "Zoom" child instead, so they
 * add to the following without disturbing it.
 */
#include "world/camera/follow_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_animation.h"
#include "rules/directions.h"

namespace farland {

FARLAND_COMPONENT(FollowCamera);

Ref<FollowCamera> FollowCamera::OfMainCamera() {
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->Object().GetInParents<FollowCamera>() : nullptr;
}

void FollowCamera::Configure(LayoutReader& layout) {
  layout.Read("offset", _Offset);
  layout.Read("lerp", UseLerp);
  layout.Read("lerpFactor", _lerpFactor);
  layout.Read("lerpDistance", _lerpDistance);
  layout.Read("cinema", isCinemaCameraMode);
  layout.Read("event", isEventCameraMode);
}

void FollowCamera::Init(Vec3 pos) {
  // Event mode is not checked here: it stops the following, but a direct call still snaps.
  if (!isCinemaCameraMode) Object().SetPosition(pos + _Offset);
}

void FollowCamera::RefreshCamera() {
  if (Player) Init(Player->Position());
}

void FollowCamera::OnLateFrame() {
  if (isCinemaCameraMode || isEventCameraMode || !Player) return;
  const Vec3 rig = Object().Position(), followed = Player->Position();
  if (!UseLerp || FLM_Extentions::GetNodeDistance(followed, rig) > _lerpDistance) return RefreshCamera();
  // Covers a share of the remaining way: at the default factor of 15, a frame of 0.02 seconds
  // covers 0.3 of it. The clamp keeps a frame longer than 1/15 second from overshooting.
  Object().SetPosition(glm::mix(rig, followed + _Offset, std::clamp(Clock::Delta() * _lerpFactor, 0.f, 1.f)));
}

void FollowCamera::CameraEffect() { dotAni->Restart(); }

Routine FollowCamera::CameraZoom(Vec3 movePos) { co_await MoveLocalTo(dotAni->Object(), movePos, 1); }

// OnLateFrame writes the same position, so this move is undisturbed only while following is off:
// in cinema or event mode, or without a Player.
Routine FollowCamera::CameraMove(Vec3 movePos) { co_await MoveTo(Object(), movePos, 3); }

}  // namespace farland
