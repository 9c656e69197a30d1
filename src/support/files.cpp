/*
 * Reads whole files, replaces files in one step, creates new ones and takes locks, through POSIX
 * descriptors where the standard library gives too little control. Replacing a file goes through a
 * draft beside it, and a separate function clears away drafts that an interrupted write left
 * behind. The classes own their descriptor and close it when destroyed.
 */
#include "support/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "support/strings.h"

namespace farland {
namespace {

// write may take only part of the bytes or be interrupted by a signal; both just continue the
// loop.
bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// So that the rename itself survives a power cut. A folder that cannot be opened leaves it to the system.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::string bytes(size, '\0');
  // A file that shrank after its size was taken fails the read, so no partial content is returned.
  if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  // In the same folder, because rename cannot cross file systems. mkstemp replaces the X's in this
  // very string.
  std::string draft = path.string() + ".XXXXXX";
  const int descriptor = mkstemp(draft.data());
  if (descriptor < 0) return false;

  // The content must reach the disk before the rename, or a power cut could leave the new name on
  // an incomplete file.
  const bool written = WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
  // close comes first, so that the descriptor is released even when writing failed.
  if (close(descriptor) == 0 && written && std::rename(draft.c_str(), path.c_str()) == 0) {
    SyncFolder(path.parent_path());
    return true;
  }
  std::filesystem::remove(draft, ignored);
  return false;
}

// A write in progress has such a draft too, so none may be running for this path.
void RemoveDraftsOf(const std::filesystem::path& path) {
  // The drafts of WriteFileAtomically: the name, a dot and the six characters that mkstemp chose.
  const std::string prefix = path.filename().string() + ".";
  std::vector<std::filesystem::path> drafts;
  std::error_code error;
  for (std::filesystem::directory_iterator it(path.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) drafts.push_back(it->path());
  }
  // Removed only after the walk, since changing a folder while iterating over it may upset the
  // iteration.
  for (const std::filesystem::path& draft : drafts) std::filesystem::remove(draft, error);
}

NewFile::NewFile(const std::filesystem::path& path) {
  std::error_code removal;  // what cannot be removed makes the creation fail, and is its reason
  std::filesystem::remove(path, removal);
  // O_EXCL insists on creating the file, so anything still at the path, a symbolic link included,
  // makes this fail.
  _Descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (_Descriptor < 0) {
    _Error = removal;
    _Fail();
  }
}

void NewFile::_Fail() {
  // The first error stays; later ones are mostly its consequences.
  if (!_Error) _Error = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

NewFile::~NewFile() {
  if (IsOpen()) close(_Descriptor);
}

bool NewFile::Write(std::string_view bytes) {
  // After an error further writes do nothing, so a caller may write many pieces and check just the
  // result of Close.
  if (!_Error && IsOpen() && !WriteAll(_Descriptor, bytes)) _Fail();
  return IsOpen() && !_Error;
}

bool NewFile::Close() {
  if (!IsOpen()) return false;
  // The descriptor is forgotten even if close fails, so the destructor cannot close it again.
  if (close(std::exchange(_Descriptor, -1)) != 0) _Fail();
  return !_Error;
}

// Has three outcomes: a held lock, nothing when another holder has it, and an object without a
// descriptor when the file cannot be opened.
std::optional<FileLock> FileLock::TryLock(const std::filesystem::path& path) {
  std::error_code ignored;  // shows as a file that cannot be opened
  std::filesystem::create_directories(path.parent_path(), ignored);
  const int descriptor = open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) return FileLock(-1);
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor);
    return std::nullopt;
  }
  return FileLock(descriptor);
}

FileLock::~FileLock() {
  // Closing the descriptor also releases the lock.
  if (_Descriptor >= 0) close(_Descriptor);
}

bool IsSafeRelativePath(std::string_view name) {
  // The explicit length keeps the zero character in the set.
  if (name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  // Empty parts rule out a leading, doubled or trailing slash: "/a" splits into "" and "a".
  return std::ranges::none_of(Split(name, '/'),
                              [](const std::string& part) { return part.empty() || part == "." || part == ".."; });
}

}  // namespace farland
