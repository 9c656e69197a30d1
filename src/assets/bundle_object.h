#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace farland {

struct BundleAttribute {
  std::string BundleName;
  bool Active = false;  // whether the instance is shown when it arrives
};

// The place in a window where an object from a bundle appears: <BundleObject name=".." bundle="key" shown="true"/>
class BundleObject : public Component {
 public:
  std::optional<BundleAttribute> Attribute;
  Ref<SceneObject> Value;

  // Shows or hides the instance, not the place.
  void SetActive(bool active) const {
    if (Value) Value->SetActive(active);
  }

  void Configure(LayoutReader& reader) override;
};

// Fills and empties all the places of a window.
class BundleAttributeLoader {
 public:
  static void StaticLoad(Component& window);
  static void StaticUnload(Component& window);
};

// Puts one instance at the scene's root, and never takes it back.
class BundleEffectLoader : public Component {
 public:
  std::string BundleName;
  std::string AssetName;  // the key, unless it is empty
  bool AutoLoadAwake = false;
  bool isLoaded = false;
  Vec3 defaultPos{0};

  Routine LoadBundle();

  void Configure(LayoutReader& reader) override;

 private:
  void OnCreate() override;
};

}  // namespace farland
