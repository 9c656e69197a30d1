#pragma once

#include <cstdint>

#include "solo/solo_state.h"

namespace farland::solo {

// Dead: the bookkeeping, and the respawn or removal of an NPC.
class state_death : public solo_state {
 public:
  static constexpr float MIN_RESPAWN_TIME = 5.0f;

  void Enter() override;
  void Execute() override;
  void Exit() override;

  bool m_isRevive = false;
  float m_respawnTime = 0;
};

}  // namespace farland::solo
