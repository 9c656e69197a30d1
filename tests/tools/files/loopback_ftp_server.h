#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace farland::vessa {

// A real FTP server on loopback, serving `root` to one user, for as long as the object lives. It ends with the test
// process even when that dies.
class LoopbackFtpServer {
 public:
  static constexpr const char* kUser = "developer";
  static constexpr const char* kPassword = "loopback-only";

  explicit LoopbackFtpServer(std::filesystem::path root);
  LoopbackFtpServer(const LoopbackFtpServer&) = delete;
  LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;
  ~LoopbackFtpServer();

  int Port() const { return _port; }
  const std::filesystem::path& Root() const { return _root; }

 private:
  void Stop();

  std::filesystem::path _root;
  pid_t _pid = -1;
  int _stdin = -1;
  int _port = 0;
};

}  // namespace farland::vessa
