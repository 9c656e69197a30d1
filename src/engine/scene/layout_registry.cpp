/*
 * Keeps one map for each type of entry, filled by the initialisers of constants and searched by
 * name afterwards. Pointers to element kinds stay valid because map nodes do not move.
 */
#include "engine/scene/layout_registry.h"

#include <map>
#include <stdexcept>

namespace farland {
namespace {

// Filled before main, and constant from then on.
template <class T>
std::map<std::string, T, std::less<>>& Registry() {
  // Built on first use, so registering works in whatever order the source files are initialised.
  static std::map<std::string, T, std::less<>> registry;
  return registry;
}

template <class T>
bool Register(std::string name, T entry) {
  // The name is copied into the map, not moved, because the message still needs it.
  if (!Registry<T>().emplace(name, std::move(entry)).second) throw std::logic_error(name + " is registered twice");
  return true;
}

// With both functions empty, this tag adds nothing of its own to its object.
[[maybe_unused]] const bool kPlainObject = RegisterElement("Object", {});

}  // namespace

bool RegisterElement(std::string tag, ElementKind kind) { return Register(std::move(tag), std::move(kind)); }

bool RegisterComponent(std::string name, ComponentFactory factory) { return Register(std::move(name), factory); }

const ElementKind* FindElement(std::string_view tag) {
  const auto found = Registry<ElementKind>().find(tag);
  return found == Registry<ElementKind>().end() ? nullptr : &found->second;
}

ComponentFactory FindComponentFactory(std::string_view name) {
  const auto found = Registry<ComponentFactory>().find(name);
  return found == Registry<ComponentFactory>().end() ? nullptr : found->second;
}

}  // namespace farland
