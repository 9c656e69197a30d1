#pragma once

#include <unordered_map>

#include "assets/asset_loader.h"
#include "engine/canvas/controls_fwd.h"
#include "foundation/singleton.h"

namespace farland {

class SpriteRenderer;
struct DropdownOption;

// The one door to the patched assets. A key is a bundle's name, in any case; each successful fetch takes one
// reference to that bundle, which an unload or a release gives back. Fetching creates the hub, releasing never does.
//
// T is SpriteAtlas, Template, TextAsset, or any other type that Resources can load. The callbacks of sprites, assets
// and instances come before the call returns, unless that very bundle is being read in the background.
class VessaAddressableManager : public MonoSingleton<VessaAddressableManager> {
 public:
  using AtlasPtr = std::shared_ptr<const SpriteAtlas>;
  using Done = std::function<void()>;
  using InstanceCallback = IAssetLoader::InstanceCallback;

  // Sprites. The element is shown; with `changeActive`, only if it then has a sprite.
  static void SetImageSprite(Ref<Image> image, const std::string& atlasName, const std::string& spriteName,
                             bool changeActive = false, Done callback = {});
  static void SetRendererSprite(Ref<SpriteRenderer> renderer, const std::string& atlasName,
                                const std::string& spriteName, bool changeActive = false, Done callback = {});
  static void SetDropDownSprite(DropdownOption* option, const std::string& atlasName, const std::string& spriteName,
                                Done callback = {});
  // Takes a reference on every call: give the atlas back with UnloadAsset.
  static void SetImageSpriteWithoutCache(Ref<Image> image, const std::string& atlasName, const std::string& spriteName,
                                         bool changeActive = false, std::function<void(AtlasPtr)> callback = {});
  static void AddAtlas(const std::string& atlasName, AtlasPtr atlas);
  bool DidAddDefaultAtlases = false;

  // Assets; null on failure.
  template <class T>
  static std::shared_ptr<const T> LoadAssetForceSync(const std::string& key) {
    return std::static_pointer_cast<const T>(_Loader().LoadAssetForceSync(TakeAsset<T>, key));
  }
  template <class T>
  static void LoadAsset(const std::string& key, std::function<void(std::shared_ptr<const T>)> callback) {
    _Loader().LoadAsset(TakeAsset<T>, key, [callback = std::move(callback)](const Asset& asset) {
      if (callback) callback(std::static_pointer_cast<const T>(asset));
    });
  }
  template <class T>
  static RoutineOf<std::shared_ptr<const T>> LoadAsset(std::string key) {
    co_return std::static_pointer_cast<const T>(co_await _Loader().AwaitAsset(TakeAsset<T>, key));
  }

  // Instances, named after their key. On failure a callback never comes, and the other forms give an empty Ref.
  static void InstantiateAssetForceSync(const std::string& key, Ref<SceneObject> parent, bool instantiateInWorldspace,
                                        Vec3 localPos, InstanceCallback callback);
  static void InstantiateAsset(const std::string& key, Ref<SceneObject> parent, bool instantiateInWorldspace,
                               Vec3 localPos, InstanceCallback callback);
  static RoutineOf<Ref<SceneObject>> InstantiateAsset(std::string key, Ref<SceneObject> parent,
                                                      bool instantiateInWorldspace, Vec3 localPos);
  // The instance keeps the position that its template gives it.
  static Ref<SceneObject> InstantiateAssetSync(const std::string& key, Ref<SceneObject> parent = nullptr,
                                               bool instantiateInWorldspace = false);

  // With `isPersistence` a bundle that is no longer used stays until the next change of map.
  static void UnloadAsset(const Asset& asset, bool isPersistence = false);
  static void UnloadAsset(Ref<SceneObject> instance, bool isPersistence = false);
  static void UnloadAssetByKey(const std::string& key);
  static void ReleaseInstance(Ref<SceneObject> instance, bool instDestroy);
  // Equal counts are dropped too.
  static void ClearAssetLessThanRefCount(int lessCount);

  // The map: "KEY/scene.xml" in the bundle KEY, whose case is kept. It replaces the one added before. The callback
  // comes a frame before the scene stands; the routine waits for it.
  static RoutineOf<bool> LoadSceneAdditive(std::string key);
  static void LoadSceneAdditive(Owner owner, const std::string& key, IAssetLoader::SceneCallback callback);
  static void UnloadScene(Owner owner, IAssetLoader::SceneCallback callback);
  // For when a full change of scene has removed the map already.
  static void ClearPrevAdditiveScene();

 private:
  struct SpriteTarget;

  void OnAwake() override;
  static IAssetLoader& _Loader() { return *Instance()->loader; }
  void _SetSprite(SpriteTarget target, const std::string& atlasName, const std::string& spriteName, Done callback);
  void _SetFromAtlas(const SpriteTarget& target, const SpriteAtlas& atlas, const std::string& atlasName,
                     const std::string& spriteName);

  std::unordered_map<std::string, AtlasPtr> atlases;
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> cachedSprites;
  IAssetLoader* loader = nullptr;  // a component of the same object
};

}  // namespace farland
