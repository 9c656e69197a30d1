/*
 * Runs state machines in which a change is requested at one moment and carried out by the next
 * update. RequestChange stores the target in nextState and raises onExit; ApplyPendingChange then
 * exits the old state, swaps and enters the new one, which is executed in the same update.
 * AddStates must have set the initial state before InitializeAllStates runs. A MachineState is
 * itself a state, so machines can nest.
 */
#include "foundation/state_machine.h"

#include <stdexcept>

#include "engine/scene/clock.h"

namespace farland {

void State::Enter() {
  stateElapsedTime = 0;
  waitingExitState = false;
  isGetStateExit = false;
  isStateValid = true;
}

void State::Execute() {
  // This drops a SetNext made since the last update, so an override that needs the flag reads it
  // before calling the base.
  isGetStateExit = false;
  stateElapsedTime += Clock::Delta();
}

bool State::IsValidState(const MachineInterface& machine) const { return machine.IsCurrentState(typeid(*this)); }

// Needs a machine, since its name goes into the message; GetMachine calls this only when there is
// one.
void State::FailMachineCast(const std::type_info& wanted) const {
  std::string hint = "\n";
  if (wanted == typeid(MachineState)) hint = "\tYour machine is derived from MachineBehaviour not MachineState!";
  if (wanted == typeid(MachineBehaviour)) hint = "\tYour machine is derived from MachineState not MachineBehaviour!";
  throw std::logic_error(machine->name() + ".GetMachine() cannot return the type you requested!" + hint + "It is no " +
                         TypeName(wanted));
}

void MachineInterface::AddState(StateType type) {
  if (ContainsState(type.id)) return;
  const std::shared_ptr<State> state = type.make();
  state->machine = this;
  states.emplace(type.id, state);
}

void MachineInterface::RequestChange(std::type_index type) {
  if (nextState) throw std::logic_error(name() + " is already changing states, you must wait to call ChangeState()!\n");
  if (!ContainsState(type)) {
    throw std::logic_error("\n" + name() +
                           ".ChangeState() cannot find the state in the machine!"
                           "\tDid you add the state you are trying to change to?\n" +
                           type.name());
  }
  nextState = states.at(type);
  onExit = true;
}

void MachineInterface::InitializeAllStates() {
  currentState = initialState;
  if (!currentState) {
    throw std::logic_error("\n" + name() +
                           ".nextState is null on Initialize()!\tDid you forget to call SetInitialState()?\n");
  }
  // Only states added by now are initialized; AddState does not do it for later ones.
  for (const std::shared_ptr<State>& state : states.Values()) state->Initialize();
  onEnter = true;
  onExit = false;
}

void MachineInterface::ApplyPendingChange() {
  // nextState stays set while Exit runs, so a ChangeState from within Exit throws. From within
  // Enter it is accepted and waits for the next update. Each flag falls only after its step
  // returns, so a step that throws is run again by the next update.
  if (onExit) {
    RunCurrentState(&State::Exit, "Exit");
    onEnter = true;
    onExit = false;
    currentState = std::exchange(nextState, nullptr);
  }
  if (!onEnter) return;
  RunCurrentState(&State::Enter, "Enter");
  onEnter = false;
}

void MachineInterface::RunCurrentState(void (State::*step)(), std::string_view what) {
  // A copy, since the step may drop the machine's own hold on the state.
  if (const std::shared_ptr<State> state = currentState) return (*state.*step)();
  throw AbsentError(
      fmt::format("\n{}.currentState is null when calling {}()!\t{}\n", name(), what,
                  initialState ? "Did you change state to a valid state?" : "Did you set initial state?"));
}

void MachineState::Initialize() {
  SetMachineName((machine ? machine->name() : "") + "." + TypeName(typeid(*this)));
  AddStates();
  InitializeAllStates();
}

void MachineState::Execute() {
  // Enter and Exit are not overridden here, so re-entering this machine resumes the sub-state it
  // was left in.
  State::Execute();
  ApplyPendingChange();
  RunCurrentState(&State::Execute);
}

void MachineState::PhysicsExecute() {
  if (!(onEnter && onExit)) RunCurrentState(&State::PhysicsExecute);
}

void MachineState::PostExecute() {
  if (!(onEnter && onExit)) RunCurrentState(&State::PostExecute);
}

void MachineBehaviour::Initialize() {
  AddStates();
  InitializeAllStates();
}

void MachineBehaviour::Update() {
  ApplyPendingChange();
  RunCurrentState(&State::Execute);
}

}  // namespace farland
