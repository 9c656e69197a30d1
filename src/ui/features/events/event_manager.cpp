/*
 * Keeps the running record of each event by its index and answers whether an event is open, at
 * which hours, and how its period reads. The lookup by sub type joins these records with the event
 * table's rows. The checks in event_time hold no state and are given the moment to test, so the
 * caller must pick the right clock: server time for the period, local time for the hours.
 */
#include "ui/features/events/event_manager.h"

#include "data/tables/groups/event_table.h"
#include "data/tables/table_manager.h"
#include "rules/server_clock.h"

namespace farland {

void EventManager::AddEventInfo(const EventInfo& eventInfo) {
  _eventDictionary.Upsert(eventInfo.EventIndex, Share(EventInfo(eventInfo)));
}

Shared<EventInfo> EventManager::GetEventInfo(int64_t eventIndex) const {
  return _eventDictionary.First([&](const Shared<EventInfo>& info) { return info->EventIndex == eventIndex; });
}

Checked<const TBL::FLM_Event::EventControl> EventManager::GetActiveEventByEventSubType(
    TBL::EventSubType eventSubType) const {
  const DateTime now = Helpers::GetNowTime();
  for (const Shared<EventInfo>& info : _eventDictionary.Values()) {
    const auto row = TableManager::GetEventControl(info->EventIndex);
    // The first open event of the sub type in the dictionary's order wins; a record without a
    // table row is passed over.
    if (row && row->EventSubType == eventSubType && event_time::IsOpen(*info, now)) return row;
  }
  return nullptr;
}

namespace event_time {

// The start belongs to the period and the end does not, so where one event ends as the next
// starts, only the next is open.
bool IsOpen(const EventInfo& info, DateTime serverNow) {
  return Helpers::GetNowTimeByAddSecond(info.StartTime) <= serverNow &&
         serverNow < Helpers::GetNowTimeByAddSecond(info.EndTime);
}

std::pair<int, int> HoursOf(const EventInfo& info, int dayOfWeek) {
  switch (dayOfWeek) {
    case 1: return {info.MonDayStartHour, info.MonDayEndHour};
    case 2: return {info.TuesDayStartHour, info.TuesDayEndHour};
    case 3: return {info.WednesDayStartHour, info.WednesDayEndHour};
    case 4: return {info.ThursDayStartHour, info.ThursDayEndHour};
    case 5: return {info.FriDayStartHour, info.FriDayEndHour};
    case 6: return {info.SaturDayStartHour, info.SaturDayEndHour};
    // Any value outside 1 to 6 is read as Sunday.
    default: return {info.SunDayStartHour, info.SunDayEndHour};
  }
}

bool IsInsideHours(const EventInfo& info, DateTime localNow) {
  const auto [start, end] = HoursOf(info, localNow.DayOfWeek());
  if (start == 0 && end == 23) return true;
  // The end hour counts in full: hours of 9 to 18 last until 18:59.
  return localNow.Hour() >= start && localNow.Hour() <= end;
}

std::string PeriodText(const EventInfo& info) {
  return Helpers::GetNowLocaleTimeByAddSecond(info.StartTime).Format("yyyy-MM-dd") + " ~ " +
         Helpers::GetNowLocaleTimeByAddSecond(info.EndTime).Format("yyyy-MM-dd");
}

bool IsEventQuestKind(TBL::EventSubType kind) {
  return kind == TBL::EventSubType_EventQuest || kind == TBL::EventSubType_EventQuest_1 ||
         kind == TBL::EventSubType_EventQuest_2 || kind == TBL::EventSubType_EventQuest_3;
}

}  // namespace event_time
}  // namespace farland
