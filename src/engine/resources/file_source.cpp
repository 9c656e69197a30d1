#include "engine/resources/file_source.h"

#include "support/strings.h"

namespace farland {

void FileSource::ReadAliases() {
  for (const std::string& line : Split(Read(std::string(kAliasFile)).value_or(""), '\n')) {
    const std::vector<std::string> sides = Split(line, '=');
    if (sides.size() == 2) _Aliases[ToLower(Trim(sides[0]))] = Trim(sides[1]);
  }
}

std::optional<std::string> FileSource::FollowAlias(std::string_view path) const {
  if (_Aliases.empty()) return std::nullopt;
  for (size_t end = path.size(); end != 0 && end != path.npos; end = path.find_last_of("./", end - 1)) {
    const auto alias = _Aliases.find(ToLower(path.substr(0, end)));
    if (alias != _Aliases.end()) return alias->second + std::string(path.substr(end));
  }
  return std::nullopt;
}

}  // namespace farland
