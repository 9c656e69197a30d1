// The look-ups of outside services and every HTTP answer come as a status line, headers and a body that a server
// writes as it likes. A server on loopback answers each request with the input's bytes as they stand and hangs up:
// whatever they are, the country look-up, the address echo and the size query end in an answer (a size no less than
// -1, which says that there is none), and a download into a file keeps the file just when all went well and no longer
// than it may be; its headers are lines that the answer held.
//
// The input is one byte of choice (which look-up asks) and then the answer.

#include <arpa/inet.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/device/device.h"
#include "engine/http/http.h"
#include "engine/scene/engine.h"
#include "foundation/network_queries.h"
#include "foundation/settings.h"
#include "support/files.h"
#include "support/strings.h"
#include "tests/harness/paths.h"

namespace {

using namespace farland;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

enum class Ask : uint8_t { Country, AddressEcho, FileSize, Download, kMaxValue = Download };

constexpr int64_t kMostDownloadBytes = 256;
constexpr int kMostFrames = 5000;

// Reads each request's head and writes the answer of the present input, then closes.
class RawServer {
 public:
  RawServer() {
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t size = sizeof address;
    if (bind(_Listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(_Listener, 16) != 0) std::abort();
    getsockname(_Listener, reinterpret_cast<sockaddr*>(&address), &size);
    _Port = ntohs(address.sin_port);
    _Thread = std::thread([this] { Serve(); });
  }
  ~RawServer() {
    _Stopping = true;
    shutdown(_Listener, SHUT_RDWR);
    close(_Listener);
    _Thread.join();
  }

  std::string Url() const { return fmt::format("http://127.0.0.1:{}", _Port); }
  void SetAnswer(std::string answer) {
    const std::scoped_lock lock(_Lock);
    _Answer = std::move(answer);
  }

 private:
  void Serve() {
    while (!_Stopping) {
      const int peer = accept(_Listener, nullptr, nullptr);
      if (peer < 0) continue;
      std::string head;
      for (char bytes[4096]; !Contains(head, "\r\n\r\n");) {
        const ssize_t got = recv(peer, bytes, sizeof bytes, 0);
        if (got <= 0) break;
        head.append(bytes, got);
      }
      std::string answer;
      {
        const std::scoped_lock lock(_Lock);
        answer = _Answer;
      }
      for (size_t sent = 0; sent < answer.size();) {
        const ssize_t wrote = send(peer, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += wrote;
      }
      shutdown(peer, SHUT_WR);
      close(peer);
    }
  }

  int _Listener = socket(AF_INET, SOCK_STREAM, 0);
  int _Port = 0;
  std::mutex _Lock;
  std::string _Answer;
  std::atomic<bool> _Stopping = false;
  std::thread _Thread;
};

struct Lookups {
  TempFolder data;
  Engine engine;
  RawServer server;

  Lookups() {
    Device::SetDataFolder(data.Path());
    Settings::Set("lookups.geolocation", server.Url());
  }

  template <class T>
  T Await(RoutineOf<T> routine) {
    std::optional<T> result;
    RunRoutine(engine, RoutineFrom([&]() -> Routine { result = co_await std::move(routine); }));
    for (int frame = 0; !result; ++frame) {
      if (frame > kMostFrames) std::abort();  // a transfer that never ends
      Http::WaitForAnswer(2ms);
      engine.Tick(0.02);
    }
    return std::move(*result);
  }

  HttpResponse Download(const fs::path& file) {
    const HttpTransfer transfer = Http::Send(
        {.Url = server.Url() + "/file", .TimeoutSeconds = 5, .DownloadTo = file, .MaxBodyBytes = kMostDownloadBytes});
    for (int frame = 0; !transfer.IsDone(); ++frame) {
      if (frame > kMostFrames) std::abort();
      Http::WaitForAnswer(2ms);
      engine.Tick(0.02);
    }
    return transfer.Result();
  }
};

Lookups* lookups = nullptr;  // lives as long as the process

// Each header is one of the answer's lines, whose name holds no colon and neither it nor its value blanks at its ends.
void CheckHeaders(const HttpResponse& response, std::string_view answer) {
  const std::vector<std::string> lines = Split(answer, '\n');
  for (const auto& [name, value] : response.Headers) {
    if (Contains(name, ":") || name != Trim(name) || value != Trim(value)) std::abort();
    const bool held = std::ranges::any_of(
        lines, [&](const std::string& line) { return Contains(line, name) && Contains(line, value); });
    if (!held) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // An answer may send the client anywhere: whatever lies past the loopback is reached through a proxy that is not
  // there, so that no request leaves the machine.
  for (const char* proxy : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
    setenv(proxy, "http://127.0.0.1:1", 1);
  }
  lookups = new Lookups;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const Ask ask = input.ConsumeEnum<Ask>();
  const std::string answer = input.ConsumeRemainingBytesAsString();
  lookups->server.SetAnswer(answer);

  switch (ask) {
    case Ask::Country: (void)lookups->Await(Utility::GetCountryCode()); break;
    case Ask::AddressEcho: (void)lookups->Await(Utility::GetPublicIPFrom(lookups->server.Url() + "/echo")); break;
    case Ask::FileSize: {
      if (lookups->Await(Utility::GetWebFileSize(lookups->server.Url() + "/size")) < -1) std::abort();
      break;
    }
    case Ask::Download: {
      const fs::path file = lookups->data / "download";
      fs::remove(file);
      const HttpResponse response = lookups->Download(file);
      CheckHeaders(response, answer);
      if (fs::exists(file) != response.Ok()) std::abort();
      if (fs::exists(file) && static_cast<int64_t>(fs::file_size(file)) > kMostDownloadBytes) std::abort();
      break;
    }
  }
  return 0;
}
