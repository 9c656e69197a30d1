#pragma once

#include <string>
#include <string_view>

namespace farland {

// Named stopwatches on unscaled time, for the steps of loading.
class TimeChecker {
 public:
  // Seconds since a key's first use and since its last reading.
  struct TimeCheckerData {
    float fromInit = 0;
    float fromPrev = 0;
  };

  static void InitTime(const std::string& key);
  static TimeCheckerData ElapsedTime(const std::string& key);

  // Each takes a reading. Only the last one writes it.
  static void WriteLog(const std::string& key, std::string_view /*data*/) { ElapsedTime(key); }
  static void WriteLogWarning(const std::string& key, std::string_view /*data*/) { ElapsedTime(key); }
  static void WriteLogError(const std::string& key, std::string_view data);
};

namespace Utility {

// One stopwatch on the wall clock, in milliseconds.
void BeginCheckElapsedTime();
float EndCheckElapsedTime();
// The local time as "yyyyMMddHHmmssfff".
std::string GetNowTimestamp();

}  // namespace Utility
}  // namespace farland
