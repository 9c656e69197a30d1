/*
 * Derives the server's time from the phone's clock and a set of offsets kept per engine.
 * SetServerTime replaces all the offsets together, and the other functions read them on each call,
 * so a new notice takes effect at once. Times already computed keep the old offsets.
 */
#include "rules/server_clock.h"

#include "engine/scene/engine.h"

namespace farland::Helpers {

using std::chrono::hours;
using std::chrono::seconds;

const ServerClockOffsets& ServerClock() { return EngineLocal<ServerClockOffsets>(); }

void SetServerTime(int64_t serverTimeStamp, int serverUtcOffsetHours) {
  // If the server says 1000 when the phone reads 940, the first offset is 60. A phone at UTC+9 and
  // a server at UTC+7 make the second 7200.
  EngineLocal<ServerClockOffsets>() = {
      .DiffServerClientTime = serverTimeStamp - UtcNow().UnixSeconds(),
      .DiffServerLocalTimeUtcTimeDiff = (Clock::UtcOffset() - hours(serverUtcOffsetHours)).count(),
      .ServerLocalTimeUtcTimeDiff = serverUtcOffsetHours,
  };
}

DateTime UtcNow() { return DateTime::Utc(Clock::UtcNow()); }

DateTime LocalNow() { return UtcNow() + Clock::UtcOffset(); }

DateTime GetNowTime() { return UtcNow() + seconds(ServerClock().DiffServerClientTime); }

DateTime GetNowLocalTime() { return LocalNow() - seconds(ServerClock().DiffServerLocalTimeUtcTimeDiff); }

DateTime GetNowTimeByAddSecond(int64_t sec) { return DateTime::FromUnixSeconds(sec); }

DateTime GetNowLocaleTimeByAddSecond(int64_t sec) {
  return GetNowTimeByAddSecond(sec) + hours(ServerClock().ServerLocalTimeUtcTimeDiff);
}

DateTime GetEndDateByAddSecond(double sec) { return UtcNow().AddSeconds(sec); }

DateTime GetEndDateByAddServetTimeSecond(double sec) { return GetNowTime().AddSeconds(sec); }

// Adds the wall-clock time left to the unscaled clock: with 10 seconds left and that clock at 100,
// the result is 110. An end time in the past gives a value below the clock's present reading.
double GetRemainSecondByEndTime(DateTime endTime) { return Clock::UnscaledNow() + TotalSeconds(endTime - UtcNow()); }

double GetRemainSecondByServerEndTime(DateTime endTime) {
  return Clock::UnscaledNow() + TotalSeconds(endTime - GetNowTime());
}

}  // namespace farland::Helpers
