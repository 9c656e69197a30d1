#pragma once

#include <cstdint>

#include "solo/damage_info.h"
#include "solo/solo_state.h"

namespace farland::solo {

// A triple attack: three basic blows on the skill's target within one skill, recorded as one cast.
class state_skill_multi_attack : public solo_state {
 public:
  static constexpr int32_t MULTIPLE_ATTACK_COUNT = 3;

  void Enter() override;
  void Execute() override;
  void Exit() override;

  void SettingSkillData();
  void PlayingSkillAnimation();
  void PlayAttackAnimation();
  void ProcessFinished(float time);
  void ProcessCheckDeathAndStateExit();
  void ProcessCheckStateExit();

  bool isPlayingSkill = false;
  bool isPlayingAnimation = false;
  float m_animationClipLength = 0;
  float m_animationHitLength = 0;
  int32_t m_skillSpeed = 0;  // Never set: the cast record carries 0.
  uint32_t m_skillIndex = 0;
  int32_t m_skillTargetID = 0;
  int32_t m_attackSpeed = 0;
  int32_t m_nowAttackCount = 0;
  Ref<tiny_net_entity> m_skillTarget;
  bool isFinisedStartDelay = false;
  bool m_isMagicCounter = false;
};

}  // namespace farland::solo
