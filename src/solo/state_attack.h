#pragma once

#include "solo/damage_info.h"
#include "solo/solo_state.h"

namespace farland::solo {

// Basic attacks on the target, one blow after the other. A blow takes its damage at once and reserves a lethal
// blow's death for the hit; the hit itself (flinch, damage queue) and the end of the blow are two delayed steps.
class state_attack : public solo_state {
 public:
  void Enter() override;
  void Execute() override;
  void Exit() override;

  // The blow's times from the attack-speed ability.
  void CalculateAttackSpeed();
  void PlayAttackAnimation();
  void ProcessFinished(float time);
  void ProcessCheckDeathAndStateExit();
  void ProcessCheckStateExit();

  bool isPlayingAnimation = false;
  float m_animationClipLength = 0;
  float m_animationHitLength = 0;
  bool isFinisedStartDelay = false;
};

}  // namespace farland::solo
