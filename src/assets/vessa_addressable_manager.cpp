/*
 * Passes requests for assets, instances and scenes on to a loader that sits on the same object.
 * OnAwake creates that loader, so it has to run before anything is passed on. Calls that unload
 * assets or release instances first check that the singleton exists and do without the loader when
 * it does not. The awaitable scene load does more than pass on: after a failure it has the bundles
 * fetched again.
 */
#include "assets/vessa_addressable_manager.h"

#include "assets/bundle_asset_loader.h"
#include "assets/vessa_bundle_downloader.h"
#include "support/log.h"

namespace farland {
namespace {

// The owner is tested when the answer comes, not when the request is made, so one that has gone by
// then is not called back. An empty callback is allowed.
IAssetLoader::SceneCallback WhileAlive(Owner owner, IAssetLoader::SceneCallback callback) {
  return [owner = std::move(owner), callback = std::move(callback)](bool succeeded) {
    if (owner && callback) callback(succeeded);
  };
}

}  // namespace

void VessaAddressableManager::OnAwake() {
  loader = &Object().Add<VessaAssetLoader_AssetBundle>();
  Object().MakePersistent();
}

void VessaAddressableManager::InstantiateAssetForceSync(const std::string& key, Ref<SceneObject> parent,
                                                        bool instantiateInWorldspace, Vec3 localPos,
                                                        InstanceCallback callback) {
  _Loader().InstantiateAssetForceSync(key, {parent, instantiateInWorldspace, localPos}, std::move(callback));
}

void VessaAddressableManager::InstantiateAsset(const std::string& key, Ref<SceneObject> parent,
                                               bool instantiateInWorldspace, Vec3 localPos, InstanceCallback callback) {
  _Loader().InstantiateAsset(key, {parent, instantiateInWorldspace, localPos}, std::move(callback));
}

RoutineOf<Ref<SceneObject>> VessaAddressableManager::InstantiateAsset(std::string key, Ref<SceneObject> parent,
                                                                      bool instantiateInWorldspace, Vec3 localPos) {
  // This is the loader's own routine, handed back without a second one around it, so the key is
  // moved straight into it.
  return _Loader().AwaitInstance(std::move(key), {parent, instantiateInWorldspace, localPos});
}

Ref<SceneObject> VessaAddressableManager::InstantiateAssetSync(const std::string& key, Ref<SceneObject> parent,
                                                               bool instantiateInWorldspace) {
  // No position is passed, so InstancePlace's own default applies.
  return _Loader().InstantiateAssetSync(key, {parent, instantiateInWorldspace});
}

void VessaAddressableManager::UnloadAsset(const Asset& asset, bool isPersistence) {
  if (InstanceExists() && asset) _Loader().UnloadAsset(asset, isPersistence);
}

void VessaAddressableManager::UnloadAsset(Ref<SceneObject> instance, bool isPersistence) {
  if (InstanceExists() && instance) _Loader().UnloadAsset(*instance, isPersistence);
}

void VessaAddressableManager::UnloadAssetByKey(const std::string& key) {
  if (InstanceExists()) _Loader().UnloadAssetByKey(key);
}

void VessaAddressableManager::ReleaseInstance(Ref<SceneObject> instance, bool instDestroy) {
  if (!instance) return;
  if (InstanceExists()) return _Loader().ReleaseInstance(*instance, instDestroy);
  // Without the manager there is no loader to tell, but an instance that was to be destroyed still
  // is.
  if (instDestroy) instance->Destroy();
}

void VessaAddressableManager::ClearAssetLessThanRefCount(int lessCount) {
  if (InstanceExists()) _Loader().ClearAssetLessThanRefCount(lessCount);
}

// A bundle found damaged is removed at once, and a map cannot wait for the next start to have it again.
RoutineOf<bool> VessaAddressableManager::LoadSceneAdditive(std::string key) {
  if (co_await _Loader().AwaitScene(key)) co_return true;
  LogWarning("The map {} could not be loaded, so its bundles are fetched again", key);
  const VessaBundleResult fetched = co_await VessaBundleDownloader::Instance()->FetchBundlesAgain();
  // There are at most two attempts: a failed fetch ends with false, and after a good one the
  // second attempt decides.
  co_return !fetched.Failed() && co_await _Loader().AwaitScene(key);
}

// Unlike the routine above, this makes a single attempt and fetches nothing again. The callback
// gets the loader's answer as it is.
void VessaAddressableManager::LoadSceneAdditive(Owner owner, const std::string& key,
                                                IAssetLoader::SceneCallback callback) {
  _Loader().LoadSceneAdditive(key, WhileAlive(std::move(owner), std::move(callback)));
}

void VessaAddressableManager::UnloadScene(Owner owner, IAssetLoader::SceneCallback callback) {
  _Loader().UnloadScene(WhileAlive(std::move(owner), std::move(callback)));
}

void VessaAddressableManager::ClearPrevAdditiveScene() { _Loader().ClearPrevAdditiveScene(); }

}  // namespace farland
