#pragma once

#include <cstdint>
#include <functional>

#include "data/tables/table_fwd.h"
#include "engine/rx/observable.h"
#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"
#include "support/checked_ptr.h"

namespace farland {

class Entity;
class Unit2D;

// What the world's units, triggers and title bars ask of the field controller, which offers it as it is made; none is
// offered once the controller is gone.
struct FieldOrders {
  using Ability = TBL::FLM_ApplyAbility::Ability;

  // Choosing: the unit attacked or the loot walked to, the unit selected (which also sets SelectTarget).
  std::function<void(Ref<Entity> target)> SetAttackTarget;
  std::function<void(Ref<Unit2D> unit)> SetClickUnit;
  // A tap on a unit's title, kept for after an action that is playing.
  std::function<void(Ref<Unit2D> unit)> ReserveChangeTarget;
  // Forgets the destination and hides its marker.
  std::function<void()> DropMovePosition;
  // A walk asked for as if tapped, kept for after an action that is playing.
  std::function<void(Vec3 pos, bool clearClickTarget)> ReserveMovePos;
  // Also ends the auto-hunt and drops every target.
  std::function<void()> StopMoving;
  std::function<void(int32_t npcIndex, int32_t entityId, bool isMainQuestNpc)> NpcClick;
  // Teleports: straight away, or once the trigger's checks pass; a unit that leaves the map, whose target is dropped
  // (the player's own stops where it stands).
  std::function<void(int32_t teleportIndex, bool enableDie)> MoveServer;
  std::function<void(int32_t teleportIndex)> TriggerMoveServer;
  std::function<void(Ref<Unit2D> unit)> UseTeleport;
  // Skills: the player is steering by hand; not too badly overweight to attack; the nearest unit that the ability
  // may take, selected; the request, true when it was sent.
  std::function<bool()> IsPlayerInput;
  std::function<bool()> EnableAttack;
  std::function<void(const Unit2D& owner, const Ability& ability)> FindRandomSearchForSkill;
  std::function<bool(int32_t targetId, int32_t skillIndex, bool isAuto)> SendUserSkill;
};

// The field controller's choices on the map, which the world's units read and keep up: the unit under attack, the one
// selected, the destination, and how long the fight lasts. The controller is such a record; a unit that arrives, dies
// or fights sets it as the controller would.
class FieldTargets {
 public:
  // The record of the field controller that lives, and its orders; null while there is none.
  static Checked<FieldTargets> Held();
  static Checked<const FieldOrders> Orders();

  // A unit under attack, or loot that the player walks to.
  const Ref<Entity>& AttackTarget() const { return _AttackTarget; }
  const Ref<Unit2D>& ClickUnit() const { return clickUnit; }
  // The server has accepted a destination, MovePosition, that the unit has not reached yet.
  bool HasMovePosition() const { return _hasMovePosition; }
  // The flag alone; the controller's SetHasMovePosition(false) also forgets the destination and hides its marker.
  void SetHasMovePos(bool flag) { _hasMovePosition = flag; }
  void UpdateLastBattleTime();
  // Whether the player still counts as fighting.
  bool CheckExistLastBattle(bool showMessage) const;

  Observable<int32_t> SelectTarget;  // The selected unit's entity id; 0 for none.
  Vec3 PlayerDestination{0};         // The last one asked for; the unit clears it on arrival.
  Vec3 MovePosition{0};
  bool ArrivedCheck = false;  // Cleared by a touch, set by the unit when it arrives.
  double LastBattleTime = 0;  // The Clock::Now() at which the fight is over.

 protected:
  // Held, with its orders, while `owner` lives.
  void Hold(Owner owner, FieldOrders orders);

  Ref<Entity> _AttackTarget;
  Ref<Unit2D> clickUnit;
  bool _hasMovePosition = false;
};

}  // namespace farland
