#pragma once

#include <cstdint>
#include <functional>

#include "solo/solo_state.h"
#include "solo/user_input.h"

namespace farland::solo {

enum class InputActionType : int32_t;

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
  // Applies a pending input; false when a forced move ends this frame's work.
  bool TakeInput(InputActionType& action);
  void ChangeToPendingSkill();
  // True when a wander step was tried.
  bool Wander();
};

}  // namespace farland::solo
