#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "foundation/state.h"
#include "support/ordered_map.h"

namespace farland {

// Holds one instance of each state class. A change of state is only asked for; the next update performs it.
// An owner with an update loop of its own drives it through the protected half.
class MachineInterface {
 public:
  MachineInterface() = default;
  MachineInterface(const MachineInterface&) = delete;
  MachineInterface& operator=(const MachineInterface&) = delete;
  virtual ~MachineInterface() = default;

  // For error messages.
  virtual std::string name() const { return _Name; }
  void SetMachineName(std::string name) { _Name = std::move(name); }

  // Keeps the instance that it already has.
  void AddState(StateType type);
  // A removed state lives on while it is the current, next or initial one.
  void RemoveState(std::type_index type) { states.erase(type); }
  void RemoveAllStates() { states.clear(); }
  bool ContainsState(std::type_index type) const { return states.contains(type); }
  // Throws AbsentError for a class that was not added.
  void SetInitialState(std::type_index type) { initialState = states.at(type); }
  // Throws std::logic_error, and changes nothing, while a change is pending or for a class that was not added.
  // Asking for the current state leaves it and enters it again.
  void ChangeState(std::type_index type) { RequestChange(type); }
  // Only the exact class matches.
  bool IsCurrentState(std::type_index type) const { return Is(currentState.get(), type); }
  bool IsNextState(std::type_index type) const { return Is(nextState.get(), type); }

  template <class T>
  void AddState() {
    AddState(StateType::Of<T>());
  }
  template <class T>
  void RemoveState() {
    RemoveState(typeid(T));
  }
  template <class T>
  bool ContainsState() const {
    return ContainsState(typeid(T));
  }
  template <class T>
  void SetInitialState() {
    SetInitialState(typeid(T));
  }
  template <class T>
  void ChangeState() {
    ChangeState(typeid(T));
  }
  template <class T>
  bool IsCurrentState() const {
    return IsCurrentState(typeid(T));
  }
  template <class T>
  bool IsNextState() const {
    return IsNextState(typeid(T));
  }
  template <class T>
  T& GetState() const {
    return static_cast<T&>(*states.at(typeid(T)));
  }
  // Null when there is none. Throws std::bad_cast when it is no T.
  template <class T = State>
  Checked<T> CurrentState() const {
    return currentState ? &dynamic_cast<T&>(*currentState) : nullptr;
  }

 protected:
  // What ChangeState does; an owner with other guards overrides it.
  virtual void RequestChange(std::type_index type);
  // Makes the initial state current, to be entered by the first update, and initializes every state.
  void InitializeAllStates();
  // Performs a pending change or the first entry.
  void ApplyPendingChange();
  // Calls `step` on the current state; `what` names it if there is none.
  void RunCurrentState(void (State::*step)(), std::string_view what = "Execute");

  std::shared_ptr<State> currentState;
  std::shared_ptr<State> nextState;
  std::shared_ptr<State> initialState;
  // The current state has yet to be entered.
  bool onEnter = false;
  // A change to nextState is pending.
  bool onExit = false;
  OrderedMap<std::type_index, std::shared_ptr<State>> states;

 private:
  static bool Is(const State* state, std::type_index type) { return state && type == typeid(*state); }

  std::string _Name;
};

// A state that is itself a machine of sub-states.
class MachineState : public State, public MachineInterface {
 public:
  void Initialize() override;
  void Execute() override;
  void PhysicsExecute() override;
  void PostExecute() override;

 protected:
  // Adds the states and sets the initial one.
  virtual void AddStates() = 0;
};

// A machine that its owner starts once and updates every frame.
class MachineBehaviour : public MachineInterface {
 public:
  virtual void Start() { Initialize(); }
  virtual void Update();

 protected:
  // Adds the states and sets the initial one.
  virtual void AddStates() = 0;
  virtual void Initialize();
};

}  // namespace farland
