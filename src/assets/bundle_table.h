#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/bundle.h"
#include "engine/scene/routine.h"

namespace farland {

struct LoadedAssetBundle {
  std::shared_ptr<Bundle> m_AssetBundle;
  int32_t m_ReferencedCount = 1;
};

// The bundles of the local patch folder that one manager holds, each under a reference count.
class BundleTable {
 public:
  using Bundles = std::vector<std::shared_ptr<Bundle>>;

  explicit BundleTable(std::string_view logTag) : _LogTag(logTag) {}

  // Opens and mounts a bundle without counting it. Null when it is missing or damaged.
  std::shared_ptr<Bundle> Read(const std::string& name) const;
  // Removes a bundle's damaged file, so that the next patch finds it missing and fetches it again, and tells the
  // player so, once for each file. What is loaded of it stays for this run.
  void ForgetDamaged(const std::string& name) const;
  // Counts one more reference, reading the bundle if need be. False when it cannot be read.
  bool Retain(const std::string& name);
  // The same, and a bundle that is new brings its dependencies.
  bool RetainWithDependencies(const std::string& name);

  // Until it has succeeded once.
  void LoadManifest();
  // With `save` the dependencies are counted here. `loadedBundles`, if given, collects those that were newly read.
  void DefendencyAssetBundle(const std::string& name, bool save, Bundles* loadedBundles);
  // The same at one bundle a frame.
  Routine DefendencyAssetBundleAsync(std::string name, bool save, Bundles* loadedBundles);
  bool IsBeingRead(const std::string& name) const { return m_loadingAssetBundle.contains(name); }
  bool HasLoadedDependent(const std::string& name) const;

  // Nothing for a bundle that is not loaded.
  std::optional<int32_t> Count(const std::string& name) const;
  // Takes one reference away. True when none is left; the bundle stays until it is dropped.
  bool Release(const std::string& name);
  void Drop(const std::string& name) { m_loadedAssetBundles.erase(name); }
  void DropAtMost(int32_t count);

 private:
  std::vector<std::string> _DependenciesOf(const std::string& name);
  bool _ReuseDependency(const std::string& name, bool save, const Bundles* loadedBundles);
  bool _ReadDependency(const std::string& name, bool save, Bundles* loadedBundles);

  std::string_view _LogTag;
  std::optional<BundleManifest> m_assetBundleManifest;
  std::map<std::string, LoadedAssetBundle> m_loadedAssetBundles;
  std::map<std::string, std::vector<std::string>> m_dependenciesBundleName;
  std::set<std::string> m_loadingAssetBundle;
};

}  // namespace farland
