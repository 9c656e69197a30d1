#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// Contents by path, with '/' between folders.
using FileSet = std::map<std::string, std::string>;

// The sample game in memory, on its way from sources to files.
struct Package {
  FileSet BuiltIn;
  FileSet Bundled;  // The first part of a path names its bundle.
  FileSet Tables;   // Here and below the paths are bare names, without extension.
  FileSet Arrange;
  FileSet Zones;
  FileSet Server;  // Offered by the patch server as they are.
};

// What every step of one packing shares.
class PackContext {
 public:
  // `version` stands for the packer itself: what another version left in the cache is not used.
  PackContext(std::filesystem::path sources, std::filesystem::path cache, std::string version);

  // Everything below one folder of the sources, by its path from there.
  FileSet Read(std::string_view folder) const;

  // Calls `make` unless an earlier run did for the same `input` and met no problem. For slow work.
  FileSet Cached(std::string_view input, const std::function<FileSet()>& make);
  void DropUnusedCache() const;

  template <class... Args>
  void Refuse(std::string_view file, fmt::format_string<Args...> pattern, Args&&... args) {
    _Problems.push_back(fmt::format("{}: {}", file, fmt::vformat(pattern, fmt::make_format_args(args...))));
  }
  const std::vector<std::string>& Problems() const { return _Problems; }

  // Refuses a path that is taken; `origin` is the source to blame.
  void Add(FileSet& files, const std::string& path, std::string bytes, std::string_view origin);

 private:
  std::filesystem::path _Sources;
  std::filesystem::path _Cache;
  std::string _Version;
  std::set<std::filesystem::path> _UsedCache;
  std::vector<std::string> _Problems;
};

// The paths of all files below `folder`, from there. Hidden files are left out.
std::set<std::string> ListFiles(const std::filesystem::path& folder);

// Makes `folder` hold exactly these files, and leaves alone those that are right already.
void MirrorFiles(const std::filesystem::path& folder, const FileSet& files);

}  // namespace farland
