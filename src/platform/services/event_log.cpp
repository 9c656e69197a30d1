#include "platform/services/event_log.h"

#include <algorithm>
#include <stdexcept>

#include "platform/phone/phone_services.h"
#include "platform/services/service_manager.h"

namespace farland {

void EventLog::Log(const std::string& eventName, const std::vector<LogParams>& eventData) {
  Analytics::Parameters parameters;
  for (const auto& [key, value] : eventData) {
    if (std::ranges::count(eventData, key, &LogParams::k) > 1)
      throw std::invalid_argument(eventName + " repeats " + key);
    parameters.emplace_back(key, FormatNumber(value));
  }
  if (m_sendlog_analytics && !parameters.empty()) Phone().PlatformAnalytics->LogEvent(eventName, parameters);
  if (m_sendlog_facebook && Phone().FacebookAppEvents->IsInitialized())
    Phone().FacebookAppEvents->LogEvent(eventName, parameters);
  if (m_sendlog_analytics || m_sendlog_facebook) onLogEvent.Emit(eventName);
}

std::vector<EventLog::LogParams> EventLog::GetDefaultLogs() {
  return {{"appToken", ServiceManager::Instance()->PushService().pushToken}};
}

void EventLog::InitedFaceBook() {
  if (Phone().FacebookAppEvents->IsInitialized()) Phone().FacebookAppEvents->ActivateApp();
}

void EventLog::OnHideGame(bool isGameShown) { Clock::SetScale(isGameShown ? 1 : 0); }

void EventLog::LogProcessor::AddLog(std::string eventName, std::vector<LogParams> parameters) {
  EngineLocal<LogProcessor>().logQueue.push_back({std::move(eventName), std::move(parameters)});
}

void EventLog::LogProcessor::LogQueueUpdate() {
  auto& queue = EngineLocal<LogProcessor>().logQueue;
  if (queue.empty()) return;
  const LogQueueData entry = std::move(queue.front());
  queue.pop_front();
  ServiceManager::Instance()->EventLog().Log(entry.eventName, entry.logData);
}

}  // namespace farland
