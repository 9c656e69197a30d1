#pragma once

#include <cstdint>

#include "solo/solo_state.h"

namespace farland::solo {

// Walking towards the target until it can be attacked.
class state_seek : public solo_state {
 public:
  static constexpr float SEEK_LIMIT_TIME = 2.0f;
  static constexpr float SEEK_AGAIN_TIME = 0.5f;
  static constexpr float INIT_AGGRO_DISTANCE = 30.0f;

  void Enter() override;
  void Execute() override;
  void Exit() override;
  void ProcessPlayerInput() override {}
  void OnTargetReached(bool trueArrived);
  // The stop callback: attack once stopped next to the target, or walk on.
  void ProcessForHasTarget();

  float nextSeekTime = 0;

 private:
  // The target while it lives; else the target is dropped, the entity goes idle, and this is null.
  tiny_net_entity* LiveTargetOrIdle();
  void TargetStep();
};

}  // namespace farland::solo
