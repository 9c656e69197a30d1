#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace farland {

enum class LogLevel { Info, Warning, Error };

// Safe from any thread. Lines go to the listeners, and to standard error while none takes its place, each made one
// whole line.
void WriteLog(LogLevel level, std::string_view line);
// The most that one line keeps, in bytes: its head and its tail, with how long it was told between them.
constexpr size_t kLogLineMostBytes = 4096;

// The text with its control characters written as escapes (\n, \x00), so that text from outside can neither end
// a log line early nor start one of its own; and cut to kLogLineMostBytes, so that it cannot make one line as long
// as it likes either.
std::string OneLogLine(std::string_view text);

template <class... Args>
void LogInfo(fmt::format_string<Args...> pattern, Args&&... args) {
  WriteLog(LogLevel::Info, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> pattern, Args&&... args) {
  WriteLog(LogLevel::Warning, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

// For what should never happen in a healthy game: a test fails on any such line that it did not expect.
template <class... Args>
void LogError(fmt::format_string<Args...> pattern, Args&&... args) {
  WriteLog(LogLevel::Error, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

void PrintLogLine(LogLevel level, std::string_view line);

// Receives every line for as long as it lives, on the thread that wrote it, one line at a time. One that only looks on
// (`takesOver` false) leaves the lines to standard error as well.
class LogListener {
 public:
  using Callback = std::function<void(LogLevel, std::string_view)>;

  explicit LogListener(Callback callback, bool takesOver = true);
  ~LogListener();
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;

 private:
  Callback _Callback;
  bool _TakesOver;
};

// Runs one callback so that its failure is logged and costs nothing else. False when it threw.
template <class F>
bool Guarded(std::string_view what, F&& callback) {
  try {
    callback();
    return true;
  } catch (const std::exception& error) {
    LogError("{}: {}", what, error.what());
    return false;
  }
}

}  // namespace farland
