/*
 * Plays one pending skill. Enter copies the request into the state, Execute tries each frame to
 * start the cast, and two delayed steps then apply the skill and end the cast. isPlayingAnimation
 * keeps the frames in between from starting it again. A finished cast clears the request and goes
 * on to state_idle unless a death is due, while a cast refused at the start leaves the request in
 * place.
 */
#include "solo/skill_cast_state.h"

#include <algorithm>

#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "solo/sector.h"
#include "solo/state_idle.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"

namespace farland::solo {

using namespace TBL;

void skill_cast_state::Enter() {
  State::Enter();
  tiny_net_entity& entity = Entity();
  isFinisedStartDelay = false;
  isPlayingAnimation = false;
  entity.IsMovableState = false;
  // Without a valid request the fields keep the values of an earlier cast; CanCast then refuses,
  // so they are not used for a new one.
  if (entity.useSkillInfo().IsValid()) TakePendingSkill();
  entity.SetEnableToSearchAndStop(false);
}

void skill_cast_state::TakePendingSkill() {
  tiny_net_entity& entity = Entity();
  m_skillIndex = entity.useSkillInfo().skillIndex;
  m_skillTargetID = entity.useSkillInfo().targetUnitId;
  // Looked up once, when the skill is taken. Without a dungeon the target is null, which
  // state_skill refuses and the base CanCast accepts.
  m_skillTarget = entity.parent ? entity.parent->GetEntity(m_skillTargetID) : nullptr;
  SettingSkillData();
}

void skill_cast_state::SettingSkillData() {
  tiny_net_entity& entity = Entity();
  const auto skill = TableManager::GetSkill(m_skillIndex);
  // A skill without a table row uses the buff clip.
  const AnimationEventTime& clip =
      skill && skill->Animation == "skill" ? entity.aniEventTimes.skill : entity.aniEventTimes.buff;
  m_skillSpeed = entity.GetAbility(AbilityType_CastSpeed) * SpeedFactor();
  // The speed is a percentage: at 150 the divisor is 1.5 and a clip of 0.9 seconds takes 0.6. With
  // a jump's factor of 3 the divisor is 4.5, and a clip of 0.45 seconds would take 0.1 but is
  // raised to 0.2.
  const float divisor = static_cast<float>(m_skillSpeed) * 0.01f;
  m_animationClipLength = clip.clipLength / divisor;
  m_animationHitLength = clip.eventTime / divisor;
  // A jump lasts at least this long; its hit is not held back.
  if (SpeedFactor() > 1) m_animationClipLength = std::max(m_animationClipLength, 0.2f);
}

void skill_cast_state::Exit() {
  m_skillTarget = nullptr;
  Entity().m_isSkillPlaying = false;
  Entity().IsMovableState = true;
  State::Exit();
}

void skill_cast_state::Execute() {
  State::Execute();
  if (!waitingExitState) PlaySkillAnimation();
}

bool skill_cast_state::CanCast() {
  tiny_net_entity& entity = Entity();
  return !entity.IsExistDebuff_Weight_Lv2() && entity.IsEnableToAction(nullptr) && entity.useSkillInfo().IsValid() &&
         !entity.IsDieReservedOrDeath();
}

void skill_cast_state::PlaySkillAnimation() {
  if (isPlayingAnimation) return;
  // Asked again each frame during the start delay, so an entity that loses the ability to act in
  // that time leaves without casting.
  if (!CanCast()) {
    ProcessCheckDeathAndStateExit();
    return;
  }
  if (!isFinisedStartDelay && stateElapsedTime <= 0.1f) return;
  tiny_net_entity& entity = Entity();
  isPlayingAnimation = true;
  isFinisedStartDelay = true;
  entity.m_isSkillPlaying = true;
  // The move comes before the record, so that the sector gets the position read after a jump.
  Move();
  if (Sector* sector = entity.GetSector()) {
    sector->AddSkillInfo(entity.EntityId, m_skillTargetID, m_skillIndex, entity.position().x, entity.position().z,
                         m_skillSpeed);
  }
  // Both waits count from this moment, so the end of the clip is not pushed back by the hit.
  // Either step is dropped if the state is no longer current when its wait ends.
  ProcessDamage(m_animationHitLength);
  ProcessFinished(m_animationClipLength);
}

void skill_cast_state::ProcessDamage(float time) {
  After(time, [this] { Entity().ExecuteSkill(m_skillIndex, m_skillTargetID); });
}

void skill_cast_state::ProcessFinished(float time) {
  After(time, [this] {
    isPlayingAnimation = false;
    // Must precede the exit check, which takes a request that is still valid for a cast that did
    // not happen.
    Entity().useSkillInfo().Clear();
    ProcessCheckDeathAndStateExit();
  });
}

void skill_cast_state::ProcessCheckDeathAndStateExit() {
  if (TakeDueDeath()) return;
  if (!Entity().useSkillInfo().IsValid()) {
    waitingExitState = true;
    Entity().ChangeState<state_idle>();
    return;
  }
  ProcessCheckStateExit();
}

void skill_cast_state::ProcessCheckStateExit() {
  if (TakeDueDeath()) return;
  tiny_net_entity& entity = Entity();
  tiny_net_entity* target = entity.Target();
  bool seek = false;
  // User input rules out seeking and leads to state_idle. The aggro check runs only when the
  // target is in reach, since a target out of reach is already a reason to seek.
  if (!entity.userInput.isValid && target && !target->IsDeath()) {
    if (!entity.IsAttackableDistance(target, true) || entity.CheckNextAggroTarget()) {
      seek = true;
    } else if (entity.CheckUseNpcSkill()) {
      return;
    }
  }
  SeekOrIdle(seek);
}

bool state_skill::CanCast() {
  tiny_net_entity& entity = Entity();
  // Replaces the base test instead of adding to it: the ability decides whether the entity may
  // act, and a target is required.
  return entity.IsEnableToSkill(m_ability, nullptr) && entity.useSkillInfo().IsValid() && m_skillTarget &&
         !entity.IsDieReservedOrDeath();
}

void state_skill::TakePendingSkill() {
  skill_cast_state::TakePendingSkill();
  // The base call sets m_skillIndex, so the ability can only be looked up after it. A missing
  // table row leaves the ability null.
  const auto skill = TableManager::GetSkill(m_skillIndex);
  m_ability = skill ? TableManager::GetApplyAbility(skill->AbilltyIndex) : nullptr;
}

}  // namespace farland::solo
