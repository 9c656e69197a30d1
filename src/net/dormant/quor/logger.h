#pragma once

#include <chrono>
#include <filesystem>

#include "net/dormant/io_thread.h"

namespace farland::Quor {

// Sends the process's standard output into a file beside `program`, and moves on to a new one every `period`:
// Log/NAME/2024-05-17/NAME_13-45-PID.xml. The output comes back when the logger ends.
class Logger {
 public:
  Logger(std::filesystem::path program, std::chrono::milliseconds period);
  ~Logger();

 private:
  void OnTimer() const;

  std::filesystem::path _Program;
  int _Console;
  IoThread timer;
};

}  // namespace farland::Quor
