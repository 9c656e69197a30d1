#pragma once

#include <cstdint>

#include "engine/scene/geometry.h"
#include "solo/skill_cast_state.h"

namespace farland::solo {

// What the rush and the dash share: the entity takes the requested direction with the skill, jumps to a landing
// point before the cast at three times the cast speed, and forgets the pending skill when it leaves.
class skill_jump_state : public skill_cast_state {
 public:
  void Exit() override;

  int32_t m_targetDir = -1;

 protected:
  int32_t SpeedFactor() const override { return 3; }
  void Move() final;
  void TakePendingSkill() override;
  // Where the jump ends; false when there is nowhere to land, and the entity stays.
  virtual bool FindLanding(Vec3& landing) = 0;
};

}  // namespace farland::solo
