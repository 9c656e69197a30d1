/*
 * Strikes the target again and again. Execute starts a blow when none is running, and two delayed
 * steps land its hit and end it. The end of the blow either stays in this state, so that the next
 * frame starts another, or moves on to a different one. isPlayingAnimation separates the blows,
 * and the start delay is served once per entry.
 */
#include "solo/state_attack.h"

#include "rules/classifications.h"
#include "rules/damage_types.h"
#include "solo/battle_calculator.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"

namespace farland::solo {

using namespace TBL;

void state_attack::Enter() {
  State::Enter();
  tiny_net_entity& entity = Entity();
  isFinisedStartDelay = false;
  isPlayingAnimation = false;
  CalculateAttackSpeed();
  entity.SetHasPosition(false);
  entity.SetEnableToSearchAndStop(false);
  entity.IsMovableState = false;
}

void state_attack::Exit() {
  // Blows do not reset this flag when they end, so it stays set between two of them.
  Entity().m_IsAttacking = false;
  Entity().IsMovableState = true;
  State::Exit();
}

void state_attack::Execute() {
  State::Execute();
  if (!waitingExitState) PlayAttackAnimation();
}

void state_attack::CalculateAttackSpeed() {
  tiny_net_entity& entity = Entity();
  // A speed of 0 makes the waits endless, as the division says.
  const float speed = static_cast<float>(entity.GetAbility(AbilityType_AtkSpeed)) * 0.01f;
  // An attack speed of 200 gives a divisor of 2, so a clip of 1 second lasts 0.5 and a hit at 0.4
  // falls at 0.2.
  m_animationClipLength = entity.aniEventTimes.attack.clipLength / speed;
  m_animationHitLength = entity.aniEventTimes.attack.eventTime / speed;
}

void state_attack::PlayAttackAnimation() {
  if (isPlayingAnimation) return;
  tiny_net_entity& entity = Entity();
  tiny_net_entity* target = entity.Target();
  // Checked before the start delay, so a lost or dying target ends the state at once and without a
  // blow.
  if (entity.IsExistDebuff_Weight_Lv2() || !entity.IsEnableToAction(nullptr) || entity.IsDieReservedOrDeath() ||
      !target || target->IsDieReservedOrDeath()) {
    ProcessCheckDeathAndStateExit();
    return;
  }
  if (!isFinisedStartDelay && stateElapsedTime <= 0.1f) return;
  isFinisedStartDelay = true;
  entity.m_IsAttacking = true;
  isPlayingAnimation = true;

  DamageInfo dmgInfo = BattleCalculator::CalculateDamage(&entity, target);
  // The flight time is added to the hit time: 0.2 and 0.3 seconds give 0.5. ProcessDamageAction
  // and RecordAndLandBlow must get the same sum, so that a reserved death and the hit fall
  // together. The end of the blow follows the clip alone and does not wait for the flight.
  const float bulletTime = entity.CalculateBulletHitLength(target, m_animationHitLength);
  // The blow takes its damage now; a lethal one dies at the moment of the hit.
  const TakenDamage taken = entity.ProcessDamageAction(dmgInfo, bulletTime + m_animationHitLength);
  const bool tutorialPlayer = !target->Npc && entity.parent && entity.parent->MapMode == TBL::ModeType_Tutorial;
  // Without the harm-delay kind LandBlow causes no flinch, which spares a target already dying and
  // the player in the tutorial.
  if (target->IsDieReservedOrDeath() || tutorialPlayer) {
    dmgInfo.dmgType = FLM_Extentions::RemoveHarmDelay(dmgInfo.dmgType);
  }
  RecordAndLandBlow(bulletTime + m_animationHitLength, dmgInfo, taken, entity.GetAbility(AbilityType_AtkSpeed), target);
  ProcessFinished(m_animationClipLength);
}

void state_attack::ProcessFinished(float time) {
  After(time, [this] {
    // Released before the exit check, because a state that stays needs it to start the next blow.
    isPlayingAnimation = false;
    ProcessCheckDeathAndStateExit();
    // A changed attack speed counts from the next blow; the waits of the current one were fixed at
    // its start.
    CalculateAttackSpeed();
  });
}

void state_attack::ProcessCheckDeathAndStateExit() {
  if (!TakeDueDeath()) ProcessCheckStateExit();
}

void state_attack::ProcessCheckStateExit() {
  if (TakeDueDeath()) return;
  tiny_net_entity& entity = Entity();
  if (entity.useSkillInfo().IsValid()) {
    StopThen([this] { Entity().ChangeSkillState(Entity().useSkillInfo().applyAbilityType); });
  }
  tiny_net_entity* target = entity.Target();
  bool seek = false;
  // User input ends the series in state_idle, even with a living target in reach. A target whose
  // death is only reserved counts as dead here.
  if (!entity.userInput.isValid && target && !target->IsDeath() && !target->IsDieReserved(false)) {
    if (entity.IsAttackableDistance(target, true) && !entity.CheckNextAggroTarget()) {
      // Stay: the next frame starts the next blow.
      entity.CheckUseNpcSkill();
      return;
    }
    seek = true;
  }
  SeekOrIdle(seek);
}

}  // namespace farland::solo
