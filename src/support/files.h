#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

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
  // Why it failed first: the system's error (no space left, a folder in the way, no right to write there).
  std::error_code Error() const { return _Error; }

 private:
  void _Fail();

  int _Descriptor = -1;
  std::error_code _Error;
};

// A hold on a name that no other holder, in this process or another, has at the same time; it ends with the object
// (or the process). The file at the name is made empty if missing, and is never written.
class FileLock {
 public:
  // Nothing while another holds it. Where the file cannot be made, the hold holds nothing and stops nobody: what
  // cannot write there has its own failures to tell.
  static std::optional<FileLock> TryLock(const std::filesystem::path& path);
  FileLock(FileLock&& other) noexcept : _Descriptor(std::exchange(other._Descriptor, -1)) {}
  FileLock& operator=(FileLock&&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int descriptor) : _Descriptor(descriptor) {}

  int _Descriptor;
};

// Whether a name that came from outside stays inside the folder it is joined to.
bool IsSafeRelativePath(std::string_view name);

}  // namespace farland
