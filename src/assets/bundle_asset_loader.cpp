/*
 * Loads assets, instances and scenes by key out of counted bundles, and gives those bundles back.
 * Asset loads end in LoadAssetForceSync, which retains the bundle and attaches the key to the
 * result; unloading by asset, instance or key ends in _Release. A scene load is an unload whose
 * callback adds the new scene, so both kinds of request share one queue. Bundles newly read for a
 * scene are held in m_sceneBundles without a count.
 */
#include "assets/bundle_asset_loader.h"

#include "engine/scene/layout.h"
#include "engine/scene/scenes.h"
#include "foundation/facts.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {
namespace {

// Rides on a fetched asset as its deleter. The asset itself cannot tell its key, as aliases share it.
struct FetchedAs {
  std::string key;
  Asset asset;

  // Lets go of the wrapped asset once its last holder has. The bundle's count does not change
  // here; that takes an UnloadAsset.
  void operator()(const void*) { asset.reset(); }
};

std::string SceneLayoutOf(const std::string& key) { return key + "/scene"; }

IAssetLoader::AssetCallback ThenInstantiate(std::string key, InstancePlace placement,
                                            IAssetLoader::InstanceCallback callback) {
  return [=](const Asset& original) {
    const Ref<SceneObject> instance = PlaceInstance(original, ToLower(key), placement);
    // On failure the callback is not called at all, unlike that of LoadAsset, which gets a null
    // asset.
    if (!instance) return;
    instance->SetLocalPosition(placement.localPos);
    if (callback) callback(instance);
  };
}

}  // namespace

void VessaAssetLoader_AssetBundle::OnCreate() {
  _Damaged =
      Resources::BundleDamaged().Subscribe(this, [this](const std::string& name) { _Bundles.ForgetDamaged(name); });
}

Asset VessaAssetLoader_AssetBundle::LoadAssetForceSync(AssetKind kind, const std::string& key) {
  const std::string name = ToLower(key);
  if (!_Bundles.RetainWithDependencies(name)) return nullptr;
  const Asset asset = kind(name);
  // Copies and pointer casts of the result share its deleter, so UnloadAsset can still find the
  // key from any of them.
  return asset ? Asset(asset.get(), FetchedAs{name, asset}) : nullptr;
}

void VessaAssetLoader_AssetBundle::LoadAsset(AssetKind kind, const std::string& key, AssetCallback callback) {
  StartRoutine(_LoadAsset(kind, ToLower(key), std::move(callback)));
}

// The parameters are taken by value because the routine may run on after its caller has returned.
Routine VessaAssetLoader_AssetBundle::_LoadAsset(AssetKind kind, std::string key, AssetCallback callback) {
  while (_Bundles.IsBeingRead(key)) co_await NextFrame();
  const Asset asset = LoadAssetForceSync(kind, key);
  if (callback) callback(asset);
}

void VessaAssetLoader_AssetBundle::InstantiateAssetForceSync(const std::string& key, InstancePlace placement,
                                                             InstanceCallback callback) {
  ThenInstantiate(key, std::move(placement), std::move(callback))(LoadAssetForceSync(TakeAsset<Template>, key));
}

void VessaAssetLoader_AssetBundle::InstantiateAsset(const std::string& key, InstancePlace placement,
                                                    InstanceCallback callback) {
  LoadAsset(TakeAsset<Template>, key, ThenInstantiate(key, std::move(placement), std::move(callback)));
}

Ref<SceneObject> VessaAssetLoader_AssetBundle::InstantiateAssetSync(const std::string& key, InstancePlace placement) {
  return PlaceInstance(LoadAssetForceSync(TakeAsset<Template>, key), ToLower(key), placement);
}

void VessaAssetLoader_AssetBundle::_Release(const std::string& name, bool isPersistence) {
  // Goes on only when no reference is left. From a count of 1, a persistent release leaves the
  // bundle loaded at 0, and the next scene unload takes it to -1 and drops it.
  if (!_Bundles.Release(name)) return;
  if (isPersistence) {
    m_removeAssetBundles.insert(name);
  } else {
    _Bundles.Drop(name);
  }
}

void VessaAssetLoader_AssetBundle::UnloadAsset(const Asset& asset, bool isPersistence) {
  // An asset that is null or did not come from LoadAssetForceSync has no such deleter and is
  // ignored.
  if (const FetchedAs* fetched = std::get_deleter<FetchedAs>(asset)) _Release(fetched->key, isPersistence);
}

void VessaAssetLoader_AssetBundle::UnloadAsset(const SceneObject& instance, bool isPersistence) {
  // Relies on the name that PlaceInstance set, the key in lower case. An instance that was renamed
  // since no longer leads to its bundle.
  _Release(ToLower(instance.Name()), isPersistence);
}

void VessaAssetLoader_AssetBundle::UnloadAssetByKey(const std::string& key) { _Release(ToLower(key), false); }

void VessaAssetLoader_AssetBundle::ReleaseInstance(SceneObject& instance, bool instDestroy) {
  if (instDestroy) instance.Destroy();
  UnloadAsset(instance, false);
}

void VessaAssetLoader_AssetBundle::UnloadScene(SceneCallback callback) {
  _UnloadCallbacks.push_back(std::move(callback));
  // Only the call that finds the queue empty starts the routine; later ones are served by the one
  // already running.
  if (_UnloadCallbacks.size() == 1) StartRoutine(_UnloadScene());
}

// Serves the callers in turn, since one may add the scene that the next has to remove.
Routine VessaAssetLoader_AssetBundle::_UnloadScene() {
  while (!_UnloadCallbacks.empty()) {
    if (!m_prevSceneName.empty()) {
      const SceneChange unloading = Scenes::Unload(SceneLayoutOf(m_prevSceneName));
      co_await unloading;
      // Waits until the scene is gone, so that its objects keep their bundles to the end.
      for (const std::string& name : std::exchange(m_removeAssetBundles, {})) _Release(name, false);
      Publish(PreviousSceneUnloaded{});
      m_prevSceneName.clear();
    }
    m_sceneBundles.clear();
    if (const SceneCallback callback = _UnloadCallbacks.front()) Guarded(TAG, [&] { callback(true); });
    // Removed only after its callback has run: an UnloadScene made inside the callback then finds
    // the queue occupied and does not start a second routine.
    _UnloadCallbacks.pop_front();
  }
}

void VessaAssetLoader_AssetBundle::LoadSceneAdditive(const std::string& key, SceneCallback callback) {
  UnloadScene([this, key, callback = std::move(callback)](bool) {
    const bool added = _AddScene(key);
    if (callback) callback(added);
  });
}

bool VessaAssetLoader_AssetBundle::_AddScene(const std::string& key) {
  if (!_Bundles.Count(key)) {
    const std::shared_ptr<Bundle> bundle = _Bundles.Read(key);
    if (!bundle) return false;
    // Listed before its dependencies are followed, so that one that points back to this bundle
    // finds it already read.
    m_sceneBundles.push_back(bundle);
    _Bundles.DefendencyAssetBundle(key, false, &m_sceneBundles);
  }
  if (!Resources::Load<Template>(SceneLayoutOf(key))) return false;
  Scenes::Load(SceneLayoutOf(key), SceneMode::Additive);
  // Remembered only once the scene has been requested, so a failed load leaves the next unload no
  // scene to remove.
  m_prevSceneName = key;
  return true;
}

}  // namespace farland
