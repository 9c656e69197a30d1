#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "platform/services/service.h"
#include "support/text_format.h"

namespace farland {

// Sends named events to the two analytics services.
class EventLog : public IService {
 public:
  struct LogParams {
    std::string k;
    TextArgument v;
  };

  // Holds events back, to be sent one at a time.
  class LogProcessor {
   public:
    static void AddLog(std::string eventName, std::vector<LogParams> parameters);
    static void LogQueueUpdate();

   private:
    struct LogQueueData {
      std::string eventName;
      std::vector<LogParams> logData;
    };

    std::deque<LogQueueData> logQueue;
  };

  Subject<std::string> onLogEvent;
  bool m_sendlog_analytics = true;
  bool m_sendlog_facebook = true;

  void Log(const std::string& eventName) { Log(eventName, {{"default", 0}}); }
  // Log("levelUp", {{"level", 15}}). Throws for a key that is given twice.
  void Log(const std::string& eventName, const std::vector<LogParams>& eventData);
  static std::vector<LogParams> GetDefaultLogs();

  // The social network's notices: it is ready; its own window covers the game or has gone.
  static void InitedFaceBook();
  static void OnHideGame(bool isGameShown);
};

}  // namespace farland
