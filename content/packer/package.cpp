/*
 * Moves sets of files between disk and memory, and keeps the results of slow work in a cache
 * folder between runs. ListFiles is the base of both reading and mirroring, and PackContext builds
 * its cache on these two.
 */
#include "content/packer/package.h"

#include <fstream>

#include "support/crypto.h"
#include "support/files.h"

namespace farland {

namespace fs = std::filesystem;

namespace {

FileSet ReadFolder(const fs::path& folder) {
  FileSet files;
  for (const std::string& path : ListFiles(folder)) {
    std::optional<std::string> bytes = ReadFile(folder / path);
    if (!bytes) throw std::runtime_error("cannot read " + (folder / path).string());
    files.emplace(path, std::move(*bytes));
  }
  return files;
}

}  // namespace

std::set<std::string> ListFiles(const fs::path& folder) {
  std::set<std::string> paths;
  if (!fs::is_directory(folder)) return paths;
  // Appending an empty part adds the closing slash, so for `a/b` the prefix is 4 long and
  // `a/b/c/d.txt` becomes `c/d.txt`.
  const size_t prefix = (folder / "").native().size();
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && !entry.path().filename().native().starts_with('.')) {
      paths.insert(entry.path().native().substr(prefix));
    }
  }
  return paths;
}

void MirrorFiles(const fs::path& folder, const FileSet& files) {
  fs::create_directories(folder);
  // Stale files go first: if a file `a` gives way to `a/b`, the folder can only be made once the
  // file is gone.
  for (const std::string& path : ListFiles(folder)) {
    if (!files.contains(path)) fs::remove(folder / path);
  }
  for (const auto& [path, bytes] : files) {
    const fs::path file = folder / path;
    if (ReadFile(file) == bytes) continue;
    fs::create_directories(file.parent_path());
    // Without the flush a full disk might go unnoticed, as the destructor reports nothing.
    if (!std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush()) {
      throw std::runtime_error("cannot write " + file.string());
    }
  }
}

PackContext::PackContext(fs::path sources, fs::path cache, std::string version)
    : _Sources(std::move(sources)), _Cache(std::move(cache)), _Version(std::move(version)) {}

FileSet PackContext::Read(std::string_view folder) const { return ReadFolder(_Sources / folder); }

FileSet PackContext::Cached(std::string_view input, const std::function<FileSet()>& make) {
  const fs::path folder = _Cache / ToHex(Sha256(_Version + std::string(input)));
  _UsedCache.insert(folder);
  if (fs::exists(folder)) return ReadFolder(folder);

  const size_t problemsBefore = _Problems.size();
  FileSet files = make();
  // A result with problems is not kept, so the next run meets and reports them again. The rename
  // makes a cache folder appear only when complete; an interrupted run leaves just the draft.
  if (_Problems.size() == problemsBefore) {
    MirrorFiles(_Cache / "draft", files);
    fs::rename(_Cache / "draft", folder);
  }
  return files;
}

void PackContext::DropUnusedCache() const {
  // With an error code, a cache folder that does not exist yet gives an empty loop instead of an
  // exception.
  std::error_code absent;
  for (const fs::directory_entry& entry : fs::directory_iterator(_Cache, absent)) {
    if (!_UsedCache.contains(entry.path())) fs::remove_all(entry.path());
  }
}

void PackContext::Add(FileSet& files, const std::string& path, std::string bytes, std::string_view origin) {
  if (!files.emplace(path, std::move(bytes)).second) Refuse(origin, "another source makes \"{}\" too", path);
}

}  // namespace farland
