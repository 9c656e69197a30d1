#include "engine/http/http.h"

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
    _InFlight.emplace(job, Receiver{std::move(owner), std::move(callback)});
    if (!_Worker) _Worker.emplace();
    _Worker->Start(job);
    return job;
  }

  int InFlight() const { return static_cast<int>(_InFlight.size()); }

  void WaitForAnswer(std::chrono::milliseconds limit) {
    if (!_InFlight.empty()) _Worker->WaitForFinished(limit);
  }

 private:
  struct Receiver {
    Owner owner;
    Http::Callback callback;
  };

  void _Deliver() {
    if (_InFlight.empty()) return;
    for (const auto& [job, receiver] : _InFlight) {
      if (!receiver.owner) job->aborted = true;
    }
    for (const std::shared_ptr<HttpJob>& job : _Worker->TakeFinished()) {
      const Receiver receiver = std::move(_InFlight.extract(job).mapped());
      job->delivered = true;
      if (receiver.owner && receiver.callback) Guarded("HTTP answer", [&] { receiver.callback(job->response); });
    }
  }

  std::unordered_map<std::shared_ptr<HttpJob>, Receiver> _InFlight;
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
  return expected > 0 ? std::min(1.f, static_cast<float>(DownloadedBytes()) / expected) : 0;
}

void HttpTransfer::Abort() const { _Job->aborted = true; }

HttpTransfer Http::Send(HttpRequest request) {
  return HttpTransfer(Service().Start(std::move(request), Service(), nullptr));
}

void Http::Send(Owner owner, HttpRequest request, Callback callback) {
  Service().Start(std::move(request), std::move(owner), std::move(callback));
}

int Http::InFlight() { return Service().InFlight(); }
void Http::WaitForAnswer(std::chrono::milliseconds limit) { Service().WaitForAnswer(limit); }

}  // namespace farland
