#pragma once

#include "engine/tween/tween.h"

namespace farland {

class SceneObject;

// The object is the target of these tweens, and they start from where it stands when their delay is over.

Tween MoveTo(SceneObject& object, Vec3 position, float seconds);
// With `snap` it stands on whole numbers only.
Tween MoveLocalTo(SceneObject& object, Vec3 position, float seconds, bool snap = false);
Tween MoveLocalXTo(SceneObject& object, float x, float seconds);
Tween MoveLocalYTo(SceneObject& object, float y, float seconds);
Tween ScaleTo(SceneObject& object, Vec3 scale, float seconds);
// To a local rotation in degrees, the short way round.
Tween RotateTo(SceneObject& object, Vec3 degrees, float seconds);
// Makes whole turns too.
Tween RotateBy(SceneObject& object, Vec3 degrees, float seconds);

// A swing out by `Amount` and back that dies away.
struct Punch {
  Vec3 Amount{0};
  int Vibrato = 10;      // swings a second
  float Elasticity = 1;  // how far it swings to the other side, from 0 to 1
};

Tween PunchScale(SceneObject& object, const Punch& punch, float seconds);
Tween PunchPosition(SceneObject& object, const Punch& punch, float seconds);
Tween PunchRotation(SceneObject& object, const Punch& punch, float seconds);

// Jolts in the local x-y plane that end where they began.
struct Shake {
  float Strength = 1;
  int Vibrato = 10;       // jolts a second
  float Randomness = 90;  // how many degrees a jolt may stray from straight across
  bool Snap = false;
  bool FadeOut = true;
};

Tween ShakePosition(SceneObject& object, const Shake& shake, float seconds);

}  // namespace farland
