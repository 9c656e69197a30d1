/*
 * Runs HTTP transfers on a background thread through libcurl's multi interface. Start queues a job
 * under the mutex and wakes the thread; _Run wraps the job in an Exchange, which owns the libcurl
 * handle and passes header lines and body bytes to an HttpReception. When a transfer ends, by
 * itself or by an abort, Exchange::Finish settles the failure and the file, and _HandBack puts the
 * job where TakeFinished collects it. The mutex guards the two job lists, while the libcurl
 * handles are driven by the worker thread between the constructor and the join in the destructor.
 */
#include "engine/http/http_worker.h"

#include <curl/curl.h>

#include <optional>

#include "engine/http/http_reception.h"
#include "support/numeric.h"

namespace farland {
namespace {

constexpr long kSilenceSeconds = 30;
// Aborts are noticed this often.
constexpr int kBusyPollMilliseconds = 20;
// The idle wait can be this long because Start and the destructor both wake the poll.
constexpr int kIdlePollMilliseconds = 60'000;

// One job inside libcurl.
class Exchange {
 public:
  Exchange(std::shared_ptr<HttpJob> job, CURLM* multi, CURLSH* cookies)
      : _Job(std::move(job)), _Multi(multi), _Reception(*_Job) {
    _SetLimits();
    _SetMessage();
    if (_Job->request.UseCookies) {
      _Set(CURLOPT_SHARE, cookies);
      _Set(CURLOPT_COOKIEFILE, "");
    }
    _Set(CURLOPT_WRITEFUNCTION, &Exchange::_OnBody);
    _Set(CURLOPT_WRITEDATA, this);
    _Set(CURLOPT_HEADERFUNCTION, &Exchange::_OnHeader);
    _Set(CURLOPT_HEADERDATA, this);
    if (_Job->request.SlowestBytesPerSecond > 0) {
      _Set(CURLOPT_NOPROGRESS, 0L);
      _Set(CURLOPT_XFERINFOFUNCTION, &Exchange::_OnProgress);
      _Set(CURLOPT_XFERINFODATA, this);
    }
    curl_multi_add_handle(_Multi, _Easy);
  }
  // libcurl holds `this` as callback data, so an Exchange must stay at one address; _Run keeps
  // them in a std::list for that.
  Exchange(const Exchange&) = delete;

  // The handle leaves the multi handle before it is cleaned up. The header list goes last, since
  // libcurl uses it without copying it.
  ~Exchange() {
    curl_multi_remove_handle(_Multi, _Easy);
    curl_easy_cleanup(_Easy);
    curl_slist_free_all(_HeaderLines);
  }

  CURL* Handle() const { return _Easy; }
  bool Aborted() const { return _Job->aborted; }

  // Fail keeps the first cause, so these lines run from the specific to the general. A cause
  // recorded during the transfer, such as TooLarge, outranks them all: the write error that
  // libcurl then reports does not turn it into Network.
  std::shared_ptr<HttpJob> Finish(CURLcode code) {
    if (Aborted()) _Reception.Fail(HttpFailure::Aborted, "Request aborted");
    if (code == CURLE_OPERATION_TIMEDOUT) _Reception.Fail(HttpFailure::Timeout, "Request timeout");
    if (code == CURLE_COULDNT_CONNECT) _Reception.Fail(HttpFailure::Refused, curl_easy_strerror(code));
    if (code != CURLE_OK) _Reception.Fail(HttpFailure::Network, curl_easy_strerror(code));
    _Reception.Finish(_Status(), _IsUnfollowedRedirect());
    return _Job;
  }

 private:
  template <class T>
  void _Set(CURLoption option, T value) {
    // curl_easy_setopt is variadic and converts nothing: a numeric option must be given a long,
    // hence 1L and 0L, and a _LARGE one a curl_off_t.
    curl_easy_setopt(_Easy, option, value);
  }

  int _Status() const {
    long status = 0;
    curl_easy_getinfo(_Easy, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
  }

  void _SetLimits() {
    // Keeps libcurl from using signals for its timeouts, which do not go with several threads.
    _Set(CURLOPT_NOSIGNAL, 1L);
    _Set(CURLOPT_PROTOCOLS_STR, "http,https");
    _Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    _Set(CURLOPT_FOLLOWLOCATION, _Job->request.FollowRedirects ? 1L : 0L);
    _Set(CURLOPT_MAXREDIRS, static_cast<long>(kHttpMostRedirects));
    // A rate's limit grows with the body, so it is kept here.
    const bool byRate = _Job->request.SlowestBytesPerSecond > 0;
    // Zero means no limit to libcurl. Rounding up keeps a tiny limit from becoming none: 0.0004 s
    // gives 1 ms.
    _Set(CURLOPT_TIMEOUT_MS, byRate ? 0L : CeilToInt<long>(_Job->request.TimeoutSeconds * 1000));
    _Set(CURLOPT_CONNECTTIMEOUT, kSilenceSeconds);
    // Less than one byte a second for the whole silence time ends the transfer as timed out, which
    // Finish reports as Timeout.
    _Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    _Set(CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
  }

  void _SetMessage() {
    const HttpRequest& request = _Job->request;
    _Set(CURLOPT_URL, request.Url.c_str());
    if (request.Method == "HEAD") {
      _Set(CURLOPT_NOBODY, 1L);
    } else if (request.Method != "GET") {
      // libcurl does not copy the body; the pointer stays good because _Job holds the request.
      // With its size given, the body may contain zero bytes. These options make the request a
      // POST, and CURLOPT_CUSTOMREQUEST then changes the verb alone.
      _Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
      _Set(CURLOPT_POSTFIELDS, request.Body.data());
      if (request.Method != "POST") _Set(CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    }
    // Removes the Expect header, with which libcurl may hold back a longer body while it waits for
    // the server's consent.
    _HeaderLines = curl_slist_append(_HeaderLines, "Expect:");
    for (const auto& [name, value] : request.Headers) {
      // "Name;" is libcurl's way to send an empty value. A line break would start a header of its own.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
      _HeaderLines = curl_slist_append(_HeaderLines, line.c_str());
    }
    _Set(CURLOPT_HTTPHEADER, _HeaderLines);
  }

  // libcurl may also name a next address when the hops run out, so the request's own setting is
  // tested as well.
  bool _IsUnfollowedRedirect() const {
    const char* next = nullptr;
    curl_easy_getinfo(_Easy, CURLINFO_REDIRECT_URL, &next);
    return !_Job->request.FollowRedirects && next != nullptr;
  }

  // Whether the transfer has taken longer than its time and the time of what came at the slowest rate.
  bool _TooSlow(curl_off_t received) const {
    // In microseconds. With 10 s and 50,000 bytes a second, 1,000,000 bytes received allow 10 + 20
    // = 30 s. Before the first byte TimeoutSeconds is all there is. The rate must be above zero,
    // which the constructor checks before it installs _OnProgress.
    curl_off_t elapsed = 0;
    curl_easy_getinfo(_Easy, CURLINFO_TOTAL_TIME_T, &elapsed);
    const HttpRequest& request = _Job->request;
    const double allowed = request.TimeoutSeconds + static_cast<double>(received) / request.SlowestBytesPerSecond;
    return static_cast<double>(elapsed) / 1e6 > allowed;
  }

  static int _OnProgress(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    Exchange& exchange = *static_cast<Exchange*>(self);
    if (!exchange._TooSlow(received)) return 0;
    // Recorded before the return of 1 makes libcurl give up, or Finish would report the abort by
    // callback as Network.
    exchange._Reception.Fail(HttpFailure::Timeout, "Request timeout");
    return 1;
  }

  // A count other than `size` tells libcurl to end the transfer with a write error; _OnHeader
  // refuses in the same way.
  static size_t _OnBody(char* data, size_t, size_t size, void* self) {
    Exchange& exchange = *static_cast<Exchange*>(self);
    return exchange._Reception.Body({data, size}, exchange._Status()) ? size : 0;
  }

  static size_t _OnHeader(char* data, size_t, size_t size, void* self) {
    Exchange& exchange = *static_cast<Exchange*>(self);
    const std::string_view line(data, size);
    // Each answer in a chain of redirects starts with its own status line, so Begin drops the
    // headers of the one before.
    if (line.starts_with("HTTP/")) {
      exchange._Reception.Begin();
      return size;
    }
    return exchange._Reception.Header(line, exchange._Status()) ? size : 0;
  }

  // Members are initialized in this order: _Reception refers to the job and so must come after
  // _Job.
  std::shared_ptr<HttpJob> _Job;
  CURLM* _Multi;
  CURL* _Easy = curl_easy_init();
  curl_slist* _HeaderLines = nullptr;
  HttpReception _Reception;
};

}  // namespace

HttpWorker::HttpWorker() {
  // The static runs libcurl's global set-up once per process, before the first handle is made.
  [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
  _Multi = curl_multi_init();
  _Cookies = curl_share_init();
  // No lock functions are set, so handles with this share must all stay on the worker thread.
  curl_share_setopt(_Cookies, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  // Last, because _Run uses both handles at once.
  _Thread = std::thread([this] { _Run(); });
}

// The flag is set before the wakeup, so the woken loop sees it. _Run ends the remaining exchanges
// before the join returns, and so no transfer still uses the handles cleaned up here.
HttpWorker::~HttpWorker() {
  _Stopping = true;
  curl_multi_wakeup(_Multi);
  _Thread.join();
  curl_multi_cleanup(_Multi);
  curl_share_cleanup(_Cookies);
}

void HttpWorker::Start(std::shared_ptr<HttpJob> job) {
  const std::lock_guard lock(_Mutex);
  _Waiting.push_back(std::move(job));
  // This may be called from another thread during a poll. A wakeup that comes between two polls is
  // not lost: the next poll returns at once.
  curl_multi_wakeup(_Multi);
}

std::vector<std::shared_ptr<HttpJob>> HttpWorker::TakeFinished() {
  const std::lock_guard lock(_Mutex);
  return std::exchange(_Finished, {});
}

void HttpWorker::WaitForFinished(std::chrono::milliseconds limit) {
  std::unique_lock lock(_Mutex);
  _FinishedChanged.wait_for(lock, limit, [this] { return !_Finished.empty(); });
}

std::vector<std::shared_ptr<HttpJob>> HttpWorker::_TakeWaiting() {
  const std::lock_guard lock(_Mutex);
  return std::exchange(_Waiting, {});
}

// Until this point the response is the worker's alone; taking the mutex here and in TakeFinished
// makes its writes visible to the taker.
void HttpWorker::_HandBack(std::shared_ptr<HttpJob> job) {
  const std::lock_guard lock(_Mutex);
  _Finished.push_back(std::move(job));
  _FinishedChanged.notify_all();
}

void HttpWorker::_Run() {
  std::list<Exchange> running;
  // Hands back and drops each exchange for which `ended` is true. Finish has closed or removed the
  // file by the time the job is handed back.
  const auto finishIf = [&](CURLcode code, auto ended) {
    running.remove_if([&](Exchange& exchange) {
      if (!ended(exchange)) return false;
      _HandBack(exchange.Finish(code));
      return true;
    });
  };

  while (!_Stopping) {
    // Aborts come first: a new download may be after the same file.
    std::vector<std::shared_ptr<HttpJob>> waiting = _TakeWaiting();
    // The waiting jobs were taken before this sweep. If a transfer was aborted and its successor
    // started after that, the successor waits for the next round, so it cannot open the file while
    // the old transfer still has it.
    finishIf(CURLE_ABORTED_BY_CALLBACK, [](const Exchange& exchange) { return exchange.Aborted(); });
    for (std::shared_ptr<HttpJob>& job : waiting) {
      Exchange& added = running.emplace_back(std::move(job), _Multi, _Cookies);
      // A job aborted before it began still passes through an Exchange, so it is handed back like
      // the others.
      if (added.Aborted()) finishIf(CURLE_ABORTED_BY_CALLBACK, [&](const Exchange& other) { return &other == &added; });
    }

    int count = 0;
    curl_multi_perform(_Multi, &count);
    while (const CURLMsg* done = curl_multi_info_read(_Multi, &count)) {
      // Result and handle are copied out of the message first, as it does not outlive the handle's
      // removal, which happens inside finishIf.
      finishIf(done->data.result, [easy = done->easy_handle](const Exchange& each) { return each.Handle() == easy; });
    }
    curl_multi_poll(_Multi, nullptr, 0, running.empty() ? kIdlePollMilliseconds : kBusyPollMilliseconds, nullptr);
  }
  // On shutdown, transfers that were not aborted and have no earlier cause end as Network
  // failures, and their partial downloads are removed.
  finishIf(CURLE_ABORTED_BY_CALLBACK, [](const Exchange&) { return true; });
}

}  // namespace farland
