#include "assets/vessa_bundle_version.h"

#include "assets/vessa_bundle_util.h"
#include "support/files.h"
#include "support/json.h"
#include "support/strings.h"

namespace farland {
namespace {

std::string ListPath() { return VessaBundleUtil::GetLocalBundleFilePath(kVersionFileName, ""); }

}  // namespace

VessaBundleVersion::Entry::Entry(BundleFileInfo info)
    : file(std::move(info)), json(WriteJson({{"fileName", file.fileName}, {"hash", file.hash}, {"size", file.size}})) {}

void VessaBundleVersion::LoadVersionCFG() {
  m_bundleList.clear();
  if (const auto files = ParseFileList(ReadFile(ListPath()).value_or(""))) {
    for (const BundleFileInfo& file : *files) m_bundleList.try_emplace(file.fileName, file);
  }
}

bool VessaBundleVersion::CheckBundleHash(const std::string& bundleName, std::string_view hash, int64_t size,
                                         std::string_view ext) const {
  const Checked<const Entry> entry = m_bundleList.Find(bundleName);
  if (!entry || entry->file.hash != hash || (size > 0 && entry->file.size != size)) return false;
  const std::string path = VessaBundleUtil::GetLocalBundleFilePath(bundleName, ext);
  std::error_code error;
  // A link in the data folder would have the game read a file elsewhere; fetched again, the download replaces it.
  if (std::filesystem::is_symlink(path, error) || error) return false;
  // The contents decide, not the size on disk: the record keeps the size that the list gave, which need not be the
  // file's. A file cut short, deleted or damaged in place no longer hashes to its record.
  return !entry->file.hash.empty() && EqualsIgnoreCase(VessaBundleUtil::GetHashKey(path), entry->file.hash);
}

bool VessaBundleVersion::UpdateVersionCFG(const DownloadFileInfo& kFileInfo) {
  m_bundleList.insert_or_assign(kFileInfo.bundleName,
                                Entry({kFileInfo.bundleName, kFileInfo.hash, kFileInfo.size, true}));
  return Save();
}

bool VessaBundleVersion::Save() const {
  std::string text = "[";
  for (const auto& [name, entry] : m_bundleList) text.append(text.size() > 1 ? "," : "").append(entry.json);
  return WriteFileAtomically(ListPath(), text + "]");
}

bool VessaBundleVersion::RemoveLocalFiles() {
  for (const std::string& name : m_bundleList.Keys()) {
    if (m_bundleList.at(name).file.isChecked) continue;
    DeleteFileOnDisk(name);
    m_bundleList.erase(name);
  }
  return Save();
}

void VessaBundleVersion::DeleteFileOnDisk(std::string_view fileName) {
  if (!IsSafeRelativePath(fileName)) return;
  std::error_code ignored;
  std::filesystem::remove(VessaBundleUtil::GetLocalBundleFilePath(fileName, kBundleExtension), ignored);
}

}  // namespace farland
