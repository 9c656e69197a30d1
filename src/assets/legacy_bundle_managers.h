#pragma once

#include <unordered_map>

#include "assets/asset_loader.h"
#include "assets/bundle_table.h"
#include "foundation/singleton.h"

// Older ways to the same bundles, by bundle name and asset name. The hub does not go through them.
namespace farland {

// Keeps every asset and every bundle that it has ever loaded.
class VessaBundleManager : public MonoSingleton<VessaBundleManager> {
 public:
  static constexpr std::string_view TAG = "VessaBundleManager";

  // A miss within a bundle is remembered too.
  template <class T>
  std::shared_ptr<const T> LoadAsset(std::string_view bundleName, std::string_view assetName) {
    return std::static_pointer_cast<const T>(_LoadAsset(TakeAsset<T>, bundleName, assetName));
  }
  // These two take the names as they are, and read one dependency a frame.
  RoutineOf<Asset> LoadAssetAsyncInternal(AssetKind kind, std::string bundleName, std::string assetName);
  RoutineOf<Ref<SceneObject>> InstantiateAssetAsyncInternal(std::string bundleName, std::string assetName,
                                                            InstancePlace placement);

  // Lowers the count, but unloads nothing.
  static void UnloadAssetBundleByBundle(const std::string& bundleName);
  bool CheckUnloadTrue(const std::string& bundleName) const { return !_Bundles.HasLoadedDependent(bundleName); }

  const BundleTable& Bundles() const { return _Bundles; }

 private:
  void OnAwake() override { Object().MakePersistent(); }
  Asset _LoadAsset(AssetKind kind, std::string_view bundleName, std::string_view assetName);
  const Asset* FindObject(AssetKind kind, const std::string& key) const;
  Asset _Take(AssetKind kind, const std::string& bundleName, const std::string& assetName);

  BundleTable _Bundles{TAG};
  std::unordered_map<AssetKind, std::unordered_map<std::string, Asset>> pushObjects;
};

class ResourceManager {
 public:
  static std::shared_ptr<const SpriteAtlas> AtlasLoad(std::string_view path) {
    return VessaBundleManager::Instance()->LoadAsset<SpriteAtlas>(path, path);
  }
  // Only the last part of the path counts.
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view path) {
    const std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    return VessaBundleManager::Instance()->LoadAsset<T>(name, name);
  }
};

// One bundle a load, without its dependencies.
class VessaSimpleBundleManager : public MonoSingleton<VessaSimpleBundleManager> {
 public:
  static constexpr std::string_view TAG = "VessaSimpleBundleManager";

  template <class T>
  std::shared_ptr<const T> LoadAssetFromLocalDisk(const std::string& bundleName, const std::string& assetName) {
    return std::static_pointer_cast<const T>(_Load(TakeAsset<T>, bundleName, assetName));
  }
  void UnloadAssetBundleByBundle(const std::string& bundleName);
  // Whatever the count.
  static void ForceUnloadAssetBundle(const std::string& bundleName);

  const BundleTable& Bundles() const { return _Bundles; }

 private:
  void OnAwake() override { Object().MakePersistent(); }
  Asset _Load(AssetKind kind, const std::string& bundleName, const std::string& assetName);

  BundleTable _Bundles{TAG};
};

struct CustomAssetBundleManifest {
  std::vector<std::string> AssetBundles;
  OrderedMap<std::string, std::vector<std::string>> Dependencies;
  OrderedMap<std::string, std::string> AssetBundleHashs;
};

class CustomAssetBundleManifestReader {
 public:
  // Nothing when the text is no JSON.
  static std::optional<CustomAssetBundleManifest> Read(std::string_view content);
};

}  // namespace farland
