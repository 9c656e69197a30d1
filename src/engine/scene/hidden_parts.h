#pragma once

#include <memory>
#include <vector>

#include "engine/scene/object_copies.h"

namespace farland {

// What a copy of a built object (SceneObject::CopyBuilt) makes at once: every part, or only those that start shown.
enum class PartsCopied { All, Shown };

// SceneObject::CopyBuilt, making at once only the parts asked for.
SceneObject* CopyBuilt(const SceneObject& original, SceneObject* parent, PartsCopied parts);

// The parts that a copy left out because they start hidden (PartsCopied::Shown), for the component of the copy that
// shows them, which takes this from its TakeCopy (ObjectCopies::Hidden) and makes each part as it first shows it: a
// crowd's plates show few of their marks, bars and balloons, and making a part is most of what a copy costs. A part
// is made as a copy of the original's, in its place among its siblings, hidden as it starts, and the controls of the
// copy's components that name something in it are bound to it then; until then they are empty.
class HiddenParts : public std::enable_shared_from_this<HiddenParts> {
 public:
  // The copy of `original`, an object of the original, making the part that holds it if it was left out; null if it
  // is not the original's, or if the original has gone.
  SceneObject* Make(const SceneObject& original);
  // Whether the object of the original stands in a part that has not been made.
  bool Left(const SceneObject& original) const;

 private:
  friend class LayoutBuilder;
  struct Part {
    Ref<SceneObject> original;
    Ref<SceneObject> parent;  // the copy's
    int index = 0;            // among the original's siblings
    bool made = false;
  };
  struct Unbound {
    Ref<Component> original;
    Ref<Component> copy;
  };

  Part* Holding(const SceneObject& original);

  ObjectCopies _Copies;
  std::vector<Part> _Parts;
  // The components of the copy with controls that name an object of a part not made.
  std::vector<Unbound> _Unbound;
};

}  // namespace farland
