#pragma once

#include "engine/scene/control.h"

namespace farland {

// The content of the minimap. The layout turns it by 45 degrees, like the field; it moves to keep the player centred.
class MiniMapMoveFollower : public Component {
 public:
  // Anticlockwise, in degrees.
  static Vec3 ConvertRotationPosition(Vec3 position, float angle);

 private:
  void OnLateFrame() override;
};

// The player on a map. Unturned, it points along the world's z.
class MiniMapArrow : public Component {
 public:
  void UpdatePosition();

 private:
  // In step with the map under it, or it would tremble.
  void OnLateFrame() override { UpdatePosition(); }
};

// A marker for a map that is drawn in the world.
class MinimapObject : public Component {
 public:
  void OnMark(bool value) { _Base->SetActive(value); }
  void Move(float x, float z) { Object().SetPosition({x, 10, z}); }

 private:
  Control<SceneObject> _Base{this, "Base"};
};

}  // namespace farland
