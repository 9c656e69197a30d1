/*
 * Appends a scene object's path to log messages, and measures game time between timed lines with a
 * timestamp held in EngineLocal.
 */
#include "foundation/debug.h"

#include <stdexcept>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace farland {
namespace {

void WriteAbout(LogLevel level, std::string_view message, const SceneObject& context) {
  WriteLog(level, fmt::format("{} (on '{}')", message, context.Path()));
}

struct LapTimer {
  float LAST_LOG_TIME = 0;
};

}  // namespace

void Debug::Log(std::string_view message, const SceneObject& context) { WriteAbout(LogLevel::Info, message, context); }

void Debug::LogWarning(std::string_view message, const SceneObject& context) {
  WriteAbout(LogLevel::Warning, message, context);
}

void Debug::LogError(std::string_view message, const SceneObject& context) {
  WriteAbout(LogLevel::Error, message, context);
}

// The qualifier is needed, since a plain LogError would find the member that takes a SceneObject.
// typeid sees the thrown type through the base reference.
void Debug::LogException(const std::exception& e) { farland::LogError("{}: {}", TypeName(typeid(e)), e.what()); }

void Debug::Assert(bool condition) {
  if (!condition) throw std::logic_error("an assertion failed");
}

void Debug::Break() { Clock::SetScale(0); }

float DebugWithTime::Lap() {
  const float now = static_cast<float>(Clock::Now());
  // Stores the new time while fetching the old one. Zero stands for no earlier line, so calls at
  // 2.0 and 3.5 return 0 and 1.5.
  const float last = std::exchange(EngineLocal<LapTimer>().LAST_LOG_TIME, now);
  return last == 0 ? 0 : now - last;
}

}  // namespace farland
