#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace farland {

// A place that Resources reads from, with its aliases and the assets decoded from it so far.
class FileSource {
 public:
  // Lines of "alias = target": two paths without extension, each a file or a folder.
  static constexpr std::string_view kAliasFile = "aliases.txt";

  virtual ~FileSource() = default;

  virtual bool Contains(const std::string& path) const = 0;
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
  virtual std::vector<std::string> List(const std::string& folder) const = 0;

  // Where the path leads, if it or one of its folders is an alias.
  std::optional<std::string> FollowAlias(std::string_view path) const;

  // A malformed file is remembered as null.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> Decoded;

 protected:
  void ReadAliases();

 private:
  std::unordered_map<std::string, std::string> _Aliases;
};

}  // namespace farland
