#pragma once

#include <string>

#include "engine/scene/scene_object.h"

namespace farland {

// An effect that a view shows while something holds: made once under its parent however often it is asked for, and
// handed back to the asset loader when it is released. A zero scale keeps the asset's own.
class HeldEffect {
 public:
  HeldEffect(std::string key, Vec3 scale) : _Key(std::move(key)), _Scale(scale) {}

  void Show(SceneObject& parent);
  void Release();
  void ShowWhile(SceneObject& parent, bool shown) { shown ? Show(parent) : Release(); }

 private:
  std::string _Key;
  Vec3 _Scale;
  Ref<SceneObject> _Instance;
};

}  // namespace farland
