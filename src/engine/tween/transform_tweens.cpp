/*
 * Builds the tweens that move, scale, turn, punch or shake a scene object. A Property pairs the
 * getter and setter of one vector, and Drive feeds it with values worked out from the start value
 * and the progress. Punches and shakes first make a list of offsets, which Swing then plays as
 * legs of equal length.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <vector>

#include "engine/scene/random.h"
#include "engine/scene/scene_object.h"
#include "support/numeric.h"

namespace farland {
namespace {

// One vector of an object's transform.
struct Property {
  Vec3 (*get)(const SceneObject&);
  void (*set)(SceneObject&, Vec3);
};

constexpr Property kPosition{[](const SceneObject& o) { return o.Position(); },
                             [](SceneObject& o, Vec3 v) { o.SetPosition(v); }};
constexpr Property kLocalPosition{[](const SceneObject& o) { return o.LocalPosition(); },
                                  [](SceneObject& o, Vec3 v) { o.SetLocalPosition(v); }};
// Only what is written is rounded. The start value stays exact, so rounding errors do not add up
// from step to step.
constexpr Property kSnappedPosition{kLocalPosition.get,
                                    [](SceneObject& o, Vec3 v) { o.SetLocalPosition(glm::round(v)); }};
constexpr Property kScale{[](const SceneObject& o) { return o.LocalScale(); },
                          [](SceneObject& o, Vec3 v) { o.SetLocalScale(v); }};
constexpr Property kAngles{[](const SceneObject& o) { return ToEuler(o.LocalRotation()); },
                           [](SceneObject& o, Vec3 v) { o.SetLocalRotation(FromEuler(v)); }};

// `valueAt` gives the property's value from its start value and the progress.
template <class F>
Tween Drive(SceneObject& object, Property property, float seconds, F valueAt) {
  // The start value is read at the first step and then kept, so loops and rewinds go by the same
  // one. The reference to the object holds because a run is no longer applied once its target is
  // gone.
  return Animate(object, seconds, [&object, property, valueAt, start = std::optional<Vec3>()](float t) mutable {
    if (!start) start = property.get(object);
    property.set(object, valueAt(*start, t));
  });
}

Tween DriveTo(SceneObject& object, Property property, Vec3 to, float seconds) {
  return Drive(object, property, seconds, [to](Vec3 start, float t) { return Mix(start, to, t); });
}

Tween MoveAlong(SceneObject& object, int axis, float to, float seconds) {
  return Drive(object, kLocalPosition, seconds, [&object, axis, to](Vec3 start, float t) {
    // The other two axes are read afresh at each step, so an x tween and a y tween can run on one
    // object together.
    Vec3 position = object.LocalPosition();
    position[axis] = Mix(start[axis], to, t);
    return position;
  });
}

// Visits the offsets from the start value in turn, slowing into each, and comes home.
Tween Swing(SceneObject& object, Property property, std::vector<Vec3> offsets, float seconds) {
  offsets.insert(offsets.begin(), Vec3(0));
  offsets.emplace_back(0);
  const auto valueAt = [offsets](Vec3 start, float t) {
    const int legs = static_cast<int>(offsets.size()) - 1;
    // Three offsets make four legs: t = 0.6 gives place 2.4, which is leg 2 with 0.4 of it done,
    // eased to 0.64. The clamp keeps the index in range if a caller sets an ease that overshoots.
    const float place = std::clamp(t, 0.f, 1.f) * legs;
    // At t = 1 the place equals the number of legs, so the last leg is taken and played to its
    // end.
    const int leg = std::min(TruncateToInt(place), legs - 1);
    return start + Mix(offsets[leg], offsets[leg + 1], Evaluate(Ease::OutQuad, place - leg));
  };
  // Each leg slows down by itself, so the default OutQuad over the whole would ease twice.
  return Drive(object, property, seconds, valueAt).SetEase(Ease::Linear);
}

// The way home counts towards the vibrato too.
int SwingCount(int vibrato, float seconds) { return std::clamp(TruncateToInt(vibrato * seconds), 2, 1000) - 1; }

Tween PunchProperty(SceneObject& object, Property property, const Punch& punch, float seconds) {
  // A vibrato of 10 over 0.5 seconds gives 4 swings, and the way home is the fifth leg. The count
  // stays between 1 and 999.
  const int count = SwingCount(punch.Vibrato, seconds);
  std::vector<Vec3> offsets;
  for (int swing = 0; swing < count; ++swing) {
    // With an elasticity of 0 the odd swings only return to the start value.
    const float side = swing % 2 == 0 ? 1 : -std::clamp(punch.Elasticity, 0.f, 1.f);
    // For 4 swings the sizes are 1, 0.8, 0.6 and 0.4 of the amount.
    offsets.push_back(punch.Amount * side * (1 - static_cast<float>(swing) / (count + 1)));
  }
  return Swing(object, property, std::move(offsets), seconds);
}

}  // namespace

Tween MoveTo(SceneObject& object, Vec3 position, float seconds) {
  // Steers by the world position, so a parent that moves meanwhile does not shift the path.
  return DriveTo(object, kPosition, position, seconds);
}

Tween MoveLocalTo(SceneObject& object, Vec3 position, float seconds, bool snap) {
  return DriveTo(object, snap ? kSnappedPosition : kLocalPosition, position, seconds);
}

Tween MoveLocalXTo(SceneObject& object, float x, float seconds) { return MoveAlong(object, 0, x, seconds); }

Tween MoveLocalYTo(SceneObject& object, float y, float seconds) { return MoveAlong(object, 1, y, seconds); }

Tween ScaleTo(SceneObject& object, Vec3 scale, float seconds) { return DriveTo(object, kScale, scale, seconds); }

Tween RotateTo(SceneObject& object, Vec3 degrees, float seconds) {
  return Drive(object, kAngles, seconds, [degrees](Vec3 start, float t) {
    const Vec3 turn = degrees - start;
    // Takes whole turns off each axis: from 350 to 10 degrees the turn is -340, which becomes 20,
    // so it runs on to 370.
    return start + (turn - 360.f * glm::round(turn / 360.f)) * t;
  });
}

Tween RotateBy(SceneObject& object, Vec3 degrees, float seconds) {
  // Counts on from the kept start angles, since a rotation read back could not tell one whole turn
  // from none.
  return Drive(object, kAngles, seconds, [degrees](Vec3 start, float t) { return start + degrees * t; });
}

Tween PunchScale(SceneObject& object, const Punch& punch, float seconds) {
  // The amount is added to the scale: 0.2 on a scale of 1 peaks at 1.2.
  return PunchProperty(object, kScale, punch, seconds);
}

Tween PunchPosition(SceneObject& object, const Punch& punch, float seconds) {
  return PunchProperty(object, kLocalPosition, punch, seconds);
}

Tween PunchRotation(SceneObject& object, const Punch& punch, float seconds) {
  return PunchProperty(object, kAngles, punch, seconds);
}

Tween ShakePosition(SceneObject& object, const Shake& shake, float seconds) {
  const int count = SwingCount(shake.Vibrato, seconds);
  std::vector<Vec3> offsets;
  float degrees = Random().Range(0.f, 360.f);
  for (int jolt = 0; jolt < count; ++jolt) {
    const float reach = shake.Strength * (shake.FadeOut ? 1 - static_cast<float>(jolt) / (count + 1) : 1);
    offsets.push_back(Vec3(glm::cos(glm::radians(degrees)), glm::sin(glm::radians(degrees)), 0) * reach);
    // Half a turn takes the next jolt to the other side. With a randomness of 90 it lies 90 to 270
    // degrees on from the last, so never closer than a right angle.
    degrees += 180 + Random().Range(-shake.Randomness, shake.Randomness);
  }
  return Swing(object, shake.Snap ? kSnappedPosition : kLocalPosition, std::move(offsets), seconds);
}

}  // namespace farland
