#include "engine/resources/bundle.h"

#include <zip.h>

#include "support/compression.h"
#include "support/files.h"
#include "support/json.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {

std::shared_ptr<Bundle> Bundle::Open(std::string name, const std::filesystem::path& file) {
  std::optional<std::string> bytes = ReadFile(file);
  if (!bytes) return nullptr;
  std::shared_ptr<Bundle> bundle(new Bundle(std::move(name), std::move(*bytes)));
  if (!bundle->_Index()) {
    LogError("{}: not a readable bundle", file.string());
    return nullptr;
  }
  bundle->ReadAliases();
  return bundle;
}

std::string Bundle::NameOf(std::string_view path) { return ToLower(path.substr(0, path.find_first_of("./"))); }

bool Bundle::_Index() {
  if (_Bytes.empty()) return false;
  zip_source_t* source = zip_source_buffer_create(_Bytes.data(), _Bytes.size(), 0, nullptr);
  if (!source) return false;
  _Archive = {zip_open_from_source(source, ZIP_RDONLY, nullptr), zip_discard};
  if (!_Archive) {
    zip_source_free(source);
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(_Archive.get(), 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    if (zip_stat_index(_Archive.get(), index, 0, &stat) != 0 || stat.size > kMaxDecompressedSize) return false;
    const std::string path = stat.name;
    if (!path.ends_with('/')) _Entries.emplace(ToLower(path), Entry{path, stat.index, stat.size});
  }
  return true;
}

bool Bundle::Contains(const std::string& path) const { return _Entries.contains(ToLower(path)); }

std::optional<std::string> Bundle::Read(const std::string& path) const {
  const auto found = _Entries.find(ToLower(path));
  if (found == _Entries.end()) return std::nullopt;
  const Entry& entry = found->second;

  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(_Archive.get(), entry.index, 0),
                                                               zip_fclose);
  std::string bytes(entry.size, '\0');
  char beyond;
  // The checksum is tested only by a read past the end.
  if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
      zip_fread(file.get(), &beyond, 1) != 0) {
    LogError("{}: damaged in the bundle {}", entry.path, _Name);
    return std::nullopt;
  }
  return bytes;
}

std::vector<std::string> Bundle::List(const std::string& folder) const {
  const std::string prefix = ToLower(folder) + '/';
  std::vector<std::string> paths;
  for (auto it = _Entries.lower_bound(prefix); it != _Entries.end() && it->first.starts_with(prefix); ++it) {
    paths.push_back(it->second.path);
  }
  return paths;
}

std::optional<BundleManifest> BundleManifest::From(const Bundle& bundle) {
  const std::optional<Json> json = ParseJson(bundle.Read(std::string(kFile)).value_or(""));
  if (!json || !json->is_object()) return std::nullopt;
  BundleManifest manifest;
  for (const auto& member : json->items()) {
    manifest.Dependencies[member.key()] = JsonAs<std::vector<std::string>>(member.value());
  }
  return manifest;
}

}  // namespace farland
