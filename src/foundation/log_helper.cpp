/*
 * Queues records and posts them as JSON. SendLogForce either queues a record or sends it at once;
 * OnUpdate takes the queue's front when the interval has run out and nothing is in flight. Both
 * end in SendLogInternal, which holds m_isProcessing up until the answer arrives. The address and
 * the instance are kept in the engine-local Shipping.
 */
#include "foundation/log_helper.h"

#include "engine/http/http.h"
#include "engine/scene/layout.h"
#include "foundation/log_record.h"
#include "foundation/settings.h"
#include "foundation/vessa_config_setting.h"

namespace farland {
namespace {

constexpr double kTimeoutSeconds = 3;

struct Shipping {
  std::string _logAddress = Settings::Get<std::string>("log.address");
  Ref<LogHelper> _instance;
};

}  // namespace

FARLAND_COMPONENT(LogHelper);

Ref<LogHelper> LogHelper::Instance() {
  Ref<LogHelper>& instance = EngineLocal<Shipping>()._instance;
  if (!instance) instance = SceneObject::FindComponent<LogHelper>();
  if (!instance) instance = SceneObject::Create("LogHelper").Add<LogHelper>();
  return instance;
}

void LogHelper::SetLogAddress() {
  if (const auto zone = VessaConfigSetting::Instance().GetCurrentZone()) {
    EngineLocal<Shipping>()._logAddress = zone->log_uri;
  }
}

void LogHelper::OnCreate() {
  const Ref<LogHelper> registered = EngineLocal<Shipping>()._instance;
  // A helper that finds another one registered destroys its own object, so that one queue stays in
  // use.
  registered&& registered != this ? Object().Destroy() : Object().MakePersistent();
}

void LogHelper::SendLogForce(Record record, bool immediate) {
  if (!immediate) {
    logList.push_back(std::move(record));
  } else if (!m_isProcessing) {
    SendLogInternal(std::move(record), nullptr);
  }
}

void LogHelper::OnUpdate() {
  DoOnMainThread::OnUpdate();
  if (logList.empty()) return;
  logWritableTime -= Clock::Delta();
  if (logWritableTime > 0 || m_isProcessing) return;

  const Record record = logList.front();
  logList.pop_front();
  logWritableTime = LOG_SEND_INTERVAL;
  SendLogInternal(record, [this, record](bool delivered) {
    // After the first two failures the count is 1, then 2, and the record rejoins the queue at its
    // back; the third makes it 3 and drops it.
    if (!delivered && record->retryCount <= kMostRetries) logList.push_back(record);
  });
}

void LogHelper::SendLogInternal(Record record, std::function<void(bool)> callback) {
  m_isProcessing = true;
  // The server expects the record as a text inside the envelope, not as a nested object.
  HttpRequest request{
      .Url = EngineLocal<Shipping>()._logAddress,
      .Method = "POST",
      .Headers = {{"Content-Type", "application/json; charset=utf-8"}},
      .Body = WriteJson({{"collection", record->collection()}, {"data", record->ToJson()}}),
      .TimeoutSeconds = kTimeoutSeconds,
  };
  Http::Send(this, std::move(request), [this, record, callback](const HttpResponse& answer) {
    m_isProcessing = false;
    // Must precede the callback, which decides on the raised count. The body is written anew at
    // each attempt, so it carries the number of earlier failures.
    if (!answer.Ok()) ++record->retryCount;
    if (callback) callback(answer.Ok());
  });
}

}  // namespace farland
