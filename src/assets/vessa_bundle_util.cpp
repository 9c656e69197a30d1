/*
 * Works out where downloaded files live on the device, then hashes, flushes and writes them there,
 * and turns text into Base64 over AES and back. Hashing checks and saving both go through
 * GetLocalBundleFilePath, so a file is checked at the path where it was saved.
 * VessaAddressableUtil hides the static path helpers with its own, but static calls bind to the
 * class that makes them, so the inherited CheckFileHash and SaveFileToLocalDisk keep using the
 * patch folder.
 */
#include "assets/vessa_bundle_util.h"

#include <fcntl.h>
#include <unistd.h>

#include "foundation/patch_folder.h"
#include "foundation/patch_layout.h"
#include "foundation/settings.h"
#include "support/crypto.h"
#include "support/files.h"

namespace farland {
namespace {

std::string Password() { return Settings::Get<std::string>("assets.PASSWORD"); }

}  // namespace

std::string VessaBundleUtil::GetPlatformForAssetBundles(PlatformKind platform) {
  return std::string(PatchPlatformName(platform));
}

std::string VessaBundleUtil::GetPlatformForAssetBundlesDirectory(PlatformKind platform) {
  return platform == PlatformKind::iOS ? Device::CacheFolder() : Device::DataFolder();
}

std::string VessaBundleUtil::GetAssetBundleDirectory() { return PatchFolder(); }

std::string VessaBundleUtil::GetLocalBundleFilePath(std::string_view bundleFile, std::string_view ext) {
  return fmt::format("{}/{}{}", GetAssetBundleDirectory(), bundleFile, ext);
}

std::string VessaBundleUtil::GetLocalManifestFilePath() {
  return GetLocalBundleFilePath(GetPlatformName(), kBundleExtension);
}

std::string VessaBundleUtil::GetHashKey(const std::string& szPath) { return ToHex(Sha256OfFile(szPath).value_or("")); }

bool VessaBundleUtil::CheckFileHash(std::string_view file_hash, std::string_view localFileName, std::string_view ext) {
  // An unreadable file hashes to an empty text, so without the first test an empty expected hash
  // would match a missing file.
  return !file_hash.empty() && GetHashKey(GetLocalBundleFilePath(localFileName, ext)) == file_hash;
}

bool VessaBundleUtil::SyncFile(const std::filesystem::path& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool synced = fsync(descriptor) == 0;
  // close() stands first so that it runs even when fsync() failed; the other way round, && would
  // skip it and leak the descriptor.
  return close(descriptor) == 0 && synced;
}

bool VessaBundleUtil::SaveFileToLocalDisk(std::string_view assetBundleName, std::string_view body,
                                          std::string_view ext) {
  // The name is checked first, and && then keeps a refused name from reaching the disk.
  return IsSafeRelativePath(assetBundleName) && WriteFileAtomically(GetLocalBundleFilePath(assetBundleName, ext), body);
}

std::string VessaBundleUtil::Encrypt(std::string_view toEncrypt) {
  return ToBase64(AesEcbEncrypt(toEncrypt, Password()));
}

std::optional<std::string> VessaBundleUtil::Decrypt(std::string_view toDecrypt) {
  const std::optional<std::string> cipher = FromBase64(toDecrypt);
  return cipher ? AesEcbDecrypt(*cipher, Password()) : std::nullopt;
}

// Differs from the base class for a platform that is neither iOS nor Android: cache folder here,
// data folder there.
std::string VessaAddressableUtil::GetPlatformForAssetBundlesDirectory(PlatformKind platform) {
  return platform == PlatformKind::Android ? Device::DataFolder() : Device::CacheFolder();
}

std::string VessaAddressableUtil::GetAssetBundleDirectory() {
  return GetPlatformForAssetBundlesDirectory(Device::Platform()) + "/Assets/AssetBundles/" + GetPlatformName();
}

std::string VessaAddressableUtil::GetLocalBundleFilePath(std::string_view bundleFile, std::string_view ext) {
  return fmt::format("{}/{}{}", GetAssetBundleDirectory(), bundleFile, ext);
}

std::string VessaAddressableUtil::GetLocalManifestFilePath() {
  return GetLocalBundleFilePath(GetPlatformName(), kBundleExtension);
}

}  // namespace farland
