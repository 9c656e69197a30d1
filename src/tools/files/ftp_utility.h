#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/date_time.h"
#include "tools/files/ftp_client.h"

namespace farland::vessa {

using FTPDownloadTotalSizeHandle = std::function<void(int64_t totalSize)>;
using FTPDownloadReceivedSizeHandle = std::function<void(int32_t RcvSize)>;

// Subscribers are called in the order they subscribed. Subscribing and unsubscribing are safe from any thread.
template <class Handler>
class FtpEvent {
 public:
  using Token = uint64_t;

  Token Add(Handler handler) {
    const std::scoped_lock lock(_mutex);
    _handlers.push_back({++_lastToken, std::move(handler)});
    return _lastToken;
  }
  void Remove(Token token) {
    const std::scoped_lock lock(_mutex);
    std::erase_if(_handlers, [&](const auto& entry) { return entry.first == token; });
  }
  bool HasSubscribers() const {
    const std::scoped_lock lock(_mutex);
    return !_handlers.empty();
  }
  template <class... Args>
  void Raise(Args... args) const {
    std::vector<std::pair<Token, Handler>> handlers;
    {
      const std::scoped_lock lock(_mutex);
      handlers = _handlers;
    }
    for (const auto& [token, handler] : handlers) handler(args...);
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::pair<Token, Handler>> _handlers;
  Token _lastToken = 0;
};

// One FTP operation per call, each on a connection of its own, with failures turned into plain results. Paths are
// relative to the folder that the server opens on signing in.
class FTPUtility {
 public:
  static constexpr std::size_t kPieceSize = 2048;

  // `port` is the server's port as text; empty means 21. The password is a setting of whoever builds this, and is
  // sent in the clear, as the protocol has it.
  FTPUtility(std::string ip, std::string id, std::string pw, std::string port, bool passive);

  // Stores the local file as `folder`/its own name. False when the transfer or the server's final reply fails.
  // Throws when the local file cannot be read or the port is not a number.
  bool Upload(const std::string& folder, const std::string& filename);
  void DeleteFTP(const std::string& fileName);
  // `dt` is left as it was on a failure.
  bool GetFilesInfo(const std::string& filename, DateTime& dt);
  // Empty on a failure.
  std::vector<std::string> GetFilesDetailList(const std::string& subFolder);
  // Empty for an empty folder; none on a failure.
  std::optional<std::vector<std::string>> GetFileList(const std::string& subFolder);
  // The file is replaced only by a whole download: the data goes to a temporary file beside it first.
  bool Download(const std::string& localFullPathFile, const std::string& serverFullPathFile);
  // 0 on a failure.
  int64_t GetFileSize(const std::string& filename);
  void Rename(const std::string& currentFilename, const std::string& newFilename);
  void MakeDir(const std::string& dirName);

  // Creates the folder of a local file that does not exist yet.
  static bool checkDir(const std::string& localFullPathFile);

  FtpEvent<FTPDownloadTotalSizeHandle> ftpDNTotalSizeEvt;
  FtpEvent<FTPDownloadReceivedSizeHandle> ftpDNRcvSizeEvt;

  std::string ftpServerIP;
  std::string ftpUserID;
  std::string ftpPassword;
  std::string ftpPort;
  bool usePassive = true;

 private:
  // Throws FtpError when `ftpPort` is not a port.
  int Port() const;
  // Runs `operation` on a fresh signed-in client; false when anything in it fails.
  bool Run(const std::function<void(FTPClient&)>& operation);
};

}  // namespace farland::vessa
