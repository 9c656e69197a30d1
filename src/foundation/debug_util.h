#pragma once

#include <string>
#include <string_view>

namespace farland {

// Lines that a development build collects in memory and writes to the data folder on request, except on Android.
// Writing does not empty a list.
class DebugUtil {
 public:
  static void Log(std::string szBuf);
  static void LogWithStack(std::string_view szBuf);
  static void LogForTurnList(std::string szBuf);

  // The file is named after the prefix and the sum of the local day, hour, minute, second and millisecond.
  static void WriteLog(std::string_view szPrefix);
  // TurnData_0.txt, TurnData_1.txt and so on.
  static void WriteTurnLog();
};

}  // namespace farland
