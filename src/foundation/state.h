#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/scene/ref.h"

namespace farland {

class MachineInterface;
class Unit2D;

// One behaviour of a machine. Its machine makes it, keeps it, and may enter it many times.
class State : public Lifetime {
 public:
  virtual ~State() = default;

  virtual void Initialize() {}
  // Overrides of these three call the base's.
  virtual void Enter();
  virtual void Execute();
  virtual void Exit() { isStateValid = false; }
  virtual void PhysicsExecute() {}
  virtual void PostExecute() {}
  virtual void ProcessPlayerInput() {}

  virtual void AttackTarget(Ref<Unit2D> /*kTargetUnit*/, float /*atkSpeed*/) {}
  virtual void OnDamage(bool /*isCritical*/, int32_t /*harmDelay*/) {}
  virtual void OnSkillAnimationFinished() {}
  virtual void OnRequestUseSkill(uint32_t /*skillIndex*/, int32_t /*targetIdx*/) {}
  // Asks the state to finish.
  virtual void SetNext() { isGetStateExit = true; }
  virtual bool EnableChangeState() { return true; }

  // Whether that machine is in this state. A delayed callback asks before it acts.
  bool IsValidState(const MachineInterface& machine) const;
  bool isActive() const { return machine && IsValidState(*machine); }

  // Null without a machine. Throws std::logic_error when the machine is no T.
  template <class T>
  T* GetMachine() const {
    T* typed = dynamic_cast<T*>(machine);
    if (machine && !typed) FailMachineCast(typeid(T));
    return typed;
  }

  // Since the state was last entered.
  float stateElapsedTime = 0;
  bool waitingExitState = false;
  bool isGetStateExit = false;
  // From Enter until Exit.
  bool isStateValid = false;
  MachineInterface* machine = nullptr;

 private:
  [[noreturn]] void FailMachineCast(const std::type_info& wanted) const;
};

// Names a state class at run time.
struct StateType {
  template <class T>
  static StateType Of() {
    return {typeid(T), []() -> std::shared_ptr<State> { return std::make_shared<T>(); }};
  }

  std::type_index id;
  std::shared_ptr<State> (*make)();
};

}  // namespace farland
