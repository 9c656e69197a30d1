#pragma once

#include <memory>
#include <unordered_map>

#include "engine/scene/component.h"

namespace farland {

class HiddenParts;

// What each object of a built original stands for in its copy (SceneObject::CopyBuilt), for the components of the copy
// that refer to others within it.
class ObjectCopies {
 public:
  void Add(const SceneObject& original, SceneObject& copy) { _Copies.emplace(&original, &copy); }

  // Null for an object outside the original.
  SceneObject* Of(const SceneObject& original) const {
    const auto found = _Copies.find(&original);
    return found == _Copies.end() ? nullptr : found->second;
  }
  // The parts that a copy made without its hidden ones left out (PartsCopied::Shown); null for a whole copy.
  std::shared_ptr<HiddenParts> Hidden() const;
  // The component in the same place on the copy of its object; null for none.
  template <class T>
  Ref<T> Of(const Ref<T>& original) const {
    return original ? dynamic_cast<T*>(Of(static_cast<const Component&>(*original))) : nullptr;
  }

 private:
  Component* Of(const Component& original) const;

  friend class LayoutBuilder;

  std::unordered_map<const SceneObject*, SceneObject*> _Copies;
  HiddenParts* _Hidden = nullptr;
};

}  // namespace farland
