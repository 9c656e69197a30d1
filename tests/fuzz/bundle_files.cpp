// A bundle and the manifest beside it come from the patch server and lie in the patch folder. Whatever they hold, the
// bundle table reads them as a game's load does, with the dependencies that the manifest names, and every file that
// the bundle lists reads back through the resources or is refused; the older manifest reader takes the same text.
//
// The input is one byte of choice, four of the manifest's length (little-endian), the manifest and then the bundle.
// With the choice odd the manifest is the older reader's text rather than a bundle of its own.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/bundle_table.h"
#include "assets/legacy_bundle_managers.h"
#include "assets/vessa_bundle_util.h"
#include "engine/device/device.h"
#include "engine/resources/bundle.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "foundation/patch_folder.h"
#include "foundation/patch_layout.h"
#include "support/files.h"
#include "tests/fuzz/fuzzer_flags.h"
#include "tests/harness/paths.h"

namespace {

using namespace farland;
namespace fs = std::filesystem;

constexpr std::string_view kName = "fuzzed";

// Every file that the bundle lists, through the resources as a layout or an asset would be read.
void ReadAll(const Bundle& bundle) {
  for (const std::string& path : bundle.List(std::string(kName))) {
    if (!bundle.Contains(path)) std::abort();
    (void)Resources::Read(path);
  }
  for (const std::string& path : Resources::List(kName)) (void)Resources::Read(path);
  (void)Resources::Read(std::string(kName) + ".txt");
  (void)Resources::Read(std::string(kName) + "/" + std::string(BundleManifest::kFile));
}

void ReadOlderManifest(std::string_view text) {
  const std::optional<CustomAssetBundleManifest> manifest = CustomAssetBundleManifestReader::Read(text);
  if (!manifest) return;
  for (const std::string& name : manifest->AssetBundles) {
    (void)manifest->Dependencies.ValueOr(name);
    (void)manifest->AssetBundleHashs.ValueOr(name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  AddFlagsUnlessGiven(argc, argv, kLongLivedFlags);
  static TempFolder data;
  static Engine engine;
  Device::SetDataFolder(data.Path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const bool older = data[0] % 2;
  const size_t length = std::min<size_t>(data[1] | data[2] << 8 | data[3] << 16 | size_t{data[4]} << 24, size - 5);
  const std::string_view manifest(reinterpret_cast<const char*>(data) + 5, length);
  const std::string_view bundle(reinterpret_cast<const char*>(data) + 5 + length, size - 5 - length);

  fs::create_directories(PatchFolder());
  const fs::path bundleFile = VessaBundleUtil::GetLocalBundleFilePath(kName, kBundleExtension);
  const fs::path manifestFile = VessaBundleUtil::GetLocalManifestFilePath();
  if (!WriteFileAtomically(bundleFile, bundle)) std::abort();
  if (older) {
    ReadOlderManifest(manifest);
    fs::remove(manifestFile);
  } else if (!WriteFileAtomically(manifestFile, manifest)) {
    std::abort();
  }

  BundleTable table("Fuzz");
  if (table.RetainWithDependencies(std::string(kName))) {
    if (const std::shared_ptr<Bundle> read = table.Read(std::string(kName))) ReadAll(*read);
    if (!table.Count(std::string(kName))) std::abort();
    (void)table.HasLoadedDependent(std::string(kName));
    table.Release(std::string(kName));
  }
  table.DropAtMost(1);
  Resources::ReleaseUnused();
  return 0;
}
