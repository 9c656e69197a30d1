#include "tests/tools/files/loopback_ftp_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace farland::vessa {
namespace {

// Debian's interpreter, which has the server's package.
constexpr const char* kInterpreter = "/usr/bin/python3";

// Closing standard input, which the test holds, stops the server.
constexpr const char* kServerScript = R"(
import logging, os, sys, threading
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.CRITICAL)
root, user, password = sys.argv[1:4]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
FTPHandler.authorizer = authorizer
FTPHandler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
server.serve_forever()
)";

}  // namespace

LoopbackFtpServer::LoopbackFtpServer(std::filesystem::path root) : _root(std::move(root)) {
  std::filesystem::create_directories(_root);
  int input[2], output[2];
  if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("no pipe for the FTP server");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, input[1]);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  const std::string rootText = _root.string();
  // Python finds its library from argv[0]. A bare name would be looked up on PATH, where a virtual environment or
  // another interpreter's folder often comes first, and that one lacks the server's package. Isolated mode keeps
  // PYTHONPATH and PYTHONHOME out as well.
  std::vector<char*> arguments{const_cast<char*>(kInterpreter),
                               const_cast<char*>("-I"),
                               const_cast<char*>("-c"),
                               const_cast<char*>(kServerScript),
                               const_cast<char*>(rootText.c_str()),
                               const_cast<char*>(kUser),
                               const_cast<char*>(kPassword),
                               nullptr};
  const int spawned = posix_spawn(&_pid, kInterpreter, &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  _stdin = input[1];
  if (spawned != 0) {
    close(output[0]);
    throw std::runtime_error("the FTP server could not start");
  }
  std::array<char, 32> line{};
  FILE* reader = fdopen(output[0], "r");
  const bool read = fgets(line.data(), line.size(), reader) != nullptr;
  fclose(reader);
  _port = read ? std::atoi(line.data()) : 0;
  if (_port <= 0) {
    Stop();
    throw std::runtime_error("the FTP server did not start (is python3-pyftpdlib installed?)");
  }
}

LoopbackFtpServer::~LoopbackFtpServer() { Stop(); }

void LoopbackFtpServer::Stop() {
  if (_stdin >= 0) close(_stdin);
  _stdin = -1;
  if (_pid > 0) {
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
  }
  _pid = -1;
}

}  // namespace farland::vessa
