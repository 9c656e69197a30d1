#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace farland {

class Animator;

// Code that a controller's state names in `behaviours`. Each animator has its own instance for each such state.
class StateBehaviour {
 public:
  using Factory = std::unique_ptr<StateBehaviour> (*)();

  static bool Register(std::string name, Factory factory);
  // Null when unknown.
  static std::unique_ptr<StateBehaviour> Create(std::string_view name);

  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator&) {}
  // Comes before the next state's OnStateEnter. Not called when the controller is replaced or rebound.
  virtual void OnStateExit(Animator&) {}
};

}  // namespace farland

// Write it in the class's source file, inside the namespace.
#define FARLAND_STATE_BEHAVIOUR(Class)                                                         \
  [[maybe_unused]] static const bool kRegistered##Class = ::farland::StateBehaviour::Register( \
      #Class, []() -> std::unique_ptr<::farland::StateBehaviour> { return std::make_unique<Class>(); })
