/*
 * Maps names to factories, and Create calls the one found to make a fresh instance.
 */
#include "engine/animation/state_behaviour.h"

#include <map>

namespace farland {
namespace {

// Filled before main runs, and only read afterwards.
auto& Factories() {
  // Built on the first call, so registrations work in whatever order static initialisers run.
  static std::map<std::string, StateBehaviour::Factory, std::less<>> factories;
  return factories;
}

}  // namespace

bool StateBehaviour::Register(std::string name, Factory factory) {
  // A name already taken keeps its first factory and yields false.
  return Factories().emplace(std::move(name), factory).second;
}

std::unique_ptr<StateBehaviour> StateBehaviour::Create(std::string_view name) {
  const auto found = Factories().find(name);
  return found == Factories().end() ? nullptr : found->second();
}

}  // namespace farland
