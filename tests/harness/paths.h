#pragma once

#include <filesystem>

namespace farland {

std::filesystem::path SourceFolder();
// The preset's folder, such as build/dev.
std::filesystem::path BuildFolder();

// A new empty folder, removed with all it holds.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _Path; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return _Path / name; }

 private:
  std::filesystem::path _Path;
};

}  // namespace farland
