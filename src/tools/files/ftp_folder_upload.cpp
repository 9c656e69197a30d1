#include "tools/files/ftp_folder_upload.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include "support/date_time.h"

namespace farland::vessa {

namespace fs = std::filesystem;

namespace {

int64_t NowInTicks() { return DateTime::Local(std::chrono::system_clock::now()).Ticks(); }

// In name order, so that an upload runs the same way on every machine. Throws when the folder cannot be read.
std::vector<fs::path> Entries(const fs::path& folder, bool directories) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (directories ? entry.is_directory() : entry.is_regular_file()) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

int64_t OwnFilesSize(const fs::path& folder) {
  std::error_code error;
  int64_t total = 0;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code sizeError;
    if (it->is_regular_file(sizeError)) {
      const auto size = it->file_size(sizeError);
      if (!sizeError) total += static_cast<int64_t>(size);
    }
  }
  return total;
}

}  // namespace

int64_t Extension::GetDirectorySize(const fs::path& p, bool recurse) {
  if (!recurse) return OwnFilesSize(p);
  int64_t total = 0;
  std::vector<fs::path> stack{p};
  while (!stack.empty()) {
    const fs::path folder = std::move(stack.back());
    stack.pop_back();
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) continue;
    total += OwnFilesSize(folder);
    for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
      std::error_code kindError;
      if (it->is_directory(kindError)) stack.push_back(it->path());
    }
  }
  return total;
}

bool Extension::tryMakeDir(FTPClient& ftp, const std::string& path) {
  try {
    ftp.MakeDir(path);
    return true;
  } catch (const FtpError&) {
    return false;
  }
}

void Extension::CountProgress(const FTPClient& ftp) {
  TotalBytesDirectorySend += ftp.BytesTotal() - oldBytesTotal;
  oldBytesTotal = ftp.BytesTotal();
  if (ftp.BytesTotal() == ftp.FileSize()) oldBytesTotal = 0;
}

void Extension::SendFile(FTPClient& ftp, const fs::path& path, const std::function<void()>& report) {
  ftp.OpenUpload(path.string(), path.filename().string(), false);
  while (ftp.DoUpload() > 0) {
    CountProgress(ftp);
    report();
  }
}

void Extension::UploadFile(FTPClient& ftp, const fs::path& path, const ProgressEvent& pe) {
  StartTickCount = NowInTicks();
  SendFile(ftp, path, [&] {
    if (pe) pe(path, ftp.BytesTotal(), ftp.FileSize(), ftp.BytesTotal(), ftp.FileSize(), StartTickCount);
  });
}

void Extension::UploadFolderRecursively(FTPClient& ftp, const fs::path& DirectoryToUpload, const ProgressEvent& pe) {
  TotalBytesDirectory = GetDirectorySize(DirectoryToUpload, true);
  TotalBytesDirectorySend = 0;
  StartTickCount = NowInTicks();
  UploadFolderRecursively(ftp, ftp.GetWorkingDirectory(), DirectoryToUpload, pe);
}

void Extension::UploadFolderRecursively(FTPClient& ftp, const std::string& StartDirectory,
                                        const fs::path& DirectoryToUpload, const ProgressEvent& pe) {
  fs::path local = DirectoryToUpload.lexically_normal();
  if (!local.has_filename()) local = local.parent_path();  // "folder/"
  const std::string name = local.filename().string();
  const std::string remote = (StartDirectory.ends_with('/') ? StartDirectory : StartDirectory + "/") + name;
  tryMakeDir(ftp, remote);
  ftp.ChangeDir(remote);

  std::vector<fs::path> files;
  try {
    files = Entries(DirectoryToUpload, false);
  } catch (const fs::filesystem_error&) {
    return;  // an unreadable folder is skipped with everything below it
  }
  for (const fs::path& file : files) {
    SendFile(ftp, file, [&] {
      if (pe) pe(file, ftp.BytesTotal(), ftp.FileSize(), TotalBytesDirectorySend, TotalBytesDirectory, StartTickCount);
    });
  }
  for (const fs::path& folder : Entries(DirectoryToUpload, true)) UploadFolderRecursively(ftp, remote, folder, pe);
}

}  // namespace farland::vessa
