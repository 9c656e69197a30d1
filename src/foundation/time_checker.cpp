/*
 * Measures elapsed time in two ways: by key on the unscaled clock, in seconds, and from a single
 * start moment on the local wall clock, in milliseconds. Both keep their moments in the
 * Stopwatches obtained through EngineLocal. A keyed reading also moves that key's previous moment,
 * so even the log calls that print nothing affect the next one.
 */
#include "foundation/time_checker.h"

#include <unordered_map>

#include "engine/scene/engine.h"
#include "foundation/debug.h"

namespace farland {
namespace {

constexpr std::string_view prefix = "<color=green>[TimeChecker]</color> ";

struct Stopwatches {
  // The moments of the first use and of the last reading.
  std::unordered_map<std::string, TimeChecker::TimeCheckerData> timedatas;
  DateTime TimeToCheck;
};

DateTime LocalNow() { return DateTime::Utc(Clock::UtcNow() + Clock::UtcOffset()); }

}  // namespace

// The key's next reading starts it again and gives 0 and 0.
void TimeChecker::InitTime(const std::string& key) { EngineLocal<Stopwatches>().timedatas.erase(key); }

TimeChecker::TimeCheckerData TimeChecker::ElapsedTime(const std::string& key) {
  const float now = static_cast<float>(Clock::UnscaledNow());
  TimeCheckerData& moments =
      EngineLocal<Stopwatches>().timedatas.try_emplace(key, TimeCheckerData{now, now}).first->second;
  // The exchange yields the old moment while storing the new one. Readings at 10, 12 and 15 give 0
  // and 0, 2 and 2, then 5 and 3.
  return {now - moments.fromInit, now - std::exchange(moments.fromPrev, now)};
}

void TimeChecker::WriteLogError(const std::string& key, std::string_view data) {
  const TimeCheckerData elapsed = ElapsedTime(key);
  Debug::LogErrorFormat("{2}{3} : FromInit[{0}], FromPrev[{1}]", elapsed.fromInit, elapsed.fromPrev, prefix, data);
}

void Utility::BeginCheckElapsedTime() { EngineLocal<Stopwatches>().TimeToCheck = LocalNow(); }

float Utility::EndCheckElapsedTime() {
  return static_cast<float>(TotalMilliseconds(LocalNow() - EngineLocal<Stopwatches>().TimeToCheck));
}

std::string Utility::GetNowTimestamp() { return LocalNow().Format("yyyyMMddHHmmssfff"); }

}  // namespace farland
