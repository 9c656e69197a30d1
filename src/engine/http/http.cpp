/*
 * Sends HTTP requests and hands each answer to its receiver on the main thread. Start files a job
 * under its receiver, then either has a server in this process answer it at once or passes it to
 * the worker. Both ways end in _Deliver at the start of a frame, so a callback does not run inside
 * the call that sent the request. The caller's transfer and the service share the job: its
 * counters show progress, and its aborted flag asks for an end.
 */
#include "engine/http/http.h"

#include "engine/http/http_reception.h"
#include "engine/http/http_worker.h"
#include "engine/scene/engine.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {
namespace {

// The main thread's half: it hands finished jobs over at the start of each frame.
class HttpService : public Lifetime {
 public:
  HttpService() {
    Engine::Current().On(Phase::BeginFrame).Subscribe(this, [this] { _Deliver(); });
  }

  std::shared_ptr<HttpJob> Start(HttpRequest request, Owner owner, Http::Callback callback) {
    auto job = std::make_shared<HttpJob>();
    job->request = std::move(request);
    // The job is filed before anything can answer it, since _Deliver looks up its receiver here.
    _InFlight.emplace(job, Receiver{std::move(owner), std::move(callback)});
    if (const Http::Server* server = _ServerOf(job->request.Url)) {
      _AnswerHere(*job, *server);
      _AnsweredHere.push_back(job);
      return job;
    }
    // The worker is made for the first request that no server in the process takes.
    if (!_Worker) _Worker.emplace();
    _Worker->Start(job);
    return job;
  }

  int InFlight() const { return static_cast<int>(_InFlight.size()); }

  void WaitForAnswer(std::chrono::milliseconds limit) {
    // There is nothing to wait for when an answer from this process is already at hand. The wait
    // itself delivers nothing; callbacks still come at the next frame's start.
    if (_Worker && _AnsweredHere.empty() && !_InFlight.empty()) _Worker->WaitForFinished(limit);
  }

  void AnswerInProcess(Owner owner, std::string origin, Http::Server server) {
    _Servers.push_back({std::move(owner), std::move(origin), std::move(server)});
  }

 private:
  struct Receiver {
    Owner owner;
    Http::Callback callback;
  };
  struct InProcess {
    Owner owner;
    std::string origin;
    Http::Server server;
  };

  const Http::Server* _ServerOf(std::string_view url) {
    // A server lasts as long as its owner, and those left behind are cleared out at each lookup.
    std::erase_if(_Servers, [](const InProcess& each) { return !each.owner; });
    for (const InProcess& each : _Servers) {
      if (url.starts_with(each.origin) && (url.size() == each.origin.size() || url[each.origin.size()] == '/')) {
        return &each.server;
      }
    }
    return nullptr;
  }

  // As the worker's exchange takes an answer from the network, a hop at a time.
  void _AnswerHere(HttpJob& job, const Http::Server& first) {
    HttpReception reception(job);
    HttpRequest request = job.request;
    HttpAnswer answer;
    std::optional<std::string> next;
    int hops = 0;
    for (const Http::Server* server = &first; server;) {
      if (!Guarded("HTTP stand-in", [&] { answer = (*server)(request); })) {
        reception.Fail(HttpFailure::Network, "The server in the process failed");
        break;
      }
      next = _Take(reception, request, answer);
      if (!next || !request.FollowRedirects) break;
      request.Url = next->starts_with('/') ? request.Url.substr(0, _OriginLength(request.Url)) + *next : *next;
      // Reaching the limit on hops and finding no server for the new address both end the loop
      // with the failure below.
      server = ++hops < kHttpMostRedirects ? _ServerOf(request.Url) : nullptr;
      if (!server) reception.Fail(HttpFailure::Network, "A redirect led out of the process");
    }
    // Runs after a failure too, so the reception is closed on each way out of the loop.
    reception.Finish(answer.Status, next && !request.FollowRedirects);
  }

  // The answer's headers and body; where it redirects, its "Location".
  static std::optional<std::string> _Take(HttpReception& reception, const HttpRequest& request,
                                          const HttpAnswer& answer) {
    reception.Begin();
    std::optional<std::string> location;
    bool refused = false;
    for (const auto& [name, value] : answer.Headers) {
      if (EqualsIgnoreCase(name, "Location")) location = value;
      // Once one header is refused, the rest are no longer offered, and the body is skipped as
      // well.
      refused = refused || !reception.Header(name + ": " + value, answer.Status);
    }
    // The server supplies no length of its own accord, so it is taken from the body, even for
    // HEAD, where the body is then left out.
    refused = refused || !reception.Header(fmt::format("Content-Length: {}", answer.Body.size()), answer.Status);
    // A location counts only with a status from 300 to 399; a 201 that carries one is an ordinary
    // answer.
    if (answer.Status < 300 || answer.Status >= 400) location.reset();
    // A redirect that is followed hands its body on to nobody, as the network's does.
    if (!refused && !(location && request.FollowRedirects) && request.Method != "HEAD") {
      reception.Body(answer.Body, answer.Status);
    }
    return refused ? std::nullopt : location;
  }

  // The length of "http://host:port" in an address.
  static size_t _OriginLength(std::string_view url) {
    const size_t scheme = url.find("://");
    return scheme == url.npos ? 0 : std::min(url.size(), url.find('/', scheme + 3));
  }

  void _Deliver() {
    if (_InFlight.empty()) return;
    for (const auto& [job, receiver] : _InFlight) {
      // Nobody is left to hear the answer, so the job is told to stop; it stays filed until it
      // comes back as finished.
      if (!receiver.owner) job->aborted = true;
    }
    // Taking the list out first means that a request sent from a callback below waits in a fresh
    // list for the next frame.
    std::vector<std::shared_ptr<HttpJob>> finished = std::exchange(_AnsweredHere, {});
    if (_Worker) std::ranges::move(_Worker->TakeFinished(), std::back_inserter(finished));
    for (const std::shared_ptr<HttpJob>& job : finished) {
      // The entry leaves the map before the callback runs, so InFlight() no longer counts this job
      // and the callback may send new requests. Each finished job must still be filed here, as an
      // empty node has no mapped value.
      const Receiver receiver = std::move(_InFlight.extract(job).mapped());
      // Set before the callback, so that IsDone() already holds inside it.
      job->delivered = true;
      // The owner is tested again because an earlier callback in this loop may have ended it.
      if (receiver.owner && receiver.callback) Guarded("HTTP answer", [&] { receiver.callback(job->response); });
    }
  }

  std::unordered_map<std::shared_ptr<HttpJob>, Receiver> _InFlight;
  std::vector<InProcess> _Servers;
  std::vector<std::shared_ptr<HttpJob>> _AnsweredHere;  // delivered at the next frame's start
  std::optional<HttpWorker> _Worker;
};

HttpService& Service() { return EngineLocal<HttpService>(); }

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : Headers) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

// The copies share a count of their own, whose end aborts the job.
HttpTransfer::HttpTransfer(std::shared_ptr<HttpJob> job) : _Job(job.get(), [job](HttpJob*) { job->aborted = true; }) {}

bool HttpTransfer::IsDone() const { return _Job->delivered; }

const HttpResponse& HttpTransfer::Result() const {
  if (!IsDone()) throw std::logic_error("the transfer has not ended");
  return _Job->response;
}

int64_t HttpTransfer::DownloadedBytes() const { return _Job->received; }

float HttpTransfer::Progress() const {
  if (IsDone()) return 1;
  const int64_t expected = _Job->expected;
  // Gives 0 while the expected size is unknown; 50 of 200 bytes gives 0.25, and a body longer than
  // announced stays at 1.
  return expected > 0 ? std::min(1.f, static_cast<float>(DownloadedBytes()) / expected) : 0;
}

// This only raises the flag; IsDone() stays false until the job is delivered.
void HttpTransfer::Abort() const { _Job->aborted = true; }

HttpTransfer Http::Send(HttpRequest request) {
  // The service is its own receiver, so no owner's end cuts this short; the job is aborted when
  // the last copy of the transfer goes.
  return HttpTransfer(Service().Start(std::move(request), Service(), nullptr));
}

void Http::Send(Owner owner, HttpRequest request, Callback callback) {
  Service().Start(std::move(request), std::move(owner), std::move(callback));
}

int Http::InFlight() { return Service().InFlight(); }
void Http::WaitForAnswer(std::chrono::milliseconds limit) { Service().WaitForAnswer(limit); }

void Http::AnswerInProcess(Owner owner, std::string origin, Server server) {
  Service().AnswerInProcess(std::move(owner), std::move(origin), std::move(server));
}

}  // namespace farland
