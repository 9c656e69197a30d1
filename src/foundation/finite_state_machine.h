#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace farland {

class IState {
 public:
  virtual ~IState() = default;

  virtual bool Enter(int /*CurFrame*/, float /*DeltaTime*/) { return true; }
  virtual bool Execute(int /*CurFrame*/, float /*DeltaTime*/) { return false; }
  virtual void Exit(int /*CurFrame*/, float /*DeltaTime*/) {}
};

// The older machine, keyed by names. It records which states are wanted and leaves running them to a subclass.
// A name that was never added is ignored.
class FiniteStateMachine {
 public:
  void AddState(const std::string& id, std::unique_ptr<IState> state) {
    if (!_states.emplace(id, std::move(state)).second) throw std::invalid_argument("a second state named " + id);
  }
  void SetDefaultState(const std::string& id) { Choose(id, _defaultState); }
  void SetCurrentState(const std::string& id) {
    if (Choose(id, _nextState1)) _currentStateExecute = _nextState1 == _currentState;
  }
  void SetNextState(const std::string& id) { Choose(id, _nextState2); }

 protected:
  IState* _currentState = nullptr;
  IState* _nextState1 = nullptr;
  IState* _nextState2 = nullptr;
  IState* _defaultState = nullptr;
  bool _currentStateExecute = false;

 private:
  bool Choose(const std::string& id, IState*& role) {
    const auto found = _states.find(id);
    if (found != _states.end()) role = found->second.get();
    return found != _states.end();
  }

  std::unordered_map<std::string, std::unique_ptr<IState>> _states;
};

}  // namespace farland
