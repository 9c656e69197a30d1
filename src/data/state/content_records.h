#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/messages/event_records.h"
#include "support/date_time.h"

namespace farland {

// A mail as the server lists it (MailKeepTime counts seconds from its arrival), and the date it expires.
struct MailDataInfo : FarlandProtocol::MailInfoT {
  DateTime MailKeepDate;
};

// A running event: its period, and the hours at which it is open on each weekday.
struct EventInfo {
  int32_t EventIndex = 0;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  int8_t MonDayStartHour = 0, MonDayEndHour = 23;
  int8_t TuesDayStartHour = 0, TuesDayEndHour = 23;
  int8_t WednesDayStartHour = 0, WednesDayEndHour = 23;
  int8_t ThursDayStartHour = 0, ThursDayEndHour = 23;
  int8_t FriDayStartHour = 0, FriDayEndHour = 23;
  int8_t SaturDayStartHour = 0, SaturDayEndHour = 23;
  int8_t SunDayStartHour = 0, SunDayEndHour = 23;
};

// One day of an event's attendance sheet.
struct EventAttendanceInfo {
  int32_t AttendanceTime = 0;
  bool NormalRewardGet = false;
  bool PremiumRewardGet = false;
};

// The player's allowance in one group of special dungeons.
struct CUserStageDungeonInfo {
  uint32_t DungeonGroupIndex = 0;
  float UseRemainSec = 0;
  int32_t UseCount = 0;
  std::vector<int32_t> BuffList;
};

}  // namespace farland
