#pragma once

#include "assets/patch_lists.h"
#include "support/ordered_map.h"

namespace farland {

// The device's list of the files that it holds. Bundles and data files share it, by bare name.
class VessaBundleVersion {
 public:
  // A missing or damaged file counts as an empty list.
  void LoadVersionCFG();
  // Whether the device holds this file as listed: by its record, and on disk with the record's contents. A file that
  // went missing, was cut short or was damaged in place is then fetched again, as is a link standing at its name.
  bool CheckBundleHash(const std::string& bundleName, std::string_view hash, int64_t size, std::string_view ext) const;

  // These are false when the list cannot be written.
  [[nodiscard]] bool UpdateVersionCFG(const DownloadFileInfo& kFileInfo);
  [[nodiscard]] bool Save() const;
  // Removes every bundle and entry that was not written during this run.
  [[nodiscard]] bool RemoveLocalFiles();

  static void DeleteFileOnDisk(std::string_view fileName);

 private:
  struct Entry {
    explicit Entry(BundleFileInfo info);

    BundleFileInfo file;
    std::string json;  // kept, as the whole list is written after every download
  };

  OrderedMap<std::string, Entry> m_bundleList;
};

using VessaAddressableVersion = VessaBundleVersion;

}  // namespace farland
