#pragma once

#include <string>

#include "engine/scene/ref.h"

namespace farland {

class SceneObject;

// An effect that its holder loads from a bundle when the holder is enabled and frees when it is disabled. Showing or
// hiding it before it has loaded does nothing.
class BundleEffect {
 public:
  BundleEffect(std::string bundleName, bool activeOnLoad) : _BundleName(std::move(bundleName)), _Active(activeOnLoad) {}

  void Load(SceneObject& holder);
  void Unload();
  void SetActive(bool active) const;
  bool Shown() const;
  const Ref<SceneObject>& Value() const { return _Value; }

 private:
  std::string _BundleName;
  bool _Active;
  Ref<SceneObject> _Value;
  Ref<SceneObject> _Holder;
};

}  // namespace farland
