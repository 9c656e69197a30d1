#pragma once

#include <deque>

#include "assets/asset_loader.h"
#include "assets/bundle_table.h"
#include "engine/scene/component.h"

namespace farland {

// Serves assets from the bundles of the local patch folder. A key names both a bundle and its main asset.
// The last additive scene has been unloaded and its bundles released: the map's pictures of it go too.
struct PreviousSceneUnloaded {};

class VessaAssetLoader_AssetBundle : public Component, public IAssetLoader {
 public:
  static constexpr std::string_view TAG = "VessaAssetLoader_AssetBundle";

  void OnCreate() override;

  Asset LoadAssetForceSync(AssetKind kind, const std::string& key) override;
  void LoadAsset(AssetKind kind, const std::string& key, AssetCallback callback) override;
  void ClearAssetLessThanRefCount(int refCount) override { _Bundles.DropAtMost(refCount); }
  void UnloadAsset(const Asset& asset, bool isPersistence) override;
  void UnloadAsset(const SceneObject& instance, bool isPersistence) override;
  void UnloadAssetByKey(const std::string& key) override;
  void ReleaseInstance(SceneObject& instance, bool instDestroy) override;
  void InstantiateAssetForceSync(const std::string& key, InstancePlace placement, InstanceCallback callback) override;
  void InstantiateAsset(const std::string& key, InstancePlace placement, InstanceCallback callback) override;
  Ref<SceneObject> InstantiateAssetSync(const std::string& key, InstancePlace placement) override;
  void LoadSceneAdditive(const std::string& key, SceneCallback callback) override;
  void UnloadScene(SceneCallback callback) override;
  void ClearPrevAdditiveScene() override { m_prevSceneName.clear(); }

  BundleTable& Bundles() { return _Bundles; }

 private:
  Routine _LoadAsset(AssetKind kind, std::string key, AssetCallback callback);
  void _Release(const std::string& name, bool isPersistence);
  Routine _UnloadScene();
  bool _AddScene(const std::string& key);

  BundleTable _Bundles{TAG};
  std::set<std::string> m_removeAssetBundles;  // released once more at the next change of scene
  BundleTable::Bundles m_sceneBundles;         // not counted
  std::string m_prevSceneName;
  std::deque<SceneCallback> _UnloadCallbacks;  // the first is being served
  Subscription _Damaged;
};

}  // namespace farland
