#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "protocol/messages/event.h"
#include "sandbox/game/world.h"

namespace farland::sandbox {

// When each event runs, for every character alike. Made from the event table at first use: an event runs from a
// day ago for a month, except those listed as coming, which start in three days. A test may change it before a login.
struct EventCalendar {
  std::vector<EventInfo2T> events;
  bool made = false;
};
EventCalendar& CalendarOf(World& world);
// Starts the coming events too, a day ago: the sandbox that a player plays against runs every sample event, so that
// each of their windows can be met.
void StartEveryEvent(World& world);

// Whether an event that lists the quest runs now: a quest of an event that has not begun, or has ended, is not started.
bool IsEventQuestOpen(World& world, int32_t questIndex);

// A character's attendance and online time.
struct EventBook {
  int32_t attendanceGroup = 0;
  int16_t attendanceCount = 0;
  int32_t lastAttendanceTime = 0;                                         // yyMMddHH, 0 for never
  int32_t day = 0;                                                        // days crossed since the character was made
  std::map<int32_t, std::vector<EventSpecialAttendanceInfoT>> eventDays;  // by event, oldest first
  std::set<int32_t> premium;
  double onlineBefore = 0;  // seconds online today before this login
  double onlineSince = 0;   // the sandbox's time at the login
  int8_t onlineRewardCount = 0;
};

// Seconds online today.
int32_t OnlineSeconds(const World& world, const EventBook& book);

// Midnight for every character in the world: the day's claims become yesterday's, the online time starts again, an
// event attendance records the new day, and each client that is connected is told.
void CrossMidnight(World& world);

}  // namespace farland::sandbox
