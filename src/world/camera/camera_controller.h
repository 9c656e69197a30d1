#pragma once

#include "engine/scene/component.h"
#include "world/camera/zoom_range.h"

namespace farland {

class Camera;

// Zooms the camera of its object by pinch or wheel, and moves the object `rig` along with a target.
// Further attributes: `bounce`, `pinchSpeed`, `wheelSpeed`, `target`, `offset`, and those of ZoomRange.
class CameraController : public Component {
 public:
  // The rig keeps its present distance.
  void SetLookTarget(SceneObject& target);

  void Configure(LayoutReader& layout) override;

 private:
  void OnStart() override;
  void OnLateFrame() override;

  void Zoom();
  void BounceBack();

  Ref<Camera> m_targetCamera;
  Ref<SceneObject> parent;
  Ref<SceneObject> m_lookTarget;
  Vec3 m_offset{0};
  ZoomRange zoomData{5, 5};
  float MobileZoomSpeed = 0.1f;
  float StandAloneZoomSpeed = 10;
  bool UseBounceBack = false;
  bool m_isBounceBack = false;
};

// Marks a camera that is only for editing a scene: its object goes when the scene is played.
class FreeCamera : public Component {
  void OnCreate() override { Object().Destroy(); }
};

}  // namespace farland
