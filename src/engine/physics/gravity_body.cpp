/*
 * Moves a side-on body by its velocity in the fixed step, stops it at its floor and tests contacts
 * in x-y, leaving z unbounded.
 */
#include "engine/physics/gravity_body.h"

#include <limits>

#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(GravityBody);

void GravityBody::Configure(LayoutReader& layout) {
  BoxCollider::Configure(layout);
  // Set before the read, so that a layout without a floor keeps the object's starting height.
  Floor = Object().LocalPosition().y;
  layout.Read("floor", Floor);
  layout.Read("gravityScale", GravityScale);
}

ProbeReach GravityBody::Reach() const {
  const Vec3 half = WorldHalfSize();
  return {WorldCenter(), {half.x, half.y, ProbeReach::kEverywhere}};
}

bool GravityBody::Touches(const Collider& other) const {
  const auto* box = dynamic_cast<const BoxCollider*>(&other);
  if (!box) return false;
  const Vec3 gap = glm::abs(WorldCenter() - box->WorldCenter()) - WorldHalfSize() - box->WorldHalfSize();
  return gap.x < 0 && gap.y < 0;
}

void GravityBody::OnFixedStep() {
  if (!Simulated) return;
  // Gravity changes the velocity first, so this step's move already uses the new value.
  Velocity.y -= kGravity * GravityScale * Clock::Delta();
  Vec3 position = Object().LocalPosition() + Vec3(Velocity, 0) * Clock::Delta();
  if (position.y <= Floor) {
    position.y = Floor;
    Velocity.y = 0;
  } else if (Velocity.y == 0) {
    Velocity.y = -std::numeric_limits<float>::min();  // the top of a jump is no rest
  }
  Object().SetLocalPosition(position);
}

}  // namespace farland
