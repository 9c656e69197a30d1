#pragma once

#include "engine/scene/component.h"

namespace farland {

// Lets the player drag and pinch the portrait `target`, anywhere on the screen.
class TransformControl : public Component {
 public:
  void Configure(LayoutReader& layout) override;

  Ref<SceneObject> targetObjTrans;
  // What the portrait returns to whenever this is enabled.
  Vec3 defaultSize{1};
  Vec2 defaultPos{0};
  // Each is a minimum and a maximum. The second pair holds with `leftRotate`.
  Vec2 limitPosX{-1050, 1050}, limitPosY{-1900, 1900};
  Vec2 limitLeftPosX{-1050, 1050}, limitLeftPosY{-1900, 1900};
  bool leftRotate = false;

 private:
  void OnEnable() override;
  void OnFrame() override;

  float zoomOutMin = 0.5f;
  float zoomOutMax = 3;
  float moveSpeed = 5;
  float zoomSpeed = 0.2f;
};

}  // namespace farland
