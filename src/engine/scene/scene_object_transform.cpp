#include "engine/scene/scene_object.h"

#include "engine/scene/component.h"

namespace farland {
namespace {

bool IsIdentity(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  return position == Vec3(0) && rotation == Quat(1, 0, 0, 0) && scale == Vec3(1);
}

}  // namespace

// Setting what is already there touches nothing below, which matters for crowds that mostly stand still.
void SceneObject::SetLocalPosition(Vec3 position) {
  Pose& local = LocalPose();
  if (local.position == position) return;
  local.position = position;
  Moved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
  Pose& local = LocalPose();
  if (local.rotation == rotation) return;
  local.rotation = rotation;
  _LocallyRolled = rotation.z != 0 && rotation.x == 0 && rotation.y == 0;
  Moved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  Pose& local = LocalPose();
  if (local.scale == scale) return;
  local.scale = scale;
  Moved();
}

// Where the local pose is the world pose, so is a point.
void SceneObject::SetPosition(Vec3 position) {
  SetLocalPosition(!_LocalInWorld && _Parent ? _Parent->ToLocal(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
  SetLocalRotation(_Parent ? glm::conjugate(_Parent->Rotation()) * rotation : rotation);
}

Vec3 SceneObject::ToWorld(Vec3 localPoint) const {
  const Pose& world = World();
  return world.position + world.rotation * (world.scale * localPoint);
}

Vec3 SceneObject::ToLocal(Vec3 worldPoint) const {
  const Pose& world = World();
  Vec3 point = glm::conjugate(world.rotation) * (worldPoint - world.position);
  for (int axis = 0; axis < 3; ++axis) point[axis] = world.scale[axis] != 0 ? point[axis] / world.scale[axis] : 0;
  return point;
}

const SceneObject::Pose& SceneObject::World() const {
  if (!_WorldStale) return _World;
  _WorldStale = false;
  if (_LocalInWorld) return _World;
  if (_Parent) {
    const Pose& outer = _Parent->World();
    if (!IsIdentity(outer.position, outer.rotation, outer.scale)) {
      _World.position = _Parent->ToWorld(_Local.position);
      _World.rotation = outer.rotation * _Local.rotation;
      _World.scale = outer.scale * _Local.scale;
      return _World;
    }
  }
  _World = _Local;
  _LocalInWorld = true;
  return _World;
}

void SceneObject::SetMoveListener(Component* listener) {
  _MoveListener = listener;
  _HasMoveListener = listener != nullptr;
  if (!_HasWorldListener) _Listener = listener;
}

void SceneObject::SetWorldListener(Component* listener) {
  _HasWorldListener = listener != nullptr;
  _Listener = _HasWorldListener ? listener : _MoveListener;
}

void SceneObject::Moved() {
  InvalidateWorld();
  if (_HasMoveListener && !_Dying)
    (_HasWorldListener ? _MoveListener : _Listener)->Call("OnMoved", &Component::OnMoved);
}

void SceneObject::InvalidateWorld() {
  // Everything below a stale object is stale already.
  if (_WorldStale) return;
  _WorldStale = true;
  if (_HasWorldListener) _Listener->Call("OnWorldMoved", &Component::OnWorldMoved);
  if (!_HasChildren) return;
  if (_ManyChildren) {
    for (SceneObject* child : _Children) child->ParentMoved();
    return;
  }
  for (SceneObject* child : _FewChildren) {
    if (child) child->ParentMoved();
  }
}

// A child's local pose stands in _World only while its parent's world pose is the identity, and that pose is fresh
// then: it goes stale before it changes, which tells the children.
void SceneObject::ParentMoved() {
  KeepLocalApart();
  InvalidateWorld();
}

void SceneObject::KeepLocalApart() {
  if (!_LocalInWorld) return;
  _Local = _World;
  _LocalInWorld = false;
}

}  // namespace farland
