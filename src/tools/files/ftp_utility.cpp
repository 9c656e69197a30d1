#include "tools/files/ftp_utility.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "support/strings.h"

namespace farland::vessa {

namespace fs = std::filesystem;

FTPUtility::FTPUtility(std::string ip, std::string id, std::string pw, std::string port, bool passive)
    : ftpServerIP(std::move(ip)),
      ftpUserID(std::move(id)),
      ftpPassword(std::move(pw)),
      ftpPort(std::move(port)),
      usePassive(passive) {}

int FTPUtility::Port() const {
  if (IsBlank(ftpPort)) return FTPClient::kDefaultPort;
  const std::optional<int> port = ParseNumber<int>(ftpPort);
  if (!port || *port <= 0 || *port > 65535) throw FtpError("Not a port: " + ftpPort);
  return *port;
}

bool FTPUtility::Run(const std::function<void(FTPClient&)>& operation) {
  try {
    FTPClient client(ftpServerIP, Port(), ftpUserID, ftpPassword);
    client.PassiveMode(usePassive);
    client.Connect();
    operation(client);
    client.Disconnect();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool FTPUtility::Upload(const std::string& folder, const std::string& filename) {
  Port();  // a port that cannot be read is the caller's mistake, as is a missing file
  if (!std::ifstream(filename, std::ios::binary).is_open()) throw FtpError("Cannot read " + filename);
  const std::string remote = folder + "/" + fs::path(filename).filename().string();
  return Run([&](FTPClient& client) {
    client.OpenUpload(filename, remote);
    while (client.DoUpload() > 0) {
    }
  });
}

void FTPUtility::DeleteFTP(const std::string& fileName) {
  Run([&](FTPClient& client) { client.RemoveFile(fileName); });
}

bool FTPUtility::GetFilesInfo(const std::string& filename, DateTime& dt) {
  DateTime found;
  if (!Run([&](FTPClient& client) { found = client.GetFileDate(filename); })) return false;
  dt = found;
  return true;
}

std::vector<std::string> FTPUtility::GetFilesDetailList(const std::string& subFolder) {
  std::vector<std::string> lines;
  Run([&](FTPClient& client) { lines = client.List(subFolder); });
  return lines;
}

std::optional<std::vector<std::string>> FTPUtility::GetFileList(const std::string& subFolder) {
  std::vector<std::string> names;
  if (!Run([&](FTPClient& client) { names = client.NameList(subFolder); })) return std::nullopt;
  return names;
}

bool FTPUtility::Download(const std::string& localFullPathFile, const std::string& serverFullPathFile) {
  std::error_code ignored;
  fs::path partial;
  try {
    checkDir(localFullPathFile);
    partial = localFullPathFile + ".part";
  } catch (const std::exception&) {
    return false;
  }
  const bool done = Run([&](FTPClient& client) {
    client.OpenDownload(serverFullPathFile, partial.string());
    if (ftpDNTotalSizeEvt.HasSubscribers()) ftpDNTotalSizeEvt.Raise(client.FileSize());
    while (const int64_t count = client.DoDownload(kPieceSize)) {
      if (count < 0) break;
      if (ftpDNRcvSizeEvt.HasSubscribers()) ftpDNRcvSizeEvt.Raise(static_cast<int32_t>(count));
    }
    fs::rename(partial, localFullPathFile);
  });
  if (!done) fs::remove(partial, ignored);
  return done;
}

int64_t FTPUtility::GetFileSize(const std::string& filename) {
  int64_t size = 0;
  Run([&](FTPClient& client) { size = client.GetFileSize(filename); });
  return size;
}

void FTPUtility::Rename(const std::string& currentFilename, const std::string& newFilename) {
  Run([&](FTPClient& client) { client.RenameFile(currentFilename, newFilename); });
}

void FTPUtility::MakeDir(const std::string& dirName) {
  Run([&](FTPClient& client) { client.MakeDir(dirName); });
}

bool FTPUtility::checkDir(const std::string& localFullPathFile) {
  const fs::path file(localFullPathFile);
  if (!fs::exists(file) && file.has_parent_path()) fs::create_directories(file.parent_path());
  return true;
}

}  // namespace farland::vessa
