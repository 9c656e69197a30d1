#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/resources/resources.h"
#include "engine/scene/geometry.h"
#include "engine/scene/routine.h"

namespace farland {

class SceneObject;
class Sprite;

// A folder of pictures.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : _Name(std::move(name)) {}

  const std::string& Name() const { return _Name; }
  // Null when the atlas has none of that name.
  std::shared_ptr<const Sprite> GetSprite(std::string_view spriteName) const;

 private:
  std::string _Name;
};

struct TextAsset {
  static constexpr std::array kExtensions{".txt", ".json", ".bytes"};
  static std::shared_ptr<TextAsset> Decode(std::string bytes, const std::string&) {
    return std::make_shared<TextAsset>(TextAsset{std::move(bytes)});
  }

  std::string text;
};

// Loaders handle assets of every kind alike; a kind is the function that takes one out of the mounted bundles.
using Asset = std::shared_ptr<const void>;
using AssetKind = Asset (*)(const std::string& path);

template <class T>
Asset TakeAsset(const std::string& path) {
  if constexpr (std::is_same_v<T, SpriteAtlas>) {
    return std::make_shared<SpriteAtlas>(path);
  } else {
    return Resources::Load<T>(path);
  }
}

// Where a new instance goes.
struct InstancePlace {
  Ref<SceneObject> parent;
  bool instantiateInWorldspace = false;
  Vec3 localPos{0};
};

// Places a copy of a Template under that name, leaving its position to the caller. Empty when there is no template
// or it is faulty; the latter is logged.
Ref<SceneObject> PlaceInstance(const Asset& original, const std::string& name, const InstancePlace& placement);

// What VessaAddressableManager forwards to.
class IAssetLoader {
 public:
  using AssetCallback = std::function<void(Asset)>;
  using InstanceCallback = std::function<void(Ref<SceneObject>)>;
  using SceneCallback = std::function<void(bool)>;

  virtual Asset LoadAssetForceSync(AssetKind kind, const std::string& key) = 0;
  virtual void LoadAsset(AssetKind kind, const std::string& key, AssetCallback callback) = 0;
  virtual void ClearAssetLessThanRefCount(int refCount) = 0;
  virtual void UnloadAsset(const Asset& asset, bool isPersistence) = 0;
  virtual void UnloadAsset(const SceneObject& instance, bool isPersistence) = 0;
  virtual void UnloadAssetByKey(const std::string& key) = 0;
  virtual void ReleaseInstance(SceneObject& instance, bool instDestroy) = 0;
  virtual void InstantiateAssetForceSync(const std::string& key, InstancePlace placement,
                                         InstanceCallback callback) = 0;
  virtual void InstantiateAsset(const std::string& key, InstancePlace placement, InstanceCallback callback) = 0;
  virtual Ref<SceneObject> InstantiateAssetSync(const std::string& key, InstancePlace placement) = 0;
  virtual void LoadSceneAdditive(const std::string& key, SceneCallback callback) = 0;
  virtual void UnloadScene(SceneCallback callback) = 0;
  virtual void ClearPrevAdditiveScene() = 0;

  // The forms for routines. Each takes at least a frame, and gives nothing or false on failure.
  RoutineOf<Asset> AwaitAsset(AssetKind kind, std::string key);
  RoutineOf<Ref<SceneObject>> AwaitInstance(std::string key, InstancePlace placement);
  RoutineOf<bool> AwaitScene(std::string key);

 protected:
  ~IAssetLoader() = default;
};

}  // namespace farland
