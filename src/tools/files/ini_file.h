#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace farland::Ini {

// Single values of an INI file: "[Section]" lines, each followed by "key=value" lines. Sections and keys match in
// any letter case, and lines starting with ';' are comments, as the desktop system's own profile functions have it.
class IniFile {
 public:
  static constexpr std::size_t kReadLimit = 254;

  explicit IniFile(std::filesystem::path INIPath) : path(std::move(INIPath)) {}
  // "<program>.ini" beside the running program.
  IniFile();

  // Trims the value, and creates the file, the section and the key as needed. Failures go unnoticed.
  void IniWriteValue(std::string_view Section, std::string_view Key, std::string_view Value) const;
  // Trimmed, and cut to 254 bytes; "" when the file, the section or the key is missing.
  std::string IniReadValue(std::string_view Section, std::string_view Key) const;

  std::filesystem::path path;
};

}  // namespace farland::Ini
