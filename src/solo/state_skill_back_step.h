#pragma once

#include <cstdint>

#include "solo/skill_jump_state.h"

namespace farland::solo {

// A dash: the entity jumps along the requested direction, or away from its target, before the cast.
class state_skill_back_step : public skill_jump_state {
 public:
  int32_t m_skillRange = 0;

 protected:
  bool FindLanding(Vec3& landing) override;
  void TakePendingSkill() override;
};

}  // namespace farland::solo
