#pragma once

#include "engine/scene/component.h"

namespace farland {

class Camera;

// Copies the chosen axes of another object's position, and is active exactly while it has one.
// Attributes: `target`, `followX`, `followY`, `followZ`.
class FollowEntity : public Component {
 public:
  void SetTargetEntity(Ref<SceneObject> kTarget);
  void Configure(LayoutReader& layout) override;

  bool FollowX = false, FollowY = false, FollowZ = false;

 private:
  void OnLateFrame() override;

  Ref<SceneObject> TargetEntity;
};

// Keeps an object that one camera draws over a position that another camera sees.
class FollowTargetPosition : public Component {
 public:
  // At or below this, fFixedYPos leaves the target its own height.
  static constexpr float kOwnHeight = -1000;

  void ChangeFollowTarget(float fixedPos) { fFixedYPos = fixedPos; }
  // These two derive the depth from the target, so that the nearer of two followers draws on top.
  void PosAutoFix();
  void ZDepthFix() { Offset.z = TargetPosition.z * 10 - TargetPosition.x; }

  void Configure(LayoutReader& layout) override;

  Vec3 TargetPosition{0};
  Ref<Camera> FromCamera;  // The main camera, unless set.
  Ref<Camera> ToCamera;
  Vec3 Offset{0};
  float CameraSizeFix = 0;
  float fFixedYPos = kOwnHeight;
  bool IsPlaying = false;
  bool IsSolo = false;  // Holds it still.
  bool OnAutoCameraFix = true;
  bool isGUI = true;          // Flattens it to depth 0.
  bool IsOnlyFollow = false;  // Copies the ground position, without the cameras.
  bool IsBillBoard = false;

 private:
  void OnStart() override;
  void OnLateFrame() override;
};

}  // namespace farland
