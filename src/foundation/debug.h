#pragma once

#include <exception>
#include <string_view>

#include "engine/scene/geometry.h"
#include "support/log.h"
#include "support/text_format.h"

#ifndef ENABLE_LOG_DEBUG
#define ENABLE_LOG_DEBUG FARLAND_DEVELOPMENT
#endif
#ifndef ENABLE_LOG
#define ENABLE_LOG FARLAND_DEVELOPMENT
#endif

// With its switch off, a call made through these is compiled but never run, and neither are its arguments.
#define FARLAND_WHEN(enabled, ...)      \
  do {                                  \
    if constexpr (enabled) __VA_ARGS__; \
  } while (false)

// DEBUG_LOG("{0} joined", name)
#define DEBUG_LOG(...) FARLAND_WHEN(ENABLE_LOG_DEBUG, ::farland::Debug::LogFormat(__VA_ARGS__))
#define DEBUG_WARNING(...) FARLAND_WHEN(ENABLE_LOG_DEBUG, ::farland::Debug::LogWarningFormat(__VA_ARGS__))
// An error that only developers see. Debug::LogErrorFormat is for those that a shipped client logs too.
#define DEBUG_ERROR(...) FARLAND_WHEN(ENABLE_LOG, ::farland::Debug::LogErrorFormat(__VA_ARGS__))
// Any other developer-only call: DEBUG_ONLY(Assert(count > 0))
#define DEBUG_ONLY(...) FARLAND_WHEN(ENABLE_LOG_DEBUG, ::farland::Debug::__VA_ARGS__)

namespace farland {

class SceneObject;

// The game's door to the log. Formats are those of FormatText.
class Debug {
 public:
  static constexpr bool isDebugBuild = FARLAND_DEVELOPMENT;

  template <class... Args>
  static void LogErrorFormat(std::string_view format, const Args&... args) {
    Write(LogLevel::Error, format, args...);
  }
  static void LogError(std::string_view message, const SceneObject& context);

  // The rest is for developers: call it through the macros above.
  template <class... Args>
  static void LogFormat(std::string_view format, const Args&... args) {
    Write(LogLevel::Info, format, args...);
  }
  template <class... Args>
  static void LogWarningFormat(std::string_view format, const Args&... args) {
    Write(LogLevel::Warning, format, args...);
  }
  static void Log(std::string_view message, const SceneObject& context);
  static void LogWarning(std::string_view message, const SceneObject& context);
  static void LogException(const std::exception& e);
  // Throws std::logic_error.
  static void Assert(bool condition);
  // Stops game time.
  static void Break();

 private:
  template <class... Args>
  static void Write(LogLevel level, std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      WriteLog(level, format);
    } else {
      WriteLog(level, FormatText(format, args...));
    }
  }
};

// Developer lines that say how much game time has passed since the last such line.
class DebugWithTime {
 public:
  template <class... Args>
  static void LogFormat(std::string_view format, const Args&... args) {
    const float elapsed = Lap();
    DEBUG_LOG("[+{0:F3}] {1}", elapsed, FormatText(format, args...));
  }
  template <class... Args>
  static void LogErrorFormat(std::string_view format, const Args&... args) {
    const float elapsed = Lap();
    DEBUG_ERROR("[+{0:F3}] {1}", elapsed, FormatText(format, args...));
  }

 private:
  static float Lap();
};

// The asset library's log. It keeps quiet about everything but errors.
class VessaLogger {
 public:
  static void LogError(std::string_view tag, std::string_view text) { Debug::LogErrorFormat("[{0}] {1}", tag, text); }
  template <class... Args>
  static void LogErrorFormat(std::string_view tag, std::string_view format, const Args&... args) {
    LogError(tag, FormatText(format, args...));
  }

  static void Log(std::string_view /*tag*/, std::string_view /*text*/) {}
  static void LogWarning(std::string_view /*tag*/, std::string_view /*text*/) {}
  static void LogFormat(std::string_view /*tag*/, std::string_view /*format*/, const auto&...) {}
  static void LogWarningFormat(std::string_view /*tag*/, std::string_view /*format*/, const auto&...) {}
};

}  // namespace farland
