#pragma once

#include <filesystem>

namespace farland {

std::filesystem::path SourceFolder();
// The preset's folder, such as build/dev.
std::filesystem::path BuildFolder();

// A new empty folder in the system's temporary folder, or in another, removed with all it holds.
class TempFolder {
 public:
  explicit TempFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _Path; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return _Path / name; }

 private:
  std::filesystem::path _Path;
};

}  // namespace farland
