#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace farland {

// Nothing when the file is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Creates the folders, and replaces the file in one step: a kill, a power cut or a full disk leaves the old contents
// whole. The new contents reach the disk before the rename, and the rename before the return.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes what writes of this path left beside it when a kill cut them off: they are never used again.
void RemoveDraftsOf(const std::filesystem::path& path);

// A file made anew for writing. Whatever stood at its name is removed first, a link included, and the file is created
// exclusively there, so a link planted at the name is never followed.
class NewFile {
 public:
  explicit NewFile(const std::filesystem::path& path);
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile();

  bool IsOpen() const { return _Descriptor >= 0; }
  [[nodiscard]] bool Write(std::string_view bytes);
  // False when the file never opened, or anything written did not reach it.
  [[nodiscard]] bool Close();

 private:
  int _Descriptor = -1;
  bool _Failed = false;
};

// Whether a name that came from outside stays inside the folder it is joined to.
bool IsSafeRelativePath(std::string_view name);

}  // namespace farland
