#pragma once

#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "engine/scene/hidden_parts.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/object_copies.h"

namespace farland {

// Turns expanded layout elements into scene objects. Internal to engine/scene.
class LayoutBuilder {
 public:
  // Gives the object still inactive, or throws LayoutError and leaves nothing behind.
  static SceneObject& Build(const std::shared_ptr<const LayoutNode>& node, SceneObject* parent);
  // Activates those whose element does not say otherwise. All components are created before any is enabled.
  static void Activate(std::span<SceneObject* const> objects);
  // SceneObject::CopyBuilt, and CopyBuilt with the parts to copy.
  static SceneObject* Copy(const SceneObject& original, SceneObject* parent, PartsCopied parts = PartsCopied::All);
  // HiddenParts::Make: the part `original` of the original, under `parent` at that place among its siblings.
  static SceneObject* CopyPart(const SceneObject& original, SceneObject& parent, int index, HiddenParts& parts);

 private:
  struct Unconfigured {
    Component* component;
    LayoutReader* reader;
  };

  struct Copied {
    const Component* original;
    Component* copy;
  };

  explicit LayoutBuilder(const std::shared_ptr<const LayoutNode>& root) : _Root(root) {}

  // The objects and components of the copy, the components listed children before parents, but for the hidden parts
  // that `hidden` keeps, when there is one. False when one of them cannot be copied.
  static bool CopyInto(const SceneObject& original, SceneObject& copy, ObjectCopies& copies, std::vector<Copied>& made,
                       HiddenParts* hidden);
  // Binds the controls of what was made, then lets each take what Configure made of its original. False when one
  // does not match its original.
  static bool TakeCopies(const std::vector<Copied>& made, const ObjectCopies& copies);
  // Binds the controls of a copy's component that name something in a part just made (HiddenParts::Make).
  static void BindLate(Component& copy, const Component& original, const ObjectCopies& part);

  void Fill(SceneObject& object, const LayoutNode& node);
  void AddChildren(LayoutReader& reader, std::vector<Unconfigured>& attached);
  void Configure();

  const std::shared_ptr<const LayoutNode>& _Root;
  std::deque<LayoutReader> _Readers;
  std::vector<Unconfigured> _Unconfigured;  // children before their parents
};

}  // namespace farland
