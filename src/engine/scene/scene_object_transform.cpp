#include "engine/scene/scene_object.h"

#include "engine/scene/component.h"

namespace farland {

// Setting what is already there touches nothing below, which matters for crowds that mostly stand still.
void SceneObject::SetLocalPosition(Vec3 position) {
  if (_Local.position == position) return;
  _Local.position = position;
  Moved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
  if (_Local.rotation == rotation) return;
  _Local.rotation = rotation;
  _LocallyRolled = rotation.z != 0 && rotation.x == 0 && rotation.y == 0;
  Moved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  if (_Local.scale == scale) return;
  _Local.scale = scale;
  Moved();
}

void SceneObject::SetPosition(Vec3 position) { SetLocalPosition(_Parent ? _Parent->ToLocal(position) : position); }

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
  _World = _Local;
  if (_Parent) {
    _World.position = _Parent->ToWorld(_Local.position);
    _World.rotation = _Parent->_World.rotation * _Local.rotation;
    _World.scale = _Parent->_World.scale * _Local.scale;
  }
  _WorldStale = false;
  return _World;
}

void SceneObject::Moved() {
  InvalidateWorld();
  if (_MoveListener && !_Dying) _MoveListener->Call("OnMoved", &Component::OnMoved);
}

void SceneObject::InvalidateWorld() {
  // Everything below a stale object is stale already.
  if (_WorldStale) return;
  _WorldStale = true;
  if (_WorldListener) _WorldListener->Call("OnWorldMoved", &Component::OnWorldMoved);
  if (!_HasChildren) return;
  for (SceneObject* child : _Children) child->InvalidateWorld();
}

}  // namespace farland
