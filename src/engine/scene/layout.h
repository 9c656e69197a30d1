#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/control.h"
#include "engine/scene/layout_node.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/layout_registry.h"

namespace farland {

// A layout file from which objects are made. Besides the registered tags it knows:
//   <Object/>                       an object and no more
//   <Include layout="key" .../>     another layout's root; the attributes and children given here are added to it
//   <IncludeAll folder="path"/>     every layout of a folder, by name, so that a feature joins a scene with a file
class Template {
 public:
  static constexpr std::array kExtensions{".xml"};
  static std::shared_ptr<Template> Decode(std::string bytes, const std::string& path);
  // Throws LayoutError where Resources::Load would give null.
  static std::shared_ptr<const Template> Require(std::string_view key);

  explicit Template(LayoutNode root) : _Root(std::move(root)) {}

  // The file as it is written, to be searched without being placed.
  const LayoutNode& Root() const { return _Root; }
  // With includes resolved and styles applied.
  const std::shared_ptr<const LayoutNode>& Expanded() const;

  // Both throw LayoutError and then leave nothing behind.
  SceneObject& Instantiate(SceneObject* parent = nullptr) const;
  // No component is created until the caller activates the object.
  SceneObject& InstantiateInactive(SceneObject* parent = nullptr) const;

 private:
  LayoutNode _Root;
  mutable std::shared_ptr<const LayoutNode> _Expanded;
};

inline SceneObject& Instantiate(std::string_view key, SceneObject* parent = nullptr) {
  return Template::Require(key)->Instantiate(parent);
}

// Gives the new object's T, which its root or an object below must carry.
template <class T>
T& Instantiate(std::string_view key, SceneObject* parent = nullptr) {
  return *Instantiate(key, parent).GetInChildren<T>();
}

}  // namespace farland
