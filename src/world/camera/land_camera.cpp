/*
 * Pans and zooms a camera over the ground by touch or by command. Drags set kTargetPos through
 * Pan, and pinches set it along with the zoom; ApplyTarget clamps it and moves the camera's root
 * there, while SmoothCamera holds the damping that Ease switches. OnLateFrame drives this between
 * the dispatcher's BeginFrame and EndFrame, and a zoom tween in progress shuts out pinches.
 * MoveCamera only sets the target, which reaches the root with the next ApplyTarget.
 */
#include "world/camera/land_camera.h"

#include "engine/canvas/pointer.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/layout.h"
#include "foundation/singleton.h"
#include "rules/scene_layers.h"
#include "world/camera/smooth_camera.h"

namespace farland {
namespace {

constexpr float kFlingFactor = 5;
constexpr float kGlideSpeed = 5;

// From the world's axes to those of the view, on the ground.
Vec3 ToPanSpace(Vec3 world) { return FromEuler({0, -45, 0}) * world * Vec3(1, 0, 1); }

std::optional<RayHit> CastThrough(const Camera& camera, Vec2 viewport, float distance, SceneLayer layer) {
  const Rect area = camera.CurrentView().area;
  return Physics::Raycast(camera.ScreenRay(area.Min() + viewport * area.Size()), distance, LayerMask(layer));
}

}  // namespace

FARLAND_KEPT_COMPONENT(LandCamera, "a camera that a scene may carry; the world's is the follow camera");

Ref<LandCamera> LandCamera::Instance() { return SingletonSlot<LandCamera>::Get().s_instance; }

void LandCamera::Configure(LayoutReader& layout) {
  MoveCameraRoot = layout.Require<Ref<SceneObject>>("root");
  layout.Read("camera", TargetCamera);
  layout.Read("limit", _Limit);
  layout.Read("touchDistance", touchDistance);
  Zoom.Read(layout);
}

void LandCamera::OnCreate() {
  SingletonSlot<LandCamera>::Get().s_instance = this;
  _GroundNormal = Object().Rotation() * Object().Up();
  smoothCamera = Object().Get<SmoothCamera>();
}

void LandCamera::OnStart() {
  if (!TargetCamera) TargetCamera = Camera::Main();
  _TouchDispatcher.BeganDelegate = [this](Vec3 position) { OnTouchBegan(position); };
  _TouchDispatcher.MovedDelegate = [this](Vec3 position) { OnTouchMoved(position); };
  _TouchDispatcher.EndedDelegate = [this](Vec3 position) { OnTouchEnded(position); };
  InitCameraPos = GetPosition();
  OriginRotation = TargetCamera->Object().Rotation();
}

void LandCamera::OnLateFrame() {
  _TouchDispatcher.BeginFrame();
  if (IsControllable && _SizeTween.IsDone()) {
    PinchStep();
    // The spring back waits until no finger is down, so that it does not work against a pinch.
    if (TouchDispatcher::GetTouchCount() == 0 && Zoom.NeedsBounce(ZoomDistance())) {
      TweenSize(Zoom.MaxZoomIn, Zoom.BounceBackTime, {});
    }
  }
  _TouchDispatcher.EndFrame();
  if (IsControllable) ApplyTarget();
}

void LandCamera::OnTouchBegan(Vec3 position) {
  TouchBeganFromUI = !IsControllable || IsPointerOverUi(position);
  TouchMoveStarted = PanMoved = false;
}

void LandCamera::OnTouchMoved(Vec3 position) {
  if (!Pan(position, 1)) return;
  Ease(0);
  PanMoved = true;
}

void LandCamera::OnTouchEnded(Vec3 position) {
  // The last step, enlarged five times and then eased, makes the fling. The flags below are
  // cleared only afterwards, because Pan reads them.
  if (Pan(position, kFlingFactor)) Ease(kGlideSpeed);
  Panable = true;
  TouchBeganFromUI = TouchMoveStarted = false;
}

bool LandCamera::Pan(Vec3 position, float factor) {
  if (TouchBeganFromUI || !IsControllable || IsBlockPanMove || !Panable) return false;
  if (TouchDispatcher::GetTouchCount() > 1 || _TouchDispatcher.GetMaxTouchCount() > 1) return false;

  const Vec3 ground = GroundPoint(position);
  // The distance is measured on the ground, and the flag stays set until the touch ends, so a drag
  // that returns to its start goes on panning.
  if (glm::distance(GroundPoint(_TouchDispatcher.BeginPosition()), ground) >= touchDistance) TouchMoveStarted = true;
  if (!TouchMoveStarted) return false;
  const Vec3 delta = ToPanSpace(GroundPoint(_TouchDispatcher.PrevTouchPosition()) - ground);
  // Starts from the root's clamped place rather than from the old target, so a drag against the
  // limit does not pile up distance that must be undone first.
  kTargetPos = MoveCameraRoot->LocalPosition() * Vec3(1, 0, 1) + delta * factor;
  return true;
}

Vec3 LandCamera::GroundPoint(Vec3 screenPoint) const {
  const Ray ray = TargetCamera->ScreenRay(screenPoint);
  // Solves for the plane through the world's origin: with an upward normal, a ray from height 10
  // whose direction has a y of -0.5 meets it at 10 / 0.5 = 20. A ray parallel to the plane has no
  // finite distance and yields the origin.
  const float distance = -glm::dot(ray.origin, _GroundNormal) / glm::dot(ray.direction, _GroundNormal);
  return std::isfinite(distance) ? ray.At(distance) : Vec3(0);
}

void LandCamera::PinchStep() {
  if (TouchDispatcher::GetTouchCount() != 2) return _Pinch.reset();
  if (TouchBeganFromUI || IsBlockZoom) return;

  const Vec3 first = TouchDispatcher::GetTouchPosition(), second = TouchDispatcher::GetNextTouchPosition();
  const Pinch now{glm::distance(first, second), (first + second) / 2.f, kTargetPos, ZoomDistance()};
  if (!_Pinch) {
    _Pinch = now;
    return;
  }

  // What was under the middle of the fingers stays there.
  SettingZoom(_Pinch->size);
  // Measured at the pinch's starting size, before the new one is set; the difference taken below
  // then comes from the zoom and from the movement of the fingers' middle.
  const Vec3 held = TargetCamera->ScreenToWorld(_Pinch->middle);
  // A span that doubles from 100 to 200 gives 2 and turns a size of 10 into 5, before clamping. A
  // span of 0 cannot be divided by, so it counts as no change.
  const float scale = now.span > 0 && _Pinch->span > 0 ? now.span / _Pinch->span : 1;
  SettingZoom(Zoom.Clamp(_Pinch->size / scale, true));
  kTargetPos = _Pinch->target - ToPanSpace(TargetCamera->ScreenToWorld(now.middle) - held);
  ApplyTarget();
  smoothCamera->CheckPosZoom();
}

void LandCamera::ChangeZoomSmooth(float fTargetZoom, float fTime, std::function<void()> onComplete) {
  TweenSize(fTargetZoom, fTime, std::move(onComplete));
}

void LandCamera::TweenSize(float size, float seconds, std::function<void()> onComplete) {
  _SizeTween.Kill();
  _SizeTween = TweenValue(this, ZoomDistance(), size, seconds, [this](float value) {
    SettingZoom(value);
    // With the limit off, the tween changes only the zoom: the position is not clamped again, and
    // `onComplete` is not called.
    if (!IsEnableZoomLimit) return;
    ApplyTarget();
    smoothCamera->CheckPosZoom();
  });
  _SizeTween.SetUnscaled().OnComplete(this, [this, onComplete] {
    if (IsEnableZoomLimit && onComplete) onComplete();
  });
}

float LandCamera::ZoomDistance() const {
  return TargetCamera->IsOrthographic() ? TargetCamera->OrthographicSize() : TargetCamera->FieldOfView();
}

void LandCamera::SettingZoom(float fValue) {
  if (TargetCamera->IsOrthographic()) {
    TargetCamera->SetOrthographicSize(fValue);
  } else {
    TargetCamera->SetFieldOfView(fValue);
  }
}

Vec2 LandCamera::Limits() const {
  constexpr float kBaseSize = 15, kLossPerSize = 1.8f;
  // A larger view reaches the edge sooner, so the range shrinks: a _Limit of (20, 10) at size 20
  // loses 5 * 1.8 = 9 and becomes (11, 1). The floor of 0 keeps the bounds in ApplyTarget from
  // crossing.
  return glm::max(_Limit - (ZoomDistance() - kBaseSize) * kLossPerSize, Vec2(0));
}

void LandCamera::ApplyTarget() {
  // The second limit is for z; the 0 between them pins the root's local height to 0.
  const Vec3 limit(Limits().x, 0, Limits().y);
  MoveCameraRoot->SetLocalPosition(glm::clamp(kTargetPos, -limit, limit));
}

void LandCamera::Ease(float speed) {
  smoothCamera->damMode = speed != 0;
  if (speed != 0) smoothCamera->dampSpeed = speed;
}

void LandCamera::changeDammode(bool dam) {
  if (dam) smoothCamera->damMode = true;
}

void LandCamera::MoveCamera(Vec3 kGoalPos, float damspeed) {
  kTargetPos = ToPanSpace(kGoalPos);
  Ease(damspeed);
}

void LandCamera::OnScrollUpdate(Vec3 kDir) {
  if (kDir != Vec3(0)) MoveCamera(TargetScrollPos, kGlideSpeed);
}

void LandCamera::ResetCamera() { ApplyTarget(); }

void LandCamera::ResetCameraPos() {
  MoveCamera(InitCameraPos, 0);
  smoothCamera->UpdateNow();
  TargetCamera->Object().SetRotation(OriginRotation);
}

Vec3 LandCamera::GetCenterPoint() const {
  const std::optional<RayHit> hit = CastThrough(*TargetCamera, Vec2(0.5f), 5000, SceneLayer::Camera);
  return hit ? hit->Point : Vec3(0);
}

Vec3 LandCamera::GetCurrentPosLimitMovable(Vec3 kNewPos) const {
  for (const int axis : {0, 1}) {
    if (kNewPos[axis] == HitPosition[axis]) continue;
    Vec2 edge(0.5f);
    // Moving to a greater value tests just past the low edge, otherwise just past the high one. If
    // the ray there hits nothing on the movable layer, that axis keeps its current value.
    edge[axis] = kNewPos[axis] > HitPosition[axis] ? -0.01f : 1.01f;
    if (!CastThrough(*TargetCamera, edge, 1000, SceneLayer::CameraMovable)) kNewPos[axis] = CurrentPosition[axis];
  }
  return kNewPos;
}

bool LandCamera::NeedToScrollMove(bool bCheckArea, ScrollRangeType eType, Vec2 kPos) {
  if (!bCheckArea || eType == ScrollRangeType::RangeNone) return true;
  const auto [low, high] = eType == ScrollRangeType::RangeSmall ? std::pair(0.3f, 0.7f) : std::pair(0.f, 1.f);
  // Either coordinate can trigger it: in the small range (0.5, 0.8) does, as 0.8 is above 0.7, and
  // (0.5, 0.5) does not.
  return std::min(kPos.x, kPos.y) < low || std::max(kPos.x, kPos.y) > high;
}

}  // namespace farland
