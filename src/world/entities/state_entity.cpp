#include "world/entities/state_entity.h"

namespace farland {

void StateEntity::InitStateMachine() {
  StopStateMachine();
  AddStates();
  if (initialState) InitializeAllStates();
}

void StateEntity::StopStateMachine() {
  currentState = nextState = nullptr;
  onEnter = onExit = false;
}

void StateEntity::StateUpdate() {
  if (!currentState) {
    if (!onExit) return;
    currentState = std::exchange(nextState, nullptr);
    onExit = false;
    onEnter = true;
  }
  ApplyPendingChange();
  RunCurrentState(&State::Execute);
}

void StateEntity::RequestChange(std::type_index type) {
  if (currentState != nextState) ChangeStateNoCheck(type);
}

void StateEntity::ChangeStateNoCheck(std::type_index type) {
  // The machine refuses a change while another is pending; an unknown state must leave that one in place.
  if (ContainsState(type)) nextState = nullptr;
  MachineInterface::RequestChange(type);
}

}  // namespace farland
