#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "tools/files/ftp_client.h"

namespace farland::vessa {

// Uploads a file or a folder tree through a client, reporting after every piece. The totals belong to the process,
// so only one upload may run at a time.
class Extension {
 public:
  // (file, BytesTotal, FileSize, TotalBytesDirectorySent, TotalBytesDirectory, StartTickCount)
  using ProgressEvent =
      std::function<void(const std::filesystem::path& File, int64_t BytesTotal, int64_t FileSize,
                         int64_t TotalBytesDirectorySent, int64_t TotalBytesDirectory, int64_t StartTickCount)>;

  // The files directly in the folder; with `recurse`, those of every folder below it too. A folder that cannot be
  // read counts nothing.
  static int64_t GetDirectorySize(const std::filesystem::path& p, bool recurse = false);
  // False when the server refuses the folder, which may simply exist already.
  static bool tryMakeDir(FTPClient& ftp, const std::string& path);
  // Into the client's current remote folder, under the file's own name.
  static void UploadFile(FTPClient& ftp, const std::filesystem::path& path, const ProgressEvent& pe = {});
  // As a folder of the same name below the client's current remote folder.
  static void UploadFolderRecursively(FTPClient& ftp, const std::filesystem::path& DirectoryToUpload,
                                      const ProgressEvent& pe = {});
  static void UploadFolderRecursively(FTPClient& ftp, const std::string& StartDirectory,
                                      const std::filesystem::path& DirectoryToUpload, const ProgressEvent& pe);

  static inline int64_t oldBytesTotal = 0;
  static inline int64_t TotalBytesDirectory = 0;
  static inline int64_t TotalBytesDirectorySend = 0;
  // In ticks of 100 ns.
  static inline int64_t StartTickCount = 0;

 private:
  static void CountProgress(const FTPClient& ftp);
  static void SendFile(FTPClient& ftp, const std::filesystem::path& path, const std::function<void()>& report);
};

}  // namespace farland::vessa
