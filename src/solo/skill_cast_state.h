#pragma once

#include <cstdint>

#include "data/tables/table_fwd.h"
#include "solo/damage_info.h"
#include "solo/solo_state.h"
#include "support/checked_ptr.h"

namespace farland::solo {

// The states that play one pending skill: the cast is recorded at its start, the skill's ability takes effect at the
// hit, and the end of the clip decides the next state.
class skill_cast_state : public solo_state {
 public:
  void Enter() override;
  void Execute() override;
  void Exit() override;

  void SettingSkillData();
  void PlaySkillAnimation();
  void ProcessDamage(float time);
  void ProcessFinished(float time);
  void ProcessCheckDeathAndStateExit();
  void ProcessCheckStateExit();

  bool isPlayingAnimation = false;
  float m_animationClipLength = 0;
  float m_animationHitLength = 0;
  bool isFinisedStartDelay = false;
  int32_t m_skillSpeed = 0;
  uint32_t m_skillIndex = 0;
  int32_t m_skillTargetID = 0;
  DamageInfo dmgInfo;
  Ref<tiny_net_entity> m_skillTarget;

 protected:
  // The cast speed is multiplied by this, and a jump's clip lasts at least 0.2 seconds.
  virtual int32_t SpeedFactor() const { return 1; }
  virtual bool CanCast();
  // Before the cast is recorded: the jump of a dash or rush.
  virtual void Move() {}
  virtual void TakePendingSkill();
};

// Any skill that is not a triple attack, rush or dash. It keeps the pending skill when it leaves, so that a skill
// that could not be cast is tried again.
class state_skill : public skill_cast_state {
 public:
  Checked<const TBL::FLM_ApplyAbility::Ability> m_ability;

 protected:
  bool CanCast() override;
  void TakePendingSkill() override;
};

}  // namespace farland::solo
