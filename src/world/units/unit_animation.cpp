/*
 * Turns a unit's logical state into animator parameters and triggers, and keeps the times that
 * other checks read. PlayAnimation records the change and picks the attack variant, then
 * ReplayAnimation passes the current state to the animator, so calling the latter alone shows the
 * state again without touching times or variants. Standing and walking are a lasting parameter,
 * while actions are triggers.
 */
#include "engine/animation/animator.h"
#include "engine/scene/random.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr double kAutoMoveIdleSeconds = 3;
constexpr double kIdleBeforeSpecialMotion = 2;

// At a rate of 0 an action would never end, and the unit would never move again.
float PlayableRate(float rate) { return rate > 0 ? rate : 1; }

// Subtracts in double and narrows only the difference, so a large clock value costs no precision.
float SecondsSince(double time) { return static_cast<float>(Clock::Now() - time); }

}  // namespace

void Unit2D::PlayAnimation(AnimationState state) {
  const bool changed = state != m_eAnimationState;
  if (changed) {
    m_fAnimationChangedTime = Clock::Now();
    if (state == AnimationState::Move) m_fNoMoveAnimationChangedTime = m_fAnimationChangedTime;
    // Idle after a flinch keeps the earlier idle time, so being hit does not restart the wait in
    // IsNeedToAutoMoveFinishedCheck.
    if (state == AnimationState::Idle && m_eAnimationState != AnimationState::Damaged) {
      lastIdlePlayTime = m_fAnimationChangedTime;
    }
  }
  m_eAnimationState = state;
  // Blows take turns through their variants for as long as only standing or flinching comes between them. Only a
  // blow raises the flag, and it is lowered as any other state begins, so a walk asks each step without writing it.
  switch (state) {
    case AnimationState::Idle:
    case AnimationState::Waiting: break;
    case AnimationState::Damaged: PlayDamagedSound(); break;
    // Passes on the old flag while raising it for the next blow. The variant must be set before
    // ReplayAnimation pulls the attack trigger.
    case AnimationState::Attack: ProcessChangeAttackType(std::exchange(m_bChangeAttackType, true)); break;
    default:
      if (changed) m_bChangeAttackType = false;
  }
  ReplayAnimation();
}

void Unit2D::ReplayAnimation() {
  switch (m_eAnimationState) {
    case AnimationState::Idle: return ShowActionType(1);
    case AnimationState::Move: return ShowActionType(2);
    case AnimationState::Damaged: return _animator->SetTrigger("Damaged");
    case AnimationState::Attack: return _animator->SetTrigger("UseAttack");
    case AnimationState::Skill: return _animator->SetTrigger("UseSkill");
    case AnimationState::Buff: return _animator->SetTrigger("UseBuff");
    case AnimationState::SpecialMotion: return _animator->SetTrigger("SpecialMotion");
    // A Revive trigger still pending could otherwise lift the unit out of its death animation.
    case AnimationState::Die: _animator->ResetTrigger("Revive"); return _animator->SetTrigger("Death");
    case AnimationState::Waiting: return;
  }
}

// Standing and walking are a parameter, which keeps its value, and each step asks for one of them again.
void Unit2D::ShowActionType(int8_t type) {
  // Callers pass 1 or 2, so a remembered 0 always lets the next request through to the animator.
  if (type == _shownActionType) return;
  _animator->SetFloat("ActionType", type);
  _shownActionType = type;
}

// With an AttackTypeMax of 3, successive blows take 0, 1, 2 and 0 again; a false argument starts
// over at 0.
void Unit2D::ProcessChangeAttackType(bool changeAttackType) {
  const int next = _animator->GetInteger("AttackType") + 1;
  _animator->SetInteger("AttackType", changeAttackType && next < _animator->GetInteger("AttackTypeMax") ? next : 0);
}

void Unit2D::ClearAnimationTriggers() {
  for (const char* trigger : {"Damaged", "UseAttack", "UseBuff", "UseSkill", "Death", "Revive"}) {
    _animator->ResetTrigger(trigger);
  }
}

void Unit2D::OnCheckSpecialMotion() {
  if (IsDeathOrDeathAnimation() || Clock::Now() < m_fSpecialMotionCooltime) return;
  // Repeated Idle requests leave the change time alone, so they do not delay the motion.
  if (m_eAnimationState != AnimationState::Idle || SecondsSince(m_fAnimationChangedTime) < kIdleBeforeSpecialMotion) {
    return;
  }
  PlayAnimation(AnimationState::SpecialMotion);
  // The pause counts from the motion's start: begun at 100 with a draw of 8, the next comes no
  // earlier than 108.
  m_fSpecialMotionCooltime = Clock::Now() + Random().Range(5.f, 15.f);
}

Unit2D::AnimationState Unit2D::GetAnimationState(float& stateTime) const {
  stateTime = SecondsSince(m_fAnimationChangedTime);
  return m_eAnimationState;
}

bool Unit2D::IsMoveState(float& noMoveStateTime) const {
  noMoveStateTime = SecondsSince(m_fNoMoveAnimationChangedTime);
  return m_eAnimationState == AnimationState::Move;
}

void Unit2D::InitMoveAniChangeTime() { m_fNoMoveAnimationChangedTime = Clock::Now(); }

bool Unit2D::IsNeedToAutoMoveFinishedCheck() const {
  return IsBuffMovable && m_eAnimationState == AnimationState::Idle &&
         SecondsSince(lastIdlePlayTime) >= kAutoMoveIdleSeconds;
}

// PlayAnimation does not check this itself, so callers must ask first to keep a dying unit from
// flinching or striking.
bool Unit2D::IsEnableToPlayAnimation(AnimationState state) const {
  return m_eAnimationState != AnimationState::Die ||
         (state != AnimationState::Damaged && state != AnimationState::Attack);
}

// Reads the trigger itself, which stays set until the animator consumes it or it is reset.
bool Unit2D::IsAttacking() const { return _animator->GetBool("UseAttack"); }

const AnimationEventTime& Unit2D::GetAnimationEventTime(AnimationState state) const {
  switch (state) {
    case AnimationState::Damaged: return aniEventTimes.damaged;
    case AnimationState::Attack: return aniEventTimes.attack;
    case AnimationState::Buff: return aniEventTimes.buff;
    default: return aniEventTimes.skill;
  }
}

void Unit2D::SetAttackSpeed(float aspeed) {
  Stat.AttackSpeed = TruncateToInt(aspeed);
  ChangeActionSpeed(aspeed * 0.01f);
}

void Unit2D::ApplyAttackSpeed() { ChangeActionSpeed(static_cast<float>(Stat.AttackSpeed) * 0.01f); }

void Unit2D::ChangeActionSpeed(float speed) { _animator->SetFloat("ActionSpeed", PlayableRate(speed)); }

// CastSpeed keeps the raw value, even 0, while the animator then gets a rate of 1.
void Unit2D::SetCastingSpeed(float castSpeed) {
  CastSpeed = castSpeed;
  _animator->SetFloat("SkillSpeed", PlayableRate(castSpeed * 0.01f));
}

void Unit2D::ResetDamageAni() {
  _animator->ResetTrigger("Damaged");
  IsDamagedAni = false;
}

void Unit2D::StopAttackAnimation() { _animator->ResetTrigger("UseAttack"); }

}  // namespace farland
