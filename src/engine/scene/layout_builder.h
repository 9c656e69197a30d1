#pragma once

#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "engine/scene/layout_reader.h"

namespace farland {

// Turns expanded layout elements into scene objects. Internal to engine/scene.
class LayoutBuilder {
 public:
  // Gives the object still inactive, or throws LayoutError and leaves nothing behind.
  static SceneObject& Build(const std::shared_ptr<const LayoutNode>& node, SceneObject* parent);
  // Activates those whose element does not say otherwise. All components are created before any is enabled.
  static void Activate(std::span<SceneObject* const> objects);

 private:
  struct Unconfigured {
    Component* component;
    LayoutReader* reader;
  };

  explicit LayoutBuilder(const std::shared_ptr<const LayoutNode>& root) : _Root(root) {}

  void Fill(SceneObject& object, const LayoutNode& node);
  void AddChildren(LayoutReader& reader, std::vector<Unconfigured>& attached);
  void Configure();

  const std::shared_ptr<const LayoutNode>& _Root;
  std::deque<LayoutReader> _Readers;
  std::vector<Unconfigured> _Unconfigured;  // children before their parents
};

}  // namespace farland
