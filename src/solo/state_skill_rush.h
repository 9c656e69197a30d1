#pragma once

#include "solo/skill_jump_state.h"

namespace farland::solo {

// A rush: the entity lands next to its target before the cast.
class state_skill_rush : public skill_jump_state {
 protected:
  bool CanCast() override;
  bool FindLanding(Vec3& landing) override;
};

}  // namespace farland::solo
