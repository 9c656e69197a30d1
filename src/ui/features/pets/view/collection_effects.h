#pragma once

#include <string>
#include <vector>

#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"

namespace farland {

class SceneObject;

// Effects that a window makes by name under anchors of its layout, once for as long as they live: each is made only
// while it is missing (never made, or destroyed since), and all are destroyed together when the window lets go of
// them, so that the next opening makes them again.
class EffectSlots {
 public:
  // An anchor that the layout lacks makes nothing. A zero scale keeps the effect's own.
  void Add(SceneObject& root, std::string_view anchor, std::string key, Vec3 scale);
  void Load();
  void Release();
  size_t Size() const { return _Slots.size(); }
  size_t Made() const;

 private:
  struct Slot {
    Ref<SceneObject> anchor;
    std::string key;
    Vec3 scale;
    Ref<SceneObject> instance;
    // On its way: asking again would make a second one.
    bool loading = false;
  };
  std::vector<Slot> _Slots;
};

}  // namespace farland
