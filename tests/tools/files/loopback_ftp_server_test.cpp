#include "tests/tools/files/loopback_ftp_server.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "tests/harness/paths.h"
#include "tests/tools/files/test_files.h"
#include "tools/files/ftp_client.h"

namespace farland::vessa {
namespace {

namespace fs = std::filesystem;

// Puts a folder first on PATH for as long as it lives.
class PathFirst {
 public:
  explicit PathFirst(const fs::path& folder) {
    if (const char* path = getenv("PATH")) _Old = path;
    setenv("PATH", (folder.string() + ":" + _Old.value_or("")).c_str(), 1);
  }
  ~PathFirst() {
    if (_Old) {
      setenv("PATH", _Old->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }

 private:
  std::optional<std::string> _Old;
};

// A developer's shell often has a virtual environment, or another interpreter's folder, first on PATH.
TEST(LoopbackFtpServer, StartsWhateverPythonComesFirstOnThePath) {
  TempFolder local;
  const fs::path environment = local / "environment";
  fs::create_directories(environment / "bin");
  fs::create_symlink("/usr/bin/python3", environment / "bin" / "python3");
  WriteFile(environment / "pyvenv.cfg", "home = /usr/bin\ninclude-system-site-packages = false\n");
  const PathFirst first(environment / "bin");

  std::optional<LoopbackFtpServer> server;
  ASSERT_NO_THROW(server.emplace(local / "server"));
  FTPClient ftp("127.0.0.1", server->Port(), LoopbackFtpServer::kUser, LoopbackFtpServer::kPassword);
  EXPECT_EQ(ftp.GetWorkingDirectory(), "/");
}

}  // namespace
}  // namespace farland::vessa
