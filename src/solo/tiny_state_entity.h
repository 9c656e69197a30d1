#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>

#include "engine/scene/ref.h"
#include "foundation/state_machine.h"
#include "rules/damage_types.h"
#include "rules/entity_enums.h"

namespace farland::solo {

class Sector;

// What a target really lost to one blow or ability.
struct TakenDamage {
  int32_t damageHP = 0;
  int32_t damageMP = 0;
};

// The base of every entity of the solo simulation: one instance of each AI state, the machine that steps them once
// a frame, and the entity's sector. A change of state is only asked for; the next step makes it, so the last
// request of a frame wins, except that nothing overrides a pending death or a pending re-entry of the current state.
// Entities are held by shared_ptr: a swing that waits for its hit shares its entity and state, and buffs name their
// giver by a Ref that tests false once the giver is gone.
class tiny_state_entity : public MachineInterface,
                          public Lifetime,
                          public std::enable_shared_from_this<tiny_state_entity> {
 public:
  // Registers the states and enters the idle state at the first step.
  virtual void InitializeStates();
  // One step of the machine.
  void StateUpdate();
  virtual void EntityUpdate(float elapsedTime);

  // Ignores only a pending change of a dead entity. Nothing in the simulation calls it.
  void ChangeStateNoCheck(std::type_index type);
  template <class T>
  void ChangeStateNoCheck() {
    ChangeStateNoCheck(typeid(T));
  }

  Sector* GetSector() const { return _sector; }
  // Leaves the old sector for the new one; none leaves without entering another.
  void SetSector(Sector* value);

  // The entity overrides these; here nothing is taken.
  virtual TakenDamage TakeDamage(int32_t damage, int32_t attacker, DamageType dmgType, EAttackType atkType);
  virtual TakenDamage TakeSkillDamage(int32_t damageHP, int32_t damageMP, int32_t attacker, uint32_t abilityIndex,
                                      DamageType dmgType, EAttackType atkType);
  virtual bool IsDeath() const { return false; }

 protected:
  tiny_state_entity() = default;
  ~tiny_state_entity() override = default;

  // The nine AI states, idle first.
  virtual void AddStates();
  void RequestChange(std::type_index type) override;

 private:
  // Throws std::logic_error for a state that the machine lacks.
  void SetNextState(std::type_index type);

  Sector* _sector = nullptr;
};

}  // namespace farland::solo
