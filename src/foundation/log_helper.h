#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "foundation/do_on_main_thread.h"

namespace farland {

class log_base;

// Posts gameplay records to the log server: one to a request, one request at a time. A queued record gets three
// attempts. Failures are silent, and what is still queued when the application ends is lost.
class LogHelper : public DoOnMainThread {
 public:
  using Record = std::shared_ptr<log_base>;

  static constexpr float LOG_SEND_INTERVAL = 0.1f;
  static constexpr int kMostRetries = 2;

  // Found, or made on a persistent object.
  static Ref<LogHelper> Instance();
  // Moves from the setting "log.address" to the current zone's log server, if there is a zone.
  static void SetLogAddress();
  static void Clear() { Instance()->logList.clear(); }

  // An immediate record gets one attempt, and is dropped while another is in flight.
  void SendLogForce(Record record, bool immediate = false);
  // For the kinds of record that the log server does not collect from clients: they are dropped.
  void SendLog(Record /*record*/, bool /*immediate*/ = false) {}

  bool IsIdle() const { return logList.empty() && !m_isProcessing; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void SendLogInternal(Record record, std::function<void(bool delivered)> callback);

  std::deque<Record> logList;
  float logWritableTime = 0;
  bool m_isProcessing = false;
};

}  // namespace farland
