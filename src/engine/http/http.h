#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/http/http_message.h"
#include "engine/scene/ref.h"

namespace farland {

struct HttpJob;

// A request under way; a routine can await it. Dropping the last copy aborts it.
class HttpTransfer {
 public:
  // Becomes true at the start of a frame, never inside Send.
  bool IsDone() const;
  const HttpResponse& Result() const;

  int64_t DownloadedBytes() const;
  // From 0 to 1; it stays 0 until the end when the server names no length.
  float Progress() const;
  void Abort() const;

 private:
  friend class Http;
  explicit HttpTransfer(std::shared_ptr<HttpJob> job);

  std::shared_ptr<HttpJob> _Job;
};

// Transfers run on one background thread; their answers arrive on the main thread, between frames.
class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  using Server = std::function<HttpAnswer(const HttpRequest&)>;

  [[nodiscard]] static HttpTransfer Send(HttpRequest request);
  // The transfer ends, unanswered, with its owner. The callback may be empty.
  static void Send(Owner owner, HttpRequest request, Callback callback);

  // Transfers whose answers have not been delivered yet.
  static int InFlight();
  // Blocks until an answer is ready for the next frame or none is expected, at most for `limit`. A test driver calls
  // this before each frame, so that game time does not run away from the network.
  static void WaitForAnswer(std::chrono::milliseconds limit);

  // While its owner lives, `server` answers the transfers to addresses that start with `origin` ("http://host:port")
  // in the process, where no socket or thread has to carry them: a test's stand-in for a server. Its answer is taken
  // as one from the network is, with the request's limits, its file and its redirects, and arrives at the start of the
  // next frame. A redirect elsewhere ends the transfer as a network failure, and cookies are neither sent nor kept.
  static void AnswerInProcess(Owner owner, std::string origin, Server server);
};

}  // namespace farland
