/*
 * Turns touches into a smoothed scale and position for one target object. Configure reads the
 * target, speeds and limits, OnEnable puts the target back to its defaults, and OnFrame applies
 * the touches. Exactly two touches zoom; otherwise the first touch drags.
 */
#include "ui/framework/transform_control.h"

#include "engine/input/input.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(TransformControl);

void TransformControl::Configure(LayoutReader& layout) {
  layout.Read("target", targetObjTrans);
  layout.Read("zoomOutMin", zoomOutMin);
  layout.Read("zoomOutMax", zoomOutMax);
  layout.Read("moveSpeed", moveSpeed);
  layout.Read("zoomSpeed", zoomSpeed);
  layout.Read("limitPosX", limitPosX);
  layout.Read("limitPosY", limitPosY);
  layout.Read("limitLeftPosX", limitLeftPosX);
  layout.Read("limitLeftPosY", limitLeftPosY);
}

void TransformControl::OnEnable() {
  if (!targetObjTrans) return;
  targetObjTrans->SetLocalPosition({defaultPos, 0});
  targetObjTrans->SetLocalScale(defaultSize);
}

void TransformControl::OnFrame() {
  const auto& touches = Input::Touches();
  if (!targetObjTrans || touches.empty()) return;
  // A frame of 0.02 s covers 0.2 of the way to the wanted value. The cap at 1 keeps a long frame
  // from overshooting it and its limits.
  const float follow = std::min(Clock::Delta() * 10, 1.f);
  if (touches.size() == 2) {
    const Vec2 span = touches[0].position - touches[1].position;
    // Undoing both deltas gives the earlier span: fingers now 320 apart and 300 before give 20,
    // which enlarges; a negative spread shrinks.
    const float spread = glm::length(span) - glm::length(span - touches[0].delta + touches[1].delta);
    const Vec3 scale = targetObjTrans->LocalScale();
    const float wanted = glm::clamp(scale.x + spread * Clock::Delta() * zoomSpeed, zoomOutMin, zoomOutMax);
    targetObjTrans->SetLocalScale(glm::mix(scale, Vec3(wanted), follow));
  } else if (touches[0].phase == TouchPhase::Moved) {
    const Vec2 x = leftRotate ? limitLeftPosX : limitPosX, y = leftRotate ? limitLeftPosY : limitPosY;
    const Vec3 place = targetObjTrans->LocalPosition();
    const Vec2 wanted = glm::clamp(Vec2(place) + touches[0].delta * moveSpeed, {x[0], y[0]}, {x[1], y[1]});
    targetObjTrans->SetLocalPosition(glm::mix(place, Vec3(wanted, 0), follow));
  }
}

}  // namespace farland
