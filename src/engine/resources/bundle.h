#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/file_source.h"
#include "support/ordered_map.h"

struct zip;

namespace farland {

// A zip file that holds the files "NAME.*" and the folder "NAME/". Paths inside it ignore case.
class Bundle : public FileSource {
 public:
  // Null when the file is missing or damaged; the latter is logged. The bundle is held in memory, so a patch may
  // replace its file meanwhile.
  static std::shared_ptr<Bundle> Open(std::string name, const std::filesystem::path& file);
  // The bundle that a path would belong to, in lower case.
  static std::string NameOf(std::string_view path);

  const std::string& Name() const { return _Name; }

  bool Contains(const std::string& path) const override;
  std::optional<std::string> Read(const std::string& path) const override;
  std::vector<std::string> List(const std::string& folder) const override;

 private:
  struct Entry {
    std::string path;
    uint64_t index;
    uint64_t size;
  };

  Bundle(std::string name, std::string bytes) : _Name(std::move(name)), _Bytes(std::move(bytes)) {}
  bool _Index();

  std::string _Name;
  std::string _Bytes;
  std::unique_ptr<zip, void (*)(zip*)> _Archive{nullptr, nullptr};
  std::map<std::string, Entry> _Entries;  // by lower-case path
};

// Which bundles there are, and what each needs.
struct BundleManifest {
  static constexpr std::string_view kFile = "manifest.json";

  // Nothing when the bundle holds no manifest.
  static std::optional<BundleManifest> From(const Bundle& bundle);

  // For every bundle, all that it depends on, directly or through others.
  OrderedMap<std::string, std::vector<std::string>> Dependencies;
};

}  // namespace farland
