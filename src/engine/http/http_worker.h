#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/http/http_message.h"

namespace farland {

// What the two threads share of one transfer.
struct HttpJob {
  HttpRequest request;
  HttpResponse response;  // the worker's until it hands the job back
  std::atomic<int64_t> received = 0;
  std::atomic<int64_t> expected = 0;
  std::atomic<bool> aborted = false;
  bool delivered = false;  // the main thread's
};

// The thread that moves the bytes.
class HttpWorker {
 public:
  HttpWorker();
  ~HttpWorker();

  void Start(std::shared_ptr<HttpJob> job);
  std::vector<std::shared_ptr<HttpJob>> TakeFinished();
  void WaitForFinished(std::chrono::milliseconds limit);

 private:
  void _Run();
  std::vector<std::shared_ptr<HttpJob>> _TakeWaiting();
  void _HandBack(std::shared_ptr<HttpJob> job);

  void* _Multi;
  void* _Cookies;
  std::mutex _Mutex;
  std::condition_variable _FinishedChanged;
  std::vector<std::shared_ptr<HttpJob>> _Waiting;
  std::vector<std::shared_ptr<HttpJob>> _Finished;
  std::atomic<bool> _Stopping = false;
  std::thread _Thread;
};

}  // namespace farland
