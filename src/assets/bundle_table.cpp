/*
 * Opens bundles from disk, mounts them and counts the references to them. Retain looks in the
 * table first and then on disk, and the dependency walks do the same for each bundle that the
 * manifest lists. With `save` a bundle enters m_loadedAssetBundles under a count; with
 * `loadedBundles` the caller holds it instead. Release only lowers a count, and removal is left to
 * Drop and DropAtMost.
 */
#include "assets/bundle_table.h"

#include "assets/vessa_bundle_util.h"
#include "assets/vessa_bundle_version.h"
#include "engine/resources/resources.h"
#include "foundation/debug.h"
#include "foundation/patch_layout.h"
#include "platform/screen_prompts.h"
#include "support/files.h"

namespace farland {

std::shared_ptr<Bundle> BundleTable::Read(const std::string& name) const {
  const std::string path = VessaBundleUtil::GetLocalBundleFilePath(name, kBundleExtension);
  std::shared_ptr<Bundle> bundle = IsSafeRelativePath(name) ? Bundle::Open(name, path) : nullptr;
  if (bundle) {
    Resources::Mount(bundle);
  } else if (std::error_code error; std::filesystem::exists(path, error)) {
    ForgetDamaged(name);
  } else {
    VessaLogger::LogWarning(_LogTag, "Failed to load AssetBundle! : " + path);
  }
  return bundle;
}

void BundleTable::ForgetDamaged(const std::string& name) const {
  const std::string path = VessaBundleUtil::GetLocalBundleFilePath(name, kBundleExtension);
  std::error_code error;
  // Once the file has been deleted, further reports of the same damage end here, which keeps the
  // message to one.
  if (!IsSafeRelativePath(name) || !std::filesystem::exists(path, error)) return;
  VessaLogger::LogWarning(_LogTag, "Failed to load AssetBundle, so it is fetched again at the next patch : " + path);
  VessaBundleVersion::DeleteFileOnDisk(name);
  ShowMessage("PatchUI_InstalledFileDamaged");
}

bool BundleTable::Retain(const std::string& name) {
  // The first Retain reads the bundle and sets its count to 1; the second finds it and makes it 2.
  return _ReuseDependency(name, true, nullptr) || _ReadDependency(name, true, nullptr);
}

bool BundleTable::RetainWithDependencies(const std::string& name) {
  // Has to be asked before Retain, which enters the bundle. Dependencies are thus counted on the
  // first load only: after three calls the bundle stands at 3, with nothing added to its
  // dependencies by the last two. A dependency that cannot be read does not make the call fail.
  const bool isNew = !Count(name);
  if (!Retain(name)) return false;
  if (isNew) DefendencyAssetBundle(name, true, nullptr);
  return true;
}

void BundleTable::LoadManifest() {
  if (m_assetBundleManifest) return;
  const std::string path = VessaBundleUtil::GetLocalManifestFilePath();
  const std::shared_ptr<Bundle> bundle = Bundle::Open(VessaBundleUtil::GetPlatformName(), path);
  if (!bundle) return VessaLogger::Log(_LogTag, "Failed to load manifest! : " + path);
  VessaLogger::Log(_LogTag, "Assetbundle Manifest is Loaded");

  m_assetBundleManifest = BundleManifest::From(*bundle);
  if (!m_assetBundleManifest) return VessaLogger::Log(_LogTag, "Failed to load manifest from Bundle : " + path);
  // Turns the manifest around: if a and b both list x, x leads to a and b. Cleared first, so that
  // nothing of a replaced manifest remains.
  m_dependenciesBundleName.clear();
  for (const auto& [name, dependencies] : m_assetBundleManifest->Dependencies) {
    for (const std::string& dependency : dependencies) m_dependenciesBundleName[dependency].push_back(name);
  }
}

std::vector<std::string> BundleTable::_DependenciesOf(const std::string& name) {
  // A bundle that the manifest does not know came with a patch, and so did a newer manifest.
  if (m_assetBundleManifest && !m_assetBundleManifest->Dependencies.contains(name)) m_assetBundleManifest.reset();
  LoadManifest();
  // Returns a copy, because the recursive walk may replace the manifest while a caller is still
  // going through its list.
  return m_assetBundleManifest ? m_assetBundleManifest->Dependencies.ValueOr(name) : std::vector<std::string>();
}

// True when the bundle is already held, by the table or by the caller's list. Only a hit in the
// table with `save` adds a reference.
bool BundleTable::_ReuseDependency(const std::string& name, bool save, const Bundles* loadedBundles) {
  if (const auto loaded = m_loadedAssetBundles.find(name); loaded != m_loadedAssetBundles.end()) {
    if (save) ++loaded->second.m_ReferencedCount;
    return true;
  }
  return loadedBundles && std::any_of(loadedBundles->begin(), loadedBundles->end(),
                                      [&](const auto& bundle) { return bundle->Name() == name; });
}

bool BundleTable::_ReadDependency(const std::string& name, bool save, Bundles* loadedBundles) {
  const std::shared_ptr<Bundle> bundle = Read(name);
  if (!bundle) return false;
  // Sets the count to 1 whatever it was, so _ReuseDependency must have been tried first.
  if (save) m_loadedAssetBundles[name] = {bundle};
  if (loadedBundles) loadedBundles->push_back(bundle);
  return true;
}

// The manifest lists indirect dependencies too, so those are counted once for each way that leads to them.
void BundleTable::DefendencyAssetBundle(const std::string& name, bool save, Bundles* loadedBundles) {
  // Suppose a lists b and c, and b lists c. Loading a reads b, whose own walk reads c at 1; back
  // in a's list c is found and goes to 2. Each bundle is recorded before its own list is followed,
  // which ends a cycle, so callers need `save` or a list.
  for (const std::string& dependency : _DependenciesOf(name)) {
    if (_ReuseDependency(dependency, save, loadedBundles)) continue;
    // One unreadable dependency ends the walk of this list; those read before it stay.
    if (!_ReadDependency(dependency, save, loadedBundles)) return;
    DefendencyAssetBundle(dependency, save, loadedBundles);
  }
}

Routine BundleTable::DefendencyAssetBundleAsync(std::string name, bool save, Bundles* loadedBundles) {
  if (VessaBundleForEditor::SimulateAssetBundleInEditor) co_return;
  const std::vector<std::string> dependencies = _DependenciesOf(name);
  for (const std::string& dependency : dependencies) {
    while (IsBeingRead(dependency)) co_await NextFrame();
    if (_ReuseDependency(dependency, save, loadedBundles)) continue;

    // Marks the bundle for the frame of waiting, so that another routine that needs it waits too.
    // No wait lies between the erase and the read, so the other one resumes to find the bundle
    // held.
    m_loadingAssetBundle.insert(dependency);
    co_await NextFrame();
    m_loadingAssetBundle.erase(dependency);
    // A forced load does not wait, and may have brought it meanwhile.
    if (_ReuseDependency(dependency, save, loadedBundles)) continue;
    if (!_ReadDependency(dependency, save, loadedBundles)) co_return;
    co_await DefendencyAssetBundleAsync(dependency, save, loadedBundles);
  }
}

bool BundleTable::HasLoadedDependent(const std::string& name) const {
  // The map is filled by LoadManifest; until that has succeeded the answer is false.
  const auto dependents = m_dependenciesBundleName.find(name);
  return dependents != m_dependenciesBundleName.end() &&
         std::any_of(dependents->second.begin(), dependents->second.end(),
                     [this](const std::string& dependent) { return m_loadedAssetBundles.contains(dependent); });
}

std::optional<int32_t> BundleTable::Count(const std::string& name) const {
  const auto loaded = m_loadedAssetBundles.find(name);
  // A bundle released to 0 but not dropped still gives a value, so testing the optional asks
  // whether it is loaded, not whether it is in use.
  return loaded == m_loadedAssetBundles.end() ? std::nullopt : std::optional(loaded->second.m_ReferencedCount);
}

bool BundleTable::Release(const std::string& name) {
  const auto loaded = m_loadedAssetBundles.find(name);
  // A bundle that is not loaded gives false, so callers do not go on to drop it. The counts of its
  // dependencies are left as they are.
  return loaded != m_loadedAssetBundles.end() && --loaded->second.m_ReferencedCount <= 0;
}

void BundleTable::DropAtMost(int32_t count) {
  // With a count of 1 this drops bundles at 1, at 0 and below, and keeps those at 2.
  std::erase_if(m_loadedAssetBundles, [&](const auto& entry) { return entry.second.m_ReferencedCount <= count; });
}

}  // namespace farland
