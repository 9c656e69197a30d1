#include "support/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace farland {
namespace {

struct Listeners {
  std::recursive_mutex mutex;
  std::vector<const LogListener::Callback*> callbacks;
};

// Never destroyed, so that destructors of other statics may still log.
Listeners& TheListeners() {
  static auto* listeners = new Listeners;
  return *listeners;
}

}  // namespace

void PrintLogLine(LogLevel level, std::string_view line) {
  constexpr const char* kNames[] = {"info", "warning", "error"};
  std::fputs(fmt::format("[{}] {}\n", kNames[static_cast<int>(level)], line).c_str(), stderr);
}

void WriteLog(LogLevel level, std::string_view line) {
  Listeners& listeners = TheListeners();
  const std::scoped_lock lock(listeners.mutex);
  if (listeners.callbacks.empty()) PrintLogLine(level, line);
  for (size_t i = 0; i < listeners.callbacks.size(); ++i) (*listeners.callbacks[i])(level, line);
}

LogListener::LogListener(Callback callback) : _Callback(std::move(callback)) {
  const std::scoped_lock lock(TheListeners().mutex);
  TheListeners().callbacks.push_back(&_Callback);
}

LogListener::~LogListener() {
  const std::scoped_lock lock(TheListeners().mutex);
  std::erase(TheListeners().callbacks, &_Callback);
}

}  // namespace farland
