#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "rules/entity_enums.h"

namespace farland {

class Unit2D;

// Something that stands in the field: a unit, a dropped item or a pet.
//
// Entities are pooled, but a release ends one as a destruction would: every Ref to it tests false from then on, and
// whatever it owned (timers, subscriptions, requests) is over. Nothing can reach into the object's next life.
class Entity : public Component {
 public:
  using Direction = farland::Direction;

  virtual EEntityKind GetEntityKind() const { return EEntityKind::None; }
  bool IsUnit() const { return GetEntityKind() == EEntityKind::Pc || GetEntityKind() == EEntityKind::Npc; }
  // Null for anything else. Cheaper than a cast, for walks over the whole field.
  virtual Unit2D* AsUnit() { return nullptr; }

  // Where it is drawn. The three names mean the same.
  Vec3 position() const { return Object().Position(); }
  Vec3 netPosition() const { return position(); }
  Vec3 GetEntityPos() const { return position(); }
  // Where the server last put a unit; zero for other entities.
  virtual Vec3 unitPosition() const { return Vec3(0); }
  virtual void SetStartPos(Vec3 /*position*/) {}
  // The object's yaw in whole degrees.
  int32_t Rot() const;

  virtual bool IsDeath() const { return false; }
  virtual bool IsDeathOrDeathAnimation() const { return IsDeath(); }

  // Once a frame, for a registered entity that is awake; it is registered awake. One with nothing to do calls
  // RestUpdates, and the manager's walk passes it by until it calls WakeUpdates.
  virtual void EntityUpdate() { RestUpdates(); }
  // Returns the object to its pool. To take a registered entity out of the field, ask the EntityManager.
  virtual void Release();

  int32_t EntityId = 0;    // The server's; 0 for a pet.
  int32_t EntityType = 0;  // Its row in the unit, item or pet table.
  // The target search keeps its scores here.
  int32_t SearchPoint = 0;
  int32_t DistancePoint = 0;
  bool Npc = false;  // Everything but a player.

 protected:
  void OnCreate() override { _TemplateChildren = static_cast<int16_t>(Object().ChildCount()); }

  void RestUpdates();
  // Wakes it during the frame's walk too, if the walk has not passed its place yet.
  void WakeUpdates();

 private:
  friend class EntityManager;

  // These fill the object's first cache line, with the component's own members.
  bool _Resting = false;
  int16_t _TemplateChildren = 0;  // Later children are effects and sounds of one life.
  uint32_t _UpdateOrder = 0;      // Its place among the manager's updates; 0 while it is not registered.
};

}  // namespace farland
