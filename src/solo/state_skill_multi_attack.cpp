/*
 * Strikes the skill's target up to three times within one skill. Enter fixes the target and the
 * timing, Execute starts a blow when none is running, and the callback set by ProcessFinished ends
 * it, so isPlayingAnimation paces the series. The first blow also records the cast and asks the
 * target for a magic counter, and that answer holds for the later blows. After the third blow, or
 * when a check fails, ProcessCheckDeathAndStateExit chooses what follows.
 */
#include "solo/state_skill_multi_attack.h"

#include "rules/damage_types.h"
#include "solo/battle_calculator.h"
#include "solo/sector.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"

namespace farland::solo {

using namespace TBL;

void state_skill_multi_attack::Enter() {
  State::Enter();
  tiny_net_entity& entity = Entity();
  isPlayingSkill = false;
  isPlayingAnimation = false;
  m_attackSpeed = 0;
  m_nowAttackCount = 0;
  isFinisedStartDelay = false;
  entity.IsMovableState = true;
  m_isMagicCounter = false;
  // Without a valid skill nothing is set up, and the first PlayAttackAnimation takes the exit
  // path.
  if (entity.useSkillInfo().IsValid()) {
    m_skillIndex = entity.useSkillInfo().skillIndex;
    m_skillTargetID = entity.useSkillInfo().targetUnitId;
    m_skillTarget = entity.parent ? entity.parent->GetEntity(m_skillTargetID) : nullptr;
    SettingSkillData();
  }
  entity.SetEnableToSearchAndStop(false);
}

void state_skill_multi_attack::SettingSkillData() {
  tiny_net_entity& entity = Entity();
  // Tripled so that three blows take about the time of one: an ability of 100 gives 300 and a
  // divisor of 3, and a clip of 1.2 seconds plays in 0.4.
  m_attackSpeed = entity.GetAbility(AbilityType_AtkSpeed) * 3;
  const float divisor = static_cast<float>(m_attackSpeed) * 0.01f;
  m_animationClipLength = entity.aniEventTimes.attack.clipLength / divisor;
  m_animationHitLength = entity.aniEventTimes.attack.eventTime / divisor;
}

void state_skill_multi_attack::Exit() {
  tiny_net_entity& entity = Entity();
  m_skillTarget = nullptr;
  entity.m_isSkillPlaying = false;
  entity.IsMovableState = true;
  entity.useSkillInfo().Clear();
  State::Exit();
}

void state_skill_multi_attack::Execute() {
  State::Execute();
  if (!waitingExitState) PlayAttackAnimation();
}

void state_skill_multi_attack::PlayingSkillAnimation() {
  if (isPlayingSkill) return;
  isPlayingSkill = true;
  tiny_net_entity& entity = Entity();
  if (Sector* sector = entity.GetSector()) {
    sector->AddSkillInfo(entity.EntityId, m_skillTargetID, m_skillIndex, entity.position().x, entity.position().z,
                         m_skillSpeed);
  }
  m_isMagicCounter = m_skillTarget && m_skillTarget->ProcessMagicCounter();
}

void state_skill_multi_attack::PlayAttackAnimation() {
  if (isPlayingAnimation) return;
  tiny_net_entity& entity = Entity();
  // Tested before each blow and not just the first, so a series can end after one or two.
  if (entity.IsExistDebuff_Weight_Lv2() || !entity.IsEnableToAction(nullptr) || !entity.useSkillInfo().IsValid() ||
      !m_skillTarget || entity.IsDieReservedOrDeath()) {
    ProcessCheckDeathAndStateExit();
    return;
  }
  // The start delay of 0.1 seconds is waited out once; the flag then lets later blows through.
  if (!isFinisedStartDelay && stateElapsedTime <= 0.1f) return;
  isFinisedStartDelay = true;
  PlayingSkillAnimation();
  tiny_net_entity* target = m_skillTarget.Get();
  isPlayingAnimation = true;
  entity.m_isSkillPlaying = true;

  DamageInfo dmgInfo = BattleCalculator::CalculateDamage(&entity, target);
  // A target that is already dying takes nothing, but the blow is still recorded and counted.
  if (target->IsDieReservedOrDeath()) {
    dmgInfo.totalDamage = dmgInfo.totalMP = dmgInfo.finalDamage = dmgInfo.criticalDamage = 0;
    dmgInfo.dmgType = DamageType::Normal;
  }
  // The damage and the record use the same moment: with a bulletTime of 0.3 and a hit length of
  // 0.2 both get 0.5.
  const float bulletTime = entity.CalculateBulletHitLength(target, m_animationHitLength);
  const TakenDamage taken = entity.ProcessDamageAction(dmgInfo, bulletTime + m_animationHitLength);
  // Asked a second time because the damage just dealt may have doomed the target.
  if (target->IsDieReservedOrDeath()) dmgInfo.dmgType = FLM_Extentions::RemoveHarmDelay(dmgInfo.dmgType);
  // A countered blow is reported as missed; what it took stays taken.
  if (m_isMagicCounter) dmgInfo.SetMiss();
  RecordAndLandBlow(bulletTime + m_animationHitLength, dmgInfo, taken, m_attackSpeed, m_skillTarget);
  // Waits for the whole clip rather than the hit, so the next blow starts after this one has
  // played out.
  ProcessFinished(m_animationClipLength);
}

void state_skill_multi_attack::ProcessFinished(float time) {
  After(time, [this] {
    isPlayingAnimation = false;
    // Counts 1 and 2 return here with isPlayingAnimation lowered, and the next Execute strikes
    // again; count 3 goes on to the exit.
    if (++m_nowAttackCount < MULTIPLE_ATTACK_COUNT) return;
    // Cleared before the exit check, which would otherwise take the spent skill for a pending one
    // and cast it again.
    Entity().useSkillInfo().Clear();
    ProcessCheckDeathAndStateExit();
  });
}

void state_skill_multi_attack::ProcessCheckDeathAndStateExit() {
  if (!TakeDueDeath()) ProcessCheckStateExit();
}

void state_skill_multi_attack::ProcessCheckStateExit() {
  if (TakeDueDeath()) return;
  tiny_net_entity& entity = Entity();
  bool seek = false;
  // With player input waiting, target and skill are not looked at, and seek stays false.
  if (!entity.userInput.isValid) {
    if (entity.useSkillInfo().IsValid()) {
      waitingExitState = true;
      entity.ChangeSkillState(entity.useSkillInfo().applyAbilityType);
    }
    tiny_net_entity* target = entity.Target();
    if (target && !target->IsDeath() && !target->IsDieReserved(false)) {
      // A live target out of reach, or a switch of aggro, calls for walking; an NPC skill is tried
      // just when neither holds.
      if (!entity.IsAttackableDistance(target, true) || entity.CheckNextAggroTarget()) {
        seek = true;
      } else if (entity.CheckUseNpcSkill()) {
        return;
      }
    }
  }
  // This later request replaces the skill state's, unless that was a re-entry of this state.
  SeekOrIdle(seek);
}

}  // namespace farland::solo
