#pragma once

#include <cstdint>

#include "solo/skill_cast_state.h"

namespace farland::solo {

// A dash: the entity jumps along the requested direction, or away from its target, before the cast.
class state_skill_back_step : public skill_cast_state {
 public:
  void Exit() override;

  int32_t m_targetDir = -1;
  int32_t m_skillRange = 0;

 protected:
  int32_t SpeedFactor() const override { return 3; }
  bool CanCast() override;
  void Move() override;
  void TakePendingSkill() override;
};

}  // namespace farland::solo
