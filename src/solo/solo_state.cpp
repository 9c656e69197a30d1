/*
 * Gives the AI states their delayed steps, path stops and common changes of state. A delayed step
 * waits in a routine and runs only if the entity is still there and the state still current; the
 * hit of a basic blow is such a step. The helpers that leave a state set waitingExitState first,
 * which the states' Execute methods read to start nothing more.
 */
#include "solo/solo_state.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/scene/clock.h"
#include "engine/scene/routine.h"
#include "rules/damage_types.h"
#include "solo/sector.h"
#include "solo/state_death.h"
#include "solo/state_idle.h"
#include "solo/state_seek.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"

namespace farland::solo {
namespace {

// The wait of a delayed step. It keeps the entity, and with it the state, for as long as it waits; the step is dropped
// when the entity has left its dungeon meanwhile.
Routine DelayedStep(double seconds, std::shared_ptr<tiny_state_entity> keep, Ref<tiny_net_entity> entity,
                    const solo_state* state, std::function<void()> step) {
  co_await UnscaledSeconds(seconds);
  // Tested after the wait, because the entity may have been removed or changed its state
  // meanwhile.
  if (!entity || entity->IsRemoved() || !state->IsCurrent()) co_return;
  step();
}

}  // namespace

tiny_net_entity& solo_state::Entity() const {
  // The casts are unchecked: the state must be attached to a machine, and that machine must be a
  // tiny_net_entity.
  return static_cast<tiny_net_entity&>(static_cast<tiny_state_entity&>(*machine));
}

float solo_state::Now() { return static_cast<float>(Clock::Now()); }

bool solo_state::IsCurrent() const { return isStateValid && machine && IsValidState(*machine); }

bool solo_state::TakeDueDeath() {
  tiny_net_entity& entity = Entity();
  if (!entity.IsDieReserved(true)) return false;
  // Cleared before the change, so that the same reservation is not taken a second time.
  entity.ClearDieReserved();
  waitingExitState = true;
  entity.ChangeState<state_death>();
  return true;
}

void solo_state::StopThen(std::function<void()> then) {
  // Set before the stop is requested, so that Execute starts nothing while the path follower comes
  // to rest.
  waitingExitState = true;
  Entity().PathfinderStop([this, then = std::move(then)] {
    if (IsCurrent()) then();
  });
}

// The wait is cut, not rounded: 0.6667 seconds become 0.666. An entity without a dungeon owns its
// wait itself.
void solo_state::After(float seconds, std::function<void()> step) {
  tiny_net_entity& entity = Entity();
  // Whole milliseconds of the wall clock, which runs on while a scripted sequence holds the simulation.
  const double wait = std::trunc(static_cast<double>(seconds) * 1000) / 1000;
  // The dungeon owns the wait, so that no swing of this dungeon lands in the next map.
  const Owner owner = entity.parent ? Owner(entity.parent) : Owner(&entity);
  RunRoutine(owner, DelayedStep(wait, entity.weak_from_this().lock(), &entity, this, std::move(step)));
}

void solo_state::LandBlow(float seconds, DamageInfo dmgInfo, Ref<tiny_net_entity> unitTarget) {
  After(seconds, [this, dmgInfo, unitTarget] {
    // The delayed step has checked the attacker only; the target may have gone during the wait.
    if (!unitTarget) return;
    tiny_net_entity& entity = Entity();
    tiny_net_entity* target = unitTarget.Get();
    if (target->Npc) target->SetTargetEntityIfNone(&entity);
    // The flinch comes before the test for a dying target, so a blow that must not cause one needs
    // its harm-delay kind removed beforehand, as state_attack does.
    if (FLM_Extentions::IsHarmDelay(dmgInfo.dmgType)) target->ProcessDamageStiffness();
    if (target->IsDieReservedOrDeath() || !entity.parent) return;
    const auto attackType =
        entity.IsRangeAttackUnit() ? TBL::ApplyAbilityType_RangeAttack : TBL::ApplyAbilityType_NearAttack;
    entity.parent->RegisterDamageAction(entity.EntityId, target->EntityId, static_cast<int32_t>(dmgInfo.dmgType),
                                        dmgInfo.damageHP, dmgInfo.damageMP, static_cast<int32_t>(attackType), false);
  });
}

void solo_state::RecordAndLandBlow(float seconds, DamageInfo dmgInfo, const TakenDamage& taken, int32_t atkSpeed,
                                   Ref<tiny_net_entity> unitTarget) {
  tiny_net_entity& entity = Entity();
  if (Sector* sector = entity.GetSector()) {
    // The target's HP and MP are those at the start of the blow, not at its hit.
    sector->AddAttackData(entity.EntityId, unitTarget->EntityId, entity.position().x, entity.position().z,
                          static_cast<uint16_t>(atkSpeed), static_cast<int32_t>(dmgInfo.dmgType), unitTarget->CurHP,
                          static_cast<uint16_t>(unitTarget->CurMP), taken.damageHP);
  }
  // The amounts taken replace the calculated ones, so the queue reports the same HP damage as the
  // sector record: with 500 calculated and 120 taken, both carry 120.
  dmgInfo.damageHP = taken.damageHP;
  dmgInfo.damageMP = taken.damageMP;
  LandBlow(seconds, dmgInfo, std::move(unitTarget));
}

void solo_state::SeekOrIdle(bool seek) {
  waitingExitState = true;
  if (seek) {
    Entity().ChangeState<state_seek>();
  } else {
    Entity().ChangeState<state_idle>();
  }
}

}  // namespace farland::solo
