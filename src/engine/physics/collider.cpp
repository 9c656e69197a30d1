/*
 * Gives the shapes their exact ray and touch tests and passes their changes on to Physics.
 * Enabling registers a collider there and disabling takes it out; in between, moving or reshaping
 * a box marks its cached bounds for refitting. Reach is the coarse filter that runs before
 * Touches, so it has to cover whatever Touches could accept.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <limits>

#include "engine/physics/physics.h"
#include "engine/scene/layout.h"

namespace farland {
namespace {

// Lets a flat box that lies on the ground be hit before the ground is.
constexpr float kLeastHalfThickness = 0.005f;

}  // namespace

FARLAND_COMPONENT(BoxCollider);
FARLAND_COMPONENT(CapsuleCollider);
FARLAND_COMPONENT(GroundCollider);

void Collider::OnEnable() { EngineLocal<Physics>()._Add(*this); }

void Collider::OnDisable() { EngineLocal<Physics>()._Remove(*this); }

void Collider::OnWorldMoved() { EngineLocal<Physics>()._Unfit(_Slot); }

void BoxCollider::SetCenter(Vec3 center) {
  _Center = center;
  // A box that is not running needs no notice, because Physics copies its center and size when it
  // is enabled.
  if (IsActiveAndEnabled()) EngineLocal<Physics>()._Reshape(*this);
}

void BoxCollider::SetSize(Vec3 size) {
  _Size = size;
  if (IsActiveAndEnabled()) EngineLocal<Physics>()._Reshape(*this);
}

void BoxCollider::Configure(LayoutReader& layout) {
  layout.Read("center", _Center);
  layout.Read("size", _Size);
}

void BoxCollider::TakeCopy(const Component& original, const ObjectCopies&) {
  const auto& from = static_cast<const BoxCollider&>(original);
  _Center = from._Center;
  _Size = from._Size;
}

// Clips the ray against the three pairs of faces in the box's own frame. Scale goes into the half
// size, not the ray, so distances stay in world units. For a box 2 wide at x = 0 and a ray from x
// = -5 along +x, enter is 4 and leave is 6.
std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
  const Quat toBox = glm::inverse(Object().Rotation());
  const Vec3 origin = toBox * (ray.origin - WorldCenter());
  const Vec3 direction = toBox * ray.direction;
  const Vec3 half = glm::max(WorldHalfSize(), kLeastHalfThickness);

  float enter = std::numeric_limits<float>::lowest();
  float leave = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-8f) {
      if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
      continue;
    }
    const float low = (-half[axis] - origin[axis]) / direction[axis];
    const float high = (half[axis] - origin[axis]) / direction[axis];
    enter = std::max(enter, std::min(low, high));
    leave = std::min(leave, std::max(low, high));
  }
  // A negative enter means that the ray starts inside the box or beyond it.
  if (enter < 0 || enter > leave) return std::nullopt;
  return enter;
}

void CapsuleCollider::Configure(LayoutReader& layout) {
  layout.Read("center", Center);
  layout.Read("radius", Radius);
}

float CapsuleCollider::WorldRadius() const {
  const Vec3 scale = glm::abs(Object().Scale());
  return Radius * std::max(scale.x, scale.z);
}

ProbeReach CapsuleCollider::Reach() const {
  const float radius = WorldRadius();
  return {Object().ToWorld(Center), {radius, ProbeReach::kEverywhere, radius}};
}

bool CapsuleCollider::Touches(const Collider& other) const {
  const BoxCollider* box = other.AsBox();
  if (!box) return false;
  const Vec3 offset = (Object().ToWorld(Center) - box->WorldCenter()) * Vec3(1, 0, 1);
  // How far the center lies outside the box on each of its axes, 0 within it. Excesses of 0.3 and
  // 0.4 give a distance of 0.5, which a radius of 0.6 touches.
  const Vec3 outside = glm::max(glm::abs(glm::inverse(box->Object().Rotation()) * offset) - box->WorldHalfSize(), 0.f);
  return glm::length(outside) < WorldRadius();
}

std::optional<float> GroundCollider::Intersect(const Ray& ray) const {
  const float height = ray.origin.y - Object().Position().y;
  if (height < 0 || ray.direction.y >= 0) return std::nullopt;
  return height / -ray.direction.y;
}

}  // namespace farland
