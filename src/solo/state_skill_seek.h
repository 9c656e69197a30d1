#pragma once

#include <cstdint>

#include "solo/solo_state.h"

namespace farland::solo {

// The player's entity walks into range of a skill that it asked for out of range, then pays for it and casts it.
class state_skill_seek : public solo_state {
 public:
  static constexpr float SEEK_AGAIN_TIME = 0.2f;

  void Enter() override;
  void Execute() override;
  void Exit() override;
  void OnRequestUseSkill(uint32_t skillIndex, int32_t targetIdx) override;
  void SetNext() override;

  void MakeSkillRange();
  // True when the joystick ended the approach.
  bool CheckExistPlayerInput();
  // True when an NPC strayed too far from home.
  bool CheckGoBackDistance();
  void OnTargetReached(bool trueArrived);

  float timeInState = 0;
  float nextSeekTime = 0;
  bool m_moving = false;
  bool m_waitStop = false;
  bool didGetNext = false;
  uint32_t skillIndex = 0;
  Ref<tiny_net_entity> SkillTargetMachine;
  int32_t range = 0;
  bool ignoreWall = false;

 private:
  void Cast();
};

}  // namespace farland::solo
