#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/device.h"

namespace farland {

struct VessaBundleForEditor {
  // Bundles are always read from their files.
  static constexpr bool SimulateAssetBundleInEditor = false;
};

// The local patch folder, which holds every downloaded file.
class VessaBundleUtil {
 public:
  // The platform's folder name, on the server and on the device. Empty for a platform that has no bundles.
  static std::string GetPlatformForAssetBundles(PlatformKind platform);
  static std::string GetPlatformName() { return GetPlatformForAssetBundles(Device::Platform()); }
  static std::string GetPlatformForCustomManifestFileName() { return "Android"; }

  static std::string GetPlatformForAssetBundlesDirectory(PlatformKind platform);
  static std::string GetAssetBundleDirectory();
  static std::string GetLocalBundleFilePath(std::string_view bundleFile, std::string_view ext);
  static std::string GetLocalManifestFilePath();

  // SHA-256 in lower-case hexadecimal; empty when the file cannot be read.
  static std::string GetHashKey(const std::string& szPath);
  static bool CheckFileHash(std::string_view file_hash, std::string_view localFileName, std::string_view ext);
  // Flushes a file or a folder to the disk.
  [[nodiscard]] static bool SyncFile(const std::filesystem::path& path);
  // False when the name leads out of the folder or the file cannot be written; the old file is then untouched.
  [[nodiscard]] static bool SaveFileToLocalDisk(std::string_view assetBundleName, std::string_view body,
                                                std::string_view ext);

  // Under the setting "assets.PASSWORD". Both throw unless that has a key's length.
  static std::string Encrypt(std::string_view toEncrypt);
  static std::optional<std::string> Decrypt(std::string_view toDecrypt);
};

// The data-file downloader's paths, which start from the cache folder everywhere but on Android. Files are still
// saved and checked in the patcher's folder, where the game reads them.
class VessaAddressableUtil : public VessaBundleUtil {
 public:
  static std::string GetPlatformForAssetBundlesDirectory(PlatformKind platform);
  static std::string GetAssetBundleDirectory();
  static std::string GetLocalBundleFilePath(std::string_view bundleFile, std::string_view ext);
  static std::string GetLocalManifestFilePath();
};

}  // namespace farland
