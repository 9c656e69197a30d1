#pragma once

#include <optional>
#include <span>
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

 private:
  friend class BundleAttributeLoader;
  // Counts the unloads, so that an instance that arrives after one is given back rather than kept.
  uint32_t _Unloads = 0;
};

// Fills and empties all the places of a window, or the places that a window names as its own (so that the places of
// a window inside it stay that one's). A place is filled once until it is emptied.
class BundleAttributeLoader {
 public:
  static void StaticLoad(Component& window);
  static void StaticUnload(Component& window);
  static void StaticLoad(std::span<const Ref<BundleObject>> places);
  static void StaticUnload(std::span<const Ref<BundleObject>> places);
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
