#pragma once

#include <cstdint>
#include <functional>

#include "solo/solo_state.h"
#include "solo/user_input.h"

namespace farland::solo {

// Standing, wandering, looking for enemies and taking the player's input.
class state_idle : public solo_state {
 public:
  static constexpr float WANDER_RADIUS = 5.0f;

  void Enter() override;
  void Execute() override;
  void Exit() override;

  float WANDER_TIME = 0.5f;
  float nextFindEnemyTime = 0;
  bool isForceMoving = false;
  int32_t ArrivedRot = UserInput::kNone;
  std::function<void()> callbackArrived;

 private:
  void ExecuteNpc();
  void ExecutePlayer();
  // Applies a pending input; false when nothing more happens this frame.
  bool TakeInput(bool& wasStop);
  bool Wander();
};

}  // namespace farland::solo
