#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace farland {

struct WebRequest {
  std::string Method;
  std::string Path;    // decoded, with doubled slashes folded
  std::string Target;  // path and query as they were sent
  std::map<std::string, std::string> Query;
  std::map<std::string, std::string> Headers;  // by lower-case name
  std::string Body;
};

struct WebAnswer {
  int Status = 200;
  std::string Body;
  std::string ContentType = "application/json";
  // Sends the client there, with a status of 3xx.
  std::string Location;
};

// Answers HTTP on loopback for as long as it lives, and lets a test script what goes wrong. Make it the last member of
// its owner, so that it stops first.
class HttpServer {
 public:
  // Runs on the server's threads, one request at a time, with Lock() held.
  using Handler = std::function<WebAnswer(const WebRequest&)>;

  // Port 0 takes a free one. Throws when the port is taken.
  explicit HttpServer(Handler handler, int port = 0);
  ~HttpServer();

  // Without a closing '/'.
  std::string Url() const;
  // Guards whatever the handler reads.
  std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(_Mutex); }

  // Gives this answer in place of the handler's.
  void Replace(const std::string& path, WebAnswer answer);
  // Sends half of the body and then nothing, until Restore cuts the connection.
  void Stall(const std::string& path);
  // Sends the body a few bytes a second, until Restore sends the rest at once.
  void Trickle(const std::string& path, size_t bytesPerSecond = 1);
  void Restore(const std::string& path);

  // All requests since the last call.
  std::vector<WebRequest> TakeRequests();

  // Answers a request of a client in the same process, as one that came over the socket is answered and kept, but
  // at once: a path that stalls or trickles is answered whole.
  WebAnswer Answer(const WebRequest& request);

 private:
  void _Answer(const httplib::Request& raw, httplib::Response& response);
  void _WaitWhileStalled(const std::string& path);
  // How many bytes to send next, after a second's wait for all but the first.
  size_t _NextTrickle(const std::string& path, size_t offset, size_t left);

  Handler _Handler;
  std::unique_ptr<httplib::Server> _Server;
  int _Port;
  mutable std::recursive_mutex _Mutex;
  std::condition_variable_any _Restored;
  std::map<std::string, WebAnswer> _Replaced;
  std::vector<std::string> _Stalled;
  std::map<std::string, size_t> _Trickled;  // bytes a second, by path
  std::vector<WebRequest> _Requests;
  std::thread _Thread;
};

}  // namespace farland
