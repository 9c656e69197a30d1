/*
 * Runs an HTTP server on a thread of its own and takes each socket request through Translate and
 * Answer to a plain, trickled or stalled body. One recursive mutex covers the handler, the
 * scripted faults and the kept requests. The body providers run after _Answer has returned and
 * given up the lock, so they take it again and wait on _Restored, which Restore and the destructor
 * signal.
 */
#include "sandbox/web/http_server.h"

#include <httplib.h>

#include "support/strings.h"

namespace farland {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr size_t kThreads = 4;
// A sandbox that is played against for hours has nobody who takes them.
constexpr size_t kMaxKeptRequests = 10'000;

// Scripted paths are matched by exact text, so the path is put in one form: "//a//b/" becomes
// "/a/b". A query or header name that is repeated keeps a single value, since insert and emplace
// do not overwrite.
WebRequest Translate(const httplib::Request& raw) {
  WebRequest request{.Method = raw.method, .Target = raw.target, .Body = raw.body};
  request.Path = "/" + Join(Split(raw.path, '/', EmptyParts::Drop), "/");
  request.Query.insert(raw.params.begin(), raw.params.end());
  for (const auto& [name, value] : raw.headers) request.Headers.emplace(ToLower(name), value);
  return request;
}

}  // namespace

HttpServer::HttpServer(Handler handler, int port)
    : _Handler(std::move(handler)), _Server(std::make_unique<httplib::Server>()), _Port(port) {
  const auto answer = [this](const httplib::Request& raw, httplib::Response& response) { _Answer(raw, response); };
  _Server->Get(".*", answer).Post(".*", answer);
  _Server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  _Server->set_tcp_nodelay(true);
  // An idle connection would hold a thread, and delay the stop.
  _Server->set_keep_alive_max_count(1);
  // The library's own options would let two servers share a port.
  _Server->set_socket_options([port](socket_t socket) {
    // A fixed port can be taken again soon after a restart, although old connections linger on it.
    // With port 0 the system chooses, and the option stays off.
    const int reuse = port != 0;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  });

  if (port == 0) _Port = _Server->bind_to_any_port(kLoopback);
  // With port 0 a failed bind leaves _Port negative. With a fixed port _Port is already set, and
  // bind_to_port decides.
  if (_Port < 0 || (port != 0 && !_Server->bind_to_port(kLoopback, port))) {
    throw std::runtime_error(fmt::format("cannot listen on {}:{}", kLoopback, port));
  }
  _Thread = std::thread([this] { _Server->listen_after_bind(); });
  // A stop before this would go unheard.
  while (!_Server->is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
  {
    // A provider that still waits would hold its pool thread and block the join below. Clearing
    // the marks lets it finish, and the lock must be free again before the stop, because the
    // provider needs it to wake.
    const auto lock = Lock();
    _Stalled.clear();
    _Trickled.clear();
  }
  _Restored.notify_all();
  _Server->stop();
  _Thread.join();
}

std::string HttpServer::Url() const { return fmt::format("http://{}:{}", kLoopback, _Port); }

void HttpServer::Replace(const std::string& path, WebAnswer answer) {
  const auto lock = Lock();
  _Replaced[path] = std::move(answer);
}

void HttpServer::Stall(const std::string& path) {
  const auto lock = Lock();
  _Stalled.push_back(path);
}

void HttpServer::Trickle(const std::string& path, size_t bytesPerSecond) {
  const auto lock = Lock();
  // At 0 bytes a second the body would never move on, so the rate is at least 1.
  _Trickled[path] = std::max<size_t>(bytesPerSecond, 1);
}

void HttpServer::Restore(const std::string& path) {
  const auto lock = Lock();
  _Replaced.erase(path);
  std::erase(_Stalled, path);
  _Trickled.erase(path);
  // Waiters for different paths share this one condition, so all are woken and each checks its own
  // path.
  _Restored.notify_all();
}

std::vector<WebRequest> HttpServer::TakeRequests() {
  const auto lock = Lock();
  return std::exchange(_Requests, {});
}

WebAnswer HttpServer::Answer(const WebRequest& request) {
  const auto lock = Lock();
  // Past the limit a request is still answered, but no longer kept.
  if (_Requests.size() < kMaxKeptRequests) _Requests.push_back(request);
  const auto replaced = _Replaced.find(request.Path);
  return replaced != _Replaced.end() ? replaced->second : _Handler(request);
}

void HttpServer::_Answer(const httplib::Request& raw, httplib::Response& response) {
  const WebRequest request = Translate(raw);
  // Answer locks again, which the recursive mutex allows. Holding it out here keeps Restore or
  // Stall from changing the script between the answer and the choice of body below.
  const auto lock = Lock();
  const WebAnswer answer = Answer(request);
  response.status = answer.Status;
  if (!answer.Location.empty()) response.set_header("Location", answer.Location);
  if (_Trickled.contains(request.Path)) {
    return response.set_content_provider(
        answer.Body.size(), answer.ContentType,
        [this, answer, path = request.Path](size_t offset, size_t, httplib::DataSink& sink) {
          // The library calls this again with a higher offset until the whole size is sent. The
          // answer is captured by value because the local one is gone by then.
          const size_t count = _NextTrickle(path, offset, answer.Body.size() - offset);
          return sink.write(answer.Body.data() + offset, count);
        });
  }
  if (std::count(_Stalled.begin(), _Stalled.end(), request.Path) == 0) {
    return response.set_content(answer.Body, answer.ContentType);
  }
  response.set_content_provider(answer.Body.size(), answer.ContentType,
                                [this, answer, path = request.Path](size_t, size_t, httplib::DataSink& sink) {
                                  // The header promises the full size, so after 5 bytes of 10 the
                                  // client goes on waiting. Returning false then ends the
                                  // connection with the body incomplete.
                                  sink.write(answer.Body.data(), answer.Body.size() / 2);
                                  _WaitWhileStalled(path);
                                  return false;
                                });
}

// Five bytes at 2 a second go out as 2, 2 and 1, with a wait before the second and third. Restore
// ends the wait early, the path is no longer found, and everything left is sent.
size_t HttpServer::_NextTrickle(const std::string& path, size_t offset, size_t left) {
  auto lock = Lock();
  if (offset > 0) {
    _Restored.wait_for(lock, std::chrono::seconds(1), [&] { return !_Trickled.contains(path); });
  }
  const auto trickled = _Trickled.find(path);
  return trickled == _Trickled.end() ? left : std::min(left, trickled->second);
}

void HttpServer::_WaitWhileStalled(const std::string& path) {
  auto lock = Lock();
  // The wait unlocks the mutex once, so a caller that already held it would keep Restore out and
  // wait forever.
  _Restored.wait(lock, [&] { return std::count(_Stalled.begin(), _Stalled.end(), path) == 0; });
}

}  // namespace farland
