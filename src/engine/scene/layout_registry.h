#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace farland {

struct LayoutNode;

// What a tag stands for. Every element becomes one scene object.
struct ElementKind {
  // Amends the element, once for each file and before its children: default attributes, parts. May be empty.
  std::function<void(LayoutNode&)> expand;
  // Attaches the tag's own components, before the children exist. They are configured like any other. May be empty.
  std::function<void(SceneObject&, LayoutReader&)> build;
};

using ComponentFactory = std::unique_ptr<Component> (*)();

// Both give true, so that a file can register in the initialiser of a constant.
bool RegisterElement(std::string tag, ElementKind kind);
bool RegisterComponent(std::string name, ComponentFactory factory);

// Null when unknown.
const ElementKind* FindElement(std::string_view tag);
ComponentFactory FindComponentFactory(std::string_view name);

}  // namespace farland

// Lets layouts name a component class. Write it in the class's source file, inside the namespace.
#define FARLAND_COMPONENT(Class)                                                        \
  [[maybe_unused]] static const bool kRegistered##Class = ::farland::RegisterComponent( \
      #Class,                                                                           \
      []() -> std::unique_ptr<::farland::Component> { return std::unique_ptr<::farland::Component>(new Class()); })

// A component that no layout of the game places and no code of it makes, kept for a tool or a later use, which `why`
// names. The tests hold every other registered component to being placed or made.
#define FARLAND_KEPT_COMPONENT(Class, why)              \
  static_assert(sizeof(why) > 1, "say why it is kept"); \
  FARLAND_COMPONENT(Class)
