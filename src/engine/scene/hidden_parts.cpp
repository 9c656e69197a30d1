#include "engine/scene/hidden_parts.h"

#include "engine/scene/layout_builder.h"

namespace farland {

SceneObject* CopyBuilt(const SceneObject& original, SceneObject* parent, PartsCopied parts) {
  return LayoutBuilder::Copy(original, parent, parts);
}

std::shared_ptr<HiddenParts> ObjectCopies::Hidden() const { return _Hidden ? _Hidden->shared_from_this() : nullptr; }

HiddenParts::Part* HiddenParts::Holding(const SceneObject& original) {
  for (Part& part : _Parts) {
    if (part.original && (&original == part.original.Get() || original.IsWithin(*part.original))) return &part;
  }
  return nullptr;
}

bool HiddenParts::Left(const SceneObject& original) const {
  return const_cast<HiddenParts&>(*this).Holding(original) && !_Copies.Of(original);
}

SceneObject* HiddenParts::Make(const SceneObject& original) {
  if (SceneObject* copy = _Copies.Of(original)) return copy;
  Part* part = Holding(original);
  if (!part || part->made || !part->parent) return nullptr;
  // Its place among the copies of its siblings: those before it, but for the hidden ones not made yet.
  int index = part->index;
  for (const Part& other : _Parts) {
    if (!other.made && other.parent == part->parent && other.index < part->index) --index;
  }
  part->made = true;
  if (!LayoutBuilder::CopyPart(*part->original, *part->parent, index, *this)) return nullptr;
  // A part within it that was left out of the original's copy too is found in it now.
  return _Copies.Of(original);
}

}  // namespace farland
