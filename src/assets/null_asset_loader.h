#pragma once

#include "assets/asset_loader.h"
#include "engine/scene/component.h"

namespace farland {

// Lets the hub run without any source of assets: every fetch answers with nothing.
class VessaAssetLoader_Addressable : public Component, public IAssetLoader {
 public:
  Asset LoadAssetForceSync(AssetKind, const std::string&) override { return nullptr; }
  void LoadAsset(AssetKind, const std::string&, AssetCallback callback) override {
    if (callback) callback(nullptr);
  }
  void ClearAssetLessThanRefCount(int) override {}
  void UnloadAsset(const Asset&, bool) override {}
  void UnloadAsset(const SceneObject&, bool) override {}
  void UnloadAssetByKey(const std::string&) override {}
  void ReleaseInstance(SceneObject&, bool) override {}
  void InstantiateAssetForceSync(const std::string& key, InstancePlace placement, InstanceCallback callback) override {
    InstantiateAsset(key, placement, callback);
  }
  void InstantiateAsset(const std::string&, InstancePlace, InstanceCallback callback) override {
    if (callback) callback(nullptr);
  }
  Ref<SceneObject> InstantiateAssetSync(const std::string&, InstancePlace) override { return nullptr; }

  void LoadSceneAdditive(const std::string&, SceneCallback callback) override {
    Resources::ReleaseUnused();
    if (callback) callback(false);
  }
  // No scene is ever added, so it is always ready for the next.
  void UnloadScene(SceneCallback callback) override {
    if (callback) callback(true);
  }
  void ClearPrevAdditiveScene() override {}
};

}  // namespace farland
