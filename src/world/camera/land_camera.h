#pragma once

#include <functional>
#include <optional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "world/camera/zoom_range.h"
#include "world/input/touch_dispatcher.h"

namespace farland {

class Camera;
class SmoothCamera;

// Pans with one finger and zooms with two over a ground that is seen at a yaw of 45 degrees. It moves the object
// `root`, which the SmoothCamera of its own object follows.
// Further attributes: `camera`, `limit` ("x z"), `touchDistance`, and those of ZoomRange.
class LandCamera : public Component {
 public:
  enum class ScrollRangeType { RangeSmall, RangeLarge, RangeNone };

  static Ref<LandCamera> Instance();

  // Moving. A `damspeed` of 0 jumps.
  void MoveCamera(Vec3 kGoalPos, float damspeed);
  void OnScrollUpdate(Vec3 kDir);
  void ResetCamera();
  void ResetCameraPos();
  void changeDammode(bool dam);
  Vec3 GetPosition() const { return Object().Position(); }
  // How far from the origin it may go in x and z. The wider the view, the less.
  Vec2 Limits() const;

  // Zooming. The size is the orthographic size, or else the field of view.
  float ZoomDistance() const;
  void SettingZoom(float fValue);
  void ChangeZoomSmooth(float fTargetZoom, float fTime, std::function<void()> onComplete = {});
  float DisRateCalculate() const { return (Zoom.MaxZoomOut - Zoom.MaxZoomIn) * 0.1f * ZoomDistance(); }

  // What the middle of the screen shows of the layer Camera; zero for nothing.
  Vec3 GetCenterPoint() const;
  // Undoes a move on each axis along which the view has left the layer CameraMovable.
  Vec3 GetCurrentPosLimitMovable(Vec3 kNewPos) const;
  // Whether a point of the viewport lies outside that part of it.
  static bool NeedToScrollMove(bool bCheckArea, ScrollRangeType eType, Vec2 kPos);

  bool IsPanMoved() const { return PanMoved; }
  bool IsBeginOnTheGUI() const { return TouchBeganFromUI; }

  void Configure(LayoutReader& layout) override;

  ZoomRange Zoom{10, 50};
  Vec3 TargetScrollPos{0};
  Vec3 HitPosition{0}, CurrentPosition{0};
  bool IsControllable = true;
  bool Panable = true;  // Only ever off until the touch ends.
  bool IsBlockPanMove = false;
  bool IsBlockZoom = false;
  bool IsEnableZoomLimit = true;

 private:
  struct Pinch {
    float span;
    Vec3 middle;
    Vec3 target;
    float size;
  };

  void OnCreate() override;
  void OnStart() override;
  void OnLateFrame() override;

  void OnTouchBegan(Vec3 position);
  void OnTouchMoved(Vec3 position);
  void OnTouchEnded(Vec3 position);
  // False when this touch does not pan.
  bool Pan(Vec3 position, float factor);
  Vec3 GroundPoint(Vec3 screenPoint) const;
  void PinchStep();
  void TweenSize(float size, float seconds, std::function<void()> onComplete);
  void ApplyTarget();
  void Ease(float speed);

  Ref<Camera> TargetCamera;
  Ref<SceneObject> MoveCameraRoot;
  Ref<SmoothCamera> smoothCamera;
  TouchDispatcher _TouchDispatcher;
  Vec3 _GroundNormal{0, 1, 0};
  Vec2 _Limit{80, 45};
  float touchDistance = 5;  // On the ground, before a finger pans.
  Vec3 kTargetPos{0};
  std::optional<Pinch> _Pinch;
  Tween _SizeTween;
  bool TouchBeganFromUI = false;
  bool TouchMoveStarted = false;
  bool PanMoved = false;
  Vec3 InitCameraPos{0};
  Quat OriginRotation{1, 0, 0, 0};
};

}  // namespace farland
