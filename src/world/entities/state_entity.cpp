#include "world/entities/state_entity.h"

#include <fmt/format.h>

#include "support/absent_error.h"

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
  try {
    RunCurrentState(&State::Execute);
  } catch (const AbsentError& missing) {
    // Says which machine it was, and what was likely forgotten.
    throw AbsentError(fmt::format(
        "\n{}.currentState is null when calling Execute()!\t{}\n{}", name(),
        initialState ? "Did you change state to a valid state?" : "Did you set initial state?", missing.what()));
  }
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
