#pragma once

#include "foundation/state_machine.h"
#include "world/entities/entity.h"

namespace farland {

// An entity whose update steps a state machine. Of several changes asked for before a step the last one wins, and a
// machine without a current state rests.
class StateEntity : public Entity, public MachineInterface {
 public:
  std::string name() const override { return Object().Name(); }
  void EntityUpdate() override { StateUpdate(); }

  // Starts over: the next step enters the initial state.
  void InitStateMachine();
  void StateUpdate();

  // Also replaces a pending change to the current state, which ChangeState leaves alone.
  void ChangeStateNoCheck(std::type_index type);
  template <class T>
  void ChangeStateNoCheck() {
    ChangeStateNoCheck(typeid(T));
  }

 protected:
  // Adds the states and chooses the initial one.
  virtual void AddStates() {}
  void RequestChange(std::type_index type) override;
  void StopStateMachine();
};

}  // namespace farland
