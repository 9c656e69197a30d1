#include "solo/tiny_state_entity.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "solo/sector.h"
#include "solo/state_attack.h"
#include "solo/state_death.h"
#include "solo/state_idle.h"
#include "solo/state_seek.h"
#include "solo/state_skill_back_step.h"
#include "solo/state_skill_multi_attack.h"
#include "solo/state_skill_rush.h"
#include "solo/state_skill_seek.h"
#include "solo/tiny_net_entity.h"

namespace farland::solo {

void tiny_state_entity::AddStates() {
  AddState<state_idle>();
  AddState<state_seek>();
  AddState<state_attack>();
  AddState<state_skill>();
  AddState<state_skill_multi_attack>();
  AddState<state_skill_back_step>();
  AddState<state_skill_rush>();
  AddState<state_death>();
  AddState<state_skill_seek>();
  SetInitialState<state_idle>();
}

void tiny_state_entity::InitializeStates() {
  AddStates();
  InitializeAllStates();
}

void tiny_state_entity::StateUpdate() {
  if (onExit) {
    if (const std::shared_ptr<State> leaving = currentState) leaving->Exit();
    onEnter = true;
    onExit = false;
    currentState = std::exchange(nextState, nullptr);
  } else if (!onEnter) {
    if (const std::shared_ptr<State> state = currentState) state->Execute();
    return;
  }
  onEnter = false;
  // A copy, since the state may ask for another change while it runs.
  if (const std::shared_ptr<State> entered = currentState) {
    entered->Enter();
    entered->Execute();
  }
}

void tiny_state_entity::EntityUpdate(float /*elapsedTime*/) { StateUpdate(); }

void tiny_state_entity::RequestChange(std::type_index type) {
  // Before the machine is built both are none; while a re-entry of the current state is pending both are the same.
  if (currentState == nextState) return;
  if (IsNextState<state_death>()) return;
  SetNextState(type);
}

void tiny_state_entity::ChangeStateNoCheck(std::type_index type) {
  if (nextState && IsDeath()) return;
  SetNextState(type);
}

void tiny_state_entity::SetNextState(std::type_index type) {
  if (!ContainsState(type)) {
    throw std::logic_error("\n" + name() +
                           ".ChangeState() cannot find the state in the machine!\tDid you add the state you are "
                           "trying to change to?\n" +
                           type.name());
  }
  nextState = states.at(type);
  onExit = true;
}

void tiny_state_entity::SetSector(Sector* value) {
  if (value == _sector) return;
  Sector* previous = _sector;
  // Every entity of the simulation is a tiny_net_entity; this base only keeps its machine and sector.
  auto* actor = static_cast<tiny_net_entity*>(this);
  if (previous) previous->OnLeave(value, actor);
  _sector = value;
  if (value) value->OnEnter(previous, actor, previous == nullptr);
}

TakenDamage tiny_state_entity::TakeDamage(int32_t /*damage*/, int32_t /*attacker*/, DamageType /*dmgType*/,
                                          EAttackType /*atkType*/) {
  return {};
}

TakenDamage tiny_state_entity::TakeSkillDamage(int32_t /*damageHP*/, int32_t /*damageMP*/, int32_t /*attacker*/,
                                               uint32_t /*abilityIndex*/, DamageType /*dmgType*/,
                                               EAttackType /*atkType*/) {
  return {};
}

}  // namespace farland::solo
