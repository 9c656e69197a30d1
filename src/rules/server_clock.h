#pragma once

#include <cstdint>

#include "support/date_time.h"

// Timed content runs on the game server's clock; the phone's may be wrong, or in another zone.
namespace farland::Helpers {

// All 0 until the server has told its time: its clock is then the phone's, and its zone UTC.
struct ServerClockOffsets {
  int64_t DiffServerClientTime = 0;            // seconds by which the server's clock is ahead
  int64_t DiffServerLocalTimeUtcTimeDiff = 0;  // seconds by which the phone's zone is ahead of the server's
  int64_t ServerLocalTimeUtcTimeDiff = 0;      // hours by which the server's zone is ahead of UTC
};
const ServerClockOffsets& ServerClock();
// From the character sub-info notice: Unix seconds, and the server's zone in hours.
void SetServerTime(int64_t serverTimeStamp, int serverUtcOffsetHours);

// The phone's own clock.
DateTime UtcNow();
DateTime LocalNow();

// The server's UTC.
DateTime GetNowTime();
// The phone's clock, uncorrected, in the server's zone.
DateTime GetNowLocalTime();
// A Unix time as UTC, and in the server's zone.
DateTime GetNowTimeByAddSecond(int64_t sec);
DateTime GetNowLocaleTimeByAddSecond(int64_t sec);

// `sec` from now by the phone's UTC, and by the server's.
DateTime GetEndDateByAddSecond(double sec);
DateTime GetEndDateByAddServetTimeSecond(double sec);
// What Clock::UnscaledNow() will read at `endTime`, by the phone's UTC and by the server's. It is a deadline, not the
// time left.
double GetRemainSecondByEndTime(DateTime endTime);
double GetRemainSecondByServerEndTime(DateTime endTime);

}  // namespace farland::Helpers
