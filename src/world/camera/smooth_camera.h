#pragma once

#include "engine/scene/component.h"

namespace farland {

// Keeps its object above and behind the object `follows`. Further attributes: `height`, `distance`, `ease`.
class SmoothCamera : public Component {
 public:
  // These take this frame's step at once; the second always snaps.
  void CheckPosZoom();
  void UpdateNow();

  void CameraZoomIn(bool bZoom);
  // The second call ends the zoom mode.
  void moveComplete();

  void Configure(LayoutReader& layout) override;

  Ref<SceneObject> playerTransform;
  bool damMode = false;  // It eases rather than snaps.
  float dampSpeed = 10;
  float relativeHeigth = 3;
  float zDistance = -6;
  float cameraZpos = 0;  // Further height.
  float rotateValue = 35;
  bool bZoomMode = false;

 private:
  void OnLateFrame() override { CheckPosZoom(); }
  Vec3 Goal() const;

  int zoomCount = 0;
};

}  // namespace farland
