#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"

namespace farland {

// The root of the camera rig, which it keeps over the followed object. Below it lies "Zoom", and below that the camera.
// Attributes: `offset`, `lerp`, `lerpFactor`, `lerpDistance`, `cinema`, `event`.
class FollowCamera : public Component {
 public:
  // The rig of the main camera; empty when that has none.
  static Ref<FollowCamera> OfMainCamera();

  // These two snap, but not in cinema mode.
  void Init(Vec3 pos);
  void RefreshCamera();

  // Plays the zoom object's own tweens.
  void CameraEffect();
  // Moves the zoom object within the rig, in a second.
  Routine CameraZoom(Vec3 movePos);
  // Moves the whole rig, in three seconds.
  Routine CameraMove(Vec3 movePos);

  float LerpFactor() const { return _lerpFactor; }

  void Configure(LayoutReader& layout) override;

  Ref<SceneObject> Player;
  bool UseLerp = false;

 private:
  void OnLateFrame() override;

  Control<TweenAnimation> dotAni{this, "Zoom"};
  Vec3 _Offset{0};
  float _lerpFactor = 15;
  int _lerpDistance = 30;  // In cells; from farther away it snaps.
  bool isCinemaCameraMode = false;
  bool isEventCameraMode = false;
};

}  // namespace farland
