/*
 * Holds two components that place their object anew in the late frame. FollowEntity copies
 * position axes from another object and switches itself off when it has none. FollowTargetPosition
 * carries a point from one camera's view to another's, then adds its offset in local space; it
 * needs both cameras, except in the mode that only follows.
 */
#include "world/camera/followers.h"

#include "engine/render/camera.h"
#include "engine/scene/layout.h"
#include "foundation/scene_utility.h"

namespace farland {

FARLAND_KEPT_COMPONENT(FollowEntity,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(FollowTargetPosition,
                       "a building block that a scene or a template may carry; none of the sample game's does");

void FollowEntity::Configure(LayoutReader& layout) {
  layout.Read("target", TargetEntity);
  layout.Read("followX", FollowX);
  layout.Read("followY", FollowY);
  layout.Read("followZ", FollowZ);
}

void FollowEntity::SetTargetEntity(Ref<SceneObject> kTarget) {
  TargetEntity = std::move(kTarget);
  if (TargetEntity) SetActive(true);
  // Runs the step at once, so the new place does not wait for the next late frame; with an empty
  // target this same call deactivates it.
  OnLateFrame();
}

void FollowEntity::OnLateFrame() {
  if (!TargetEntity) return SetActive(false);
  // The bvec3 picks for each axis: from (1, 2, 3) to a target at (7, 8, 9), with x and z chosen,
  // gives (7, 2, 9).
  Object().SetPosition(glm::mix(Object().Position(), TargetEntity->Position(), glm::bvec3(FollowX, FollowY, FollowZ)));
}

void FollowTargetPosition::Configure(LayoutReader& layout) {
  layout.Read("target", TargetPosition);
  layout.Read("from", FromCamera);
  layout.Read("to", ToCamera);
  layout.Read("shift", Offset);
  layout.Read("lift", CameraSizeFix);
  layout.Read("fixedY", fFixedYPos);
  layout.Read("playing", IsPlaying);
  layout.Read("solo", IsSolo);
  layout.Read("autoFix", OnAutoCameraFix);
  layout.Read("flatten", isGUI);
  layout.Read("onlyFollow", IsOnlyFollow);
  layout.Read("billboard", IsBillBoard);
}

void FollowTargetPosition::OnStart() {
  if (!FromCamera) FromCamera = Camera::Main();
  if (IsBillBoard && FromCamera) Object().SetRotation(FromCamera->Object().Rotation());
}

void FollowTargetPosition::PosAutoFix() {
  if (FromCamera) ZDepthFix();
}

void FollowTargetPosition::OnLateFrame() {
  if (!IsPlaying || IsSolo) return;
  SceneObject& object = Object();
  if (IsOnlyFollow) {
    return object.SetLocalPosition({TargetPosition.x, object.LocalPosition().y + Offset.y, TargetPosition.z});
  }
  if (!FromCamera || !ToCamera) return;

  const float height = fFixedYPos > kOwnHeight ? fFixedYPos : TargetPosition.y;
  const Vec3 point = Utility::CameraToCamera(*FromCamera, *ToCamera, {TargetPosition.x, height, TargetPosition.z});
  object.SetPosition({point.x, point.y, isGUI ? 0 : point.z});
  // Must come before the offset is added, as it rewrites Offset.z: a target at x 3 and z 5 gives 5
  // * 10 - 3 = 47. A depth set by hand is lost while this is on.
  if (OnAutoCameraFix) PosAutoFix();
  // The position was set afresh above, so the offset does not build up from frame to frame.
  object.SetLocalPosition(object.LocalPosition() + Offset + Vec3(0, OnAutoCameraFix ? CameraSizeFix : 0, 0));
}

}  // namespace farland
