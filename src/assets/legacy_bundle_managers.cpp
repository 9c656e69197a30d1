/*
 * Serves assets by bundle name and asset name through two managers, and parses a manifest written
 * as JSON. VessaBundleManager keeps what it takes in pushObjects, by kind and then by name, and
 * brings a new bundle's dependencies along. VessaSimpleBundleManager keeps no assets and loads no
 * dependencies, so each of its successful retains adds a reference. Both leave the counting to
 * their BundleTable.
 */
#include "assets/legacy_bundle_managers.h"

#include "engine/scene/layout.h"
#include "foundation/debug.h"
#include "support/json.h"
#include "support/strings.h"

namespace farland {
namespace {

std::string PathInBundle(const std::string& bundleName, const std::string& assetName) {
  // A bundle's main asset shares its name: hero in hero gives hero, while idle in hero gives
  // hero/idle.
  return assetName == bundleName ? assetName : bundleName + '/' + assetName;
}

}  // namespace

// Gives a pointer so that a remembered null asset can be told from one that was never asked for.
const Asset* VessaBundleManager::FindObject(AssetKind kind, const std::string& key) const {
  const auto ofKind = pushObjects.find(kind);
  if (ofKind == pushObjects.end()) return nullptr;
  const auto found = ofKind->second.find(key);
  return found == ofKind->second.end() ? nullptr : &found->second;
}

Asset VessaBundleManager::_Take(AssetKind kind, const std::string& bundleName, const std::string& assetName) {
  const Asset asset = kind(PathInBundle(bundleName, assetName));
  if (!asset) VessaLogger::LogWarningFormat(TAG, "There is no asset with name \"{0}\" in {1}", assetName, bundleName);
  // A missing asset is stored as null too, so later requests get null from the cache without
  // another warning.
  pushObjects[kind].try_emplace(bundleName + assetName, asset);
  return asset;
}

Asset VessaBundleManager::_LoadAsset(AssetKind kind, std::string_view bundleName, std::string_view assetName) {
  const std::string bundle = ToLower(bundleName);
  const std::string asset = ToLower(assetName);
  // A hit adds no reference: asking twice for one asset leaves the bundle at 1, while two
  // different assets of it make 2.
  if (const Asset* cached = FindObject(kind, bundle + asset)) return *cached;
  return _Bundles.RetainWithDependencies(bundle) ? _Take(kind, bundle, asset) : nullptr;
}

RoutineOf<Asset> VessaBundleManager::LoadAssetAsyncInternal(AssetKind kind, std::string bundleName,
                                                            std::string assetName) {
  // Names are used as given here, so they must already be in lower case to meet the entries of
  // _LoadAsset.
  if (const Asset* cached = FindObject(kind, bundleName + assetName)) co_return *cached;
  const bool isNew = !_Bundles.Count(bundleName);
  // Counted before the wait below, so the bundle is held while its dependencies arrive one a
  // frame.
  if (!_Bundles.Retain(bundleName)) co_return nullptr;
  if (isNew) co_await _Bundles.DefendencyAssetBundleAsync(bundleName, true, nullptr);
  co_return _Take(kind, bundleName, assetName);
}

RoutineOf<Ref<SceneObject>> VessaBundleManager::InstantiateAssetAsyncInternal(std::string bundleName,
                                                                              std::string assetName,
                                                                              InstancePlace placement) {
  const Asset original = co_await LoadAssetAsyncInternal(TakeAsset<Template>, bundleName, assetName);
  const Ref<SceneObject> instance = PlaceInstance(original, assetName, placement);
  // PlaceInstance leaves the position unset, so it is applied here.
  if (instance) instance->SetLocalPosition(placement.localPos);
  co_return instance;
}

void VessaBundleManager::UnloadAssetBundleByBundle(const std::string& bundleName) {
  // The result is not used: at 0 the bundle stays loaded, and so do the assets in pushObjects.
  if (InstanceExists()) Instance()->_Bundles.Release(bundleName);
}

Asset VessaSimpleBundleManager::_Load(AssetKind kind, const std::string& bundleName, const std::string& assetName) {
  // An empty asset name is refused before the count changes. After two successful retains it takes
  // two unloads to drop the bundle.
  if (assetName.empty() || !_Bundles.Retain(bundleName)) return nullptr;
  _Bundles.LoadManifest();
  return kind(PathInBundle(bundleName, assetName));
}

void VessaSimpleBundleManager::UnloadAssetBundleByBundle(const std::string& bundleName) {
  if (_Bundles.Release(bundleName)) _Bundles.Drop(bundleName);
}

void VessaSimpleBundleManager::ForceUnloadAssetBundle(const std::string& bundleName) {
  // Drops the bundle whatever its count, and does nothing when there is no manager.
  if (InstanceExists()) Instance()->_Bundles.Drop(bundleName);
}

std::optional<CustomAssetBundleManifest> CustomAssetBundleManifestReader::Read(std::string_view content) {
  const std::optional<Json> json = ParseJson(content);
  // Content that does not parse as JSON gives nothing, rather than an empty manifest.
  if (!json) return std::nullopt;
  CustomAssetBundleManifest manifest;
  JsonRead(*json, "AssetBundles", manifest.AssetBundles);
  for (const auto& member : JsonMember(*json, "Dependencies").items()) {
    // Each member's name is a bundle and its value the list: a with x and y becomes an entry a
    // holding both.
    manifest.Dependencies[member.key()] = JsonAs<std::vector<std::string>>(member.value());
  }
  for (const auto& member : JsonMember(*json, "AssetBundleHashs").items()) {
    manifest.AssetBundleHashs[member.key()] = JsonAs<std::string>(member.value());
  }
  return manifest;
}

}  // namespace farland
