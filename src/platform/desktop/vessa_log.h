#pragma once

#include <string>
#include <string_view>

#include "platform/desktop/vessa_result.h"

namespace farland::VessaDesktop {

// The SDK writes errors only.
class VessaLog {
 public:
  static void LogError(std::string_view text);
  static void e(std::string_view tag, std::string_view text);

  // Uploads one record to the platform's log store.
  static void SendGameLog(std::string database, std::string table, std::string log, DelegateResult callback);
};

}  // namespace farland::VessaDesktop
