#include "foundation/patch_folder.h"

namespace farland {

std::string_view PatchPlatformName(PlatformKind platform) {
  switch (platform) {
    case PlatformKind::Android: return "Android";
    case PlatformKind::iOS: return "iOS";
    case PlatformKind::Windows: return "StandaloneWindows64";
    case PlatformKind::MacOS: return "OSX";
    case PlatformKind::WebGL: return "WebGL";
    default: return {};
  }
}

std::filesystem::path PatchFolder() {
  const PlatformKind platform = Device::Platform();
  const std::filesystem::path base = platform == PlatformKind::iOS ? Device::CacheFolder() : Device::DataFolder();
  return base / "Assets" / "AssetBundles" / PatchPlatformName(platform);
}

}  // namespace farland
