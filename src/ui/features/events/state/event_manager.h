#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "data/state/content_records.h"
#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/rx/observable.h"
#include "support/checked_ptr.h"
#include "support/date_time.h"

namespace farland {

// The events that the server has announced, by event index, in the order they first came. The server never takes one
// back; a record it sends again is updated in place.
class EventManager : public SessionSingleton<EventManager> {
 public:
  // Also follows, once, what makes the events button's mark.
  void Init() override;

  const RecordStore<int32_t, EventInfo>& EventDictionary() const { return _eventDictionary; }
  // A held record whose fields were replaced.
  const Subject<Shared<EventInfo>>& EventSubject() const { return _eventDictionary.Updated; }
  // Copies every field into a held record of that index, or adds it.
  void AddEventInfo(const EventInfo& eventInfo);
  void DeleteEventInfo(int32_t eventIndex) { _eventDictionary.Remove(eventIndex); }
  // The first record of that index, or none.
  Shared<EventInfo> GetEventInfo(int64_t eventIndex) const;

  // The row of the first open event of that kind whose row exists; its weekday hours play no part.
  Checked<const TBL::FLM_Event::EventControl> GetActiveEventByEventSubType(TBL::EventSubType eventSubType) const;

  // What an open event inside its hours does: an all-time event gives its buff, and an event of the event-quest kinds
  // registers its quests. Harmless to repeat.
  static void ApplyEvent(Checked<const TBL::FLM_Event::EventControl> eventControl, const EventInfo& eventInfo);
  // The buff of an all-time event, given once while the map has a stage, and taken away.
  static void AddEventBuff(int32_t eventIndex);
  static void DeleteEventBuff(int32_t eventIndex);

  // Where an event stands: running while open and inside its hours, outside its hours while open, else ended.
  enum class Standing { Running, OutsideHours, Ended };
  static Standing StandingOf(const EventInfo& eventInfo, DateTime serverNow, DateTime localNow);
  // What the stores make of that standing, at each tick of the events window: a running event applies its effects;
  // one outside its hours, or ended, takes an all-time event's buff away; an ended event's own quests or online-time
  // reward leave their stores (another event of its kind may still be open). Harmless to repeat.
  static void SettleEventTime(Checked<const TBL::FLM_Event::EventControl> eventControl, const EventInfo& eventInfo,
                              Standing standing);

  // Some event has a reward ready: a day of the event attendance, an online-time reward, or a quest of an event or
  // of the first hunters' board. The events button shows it.
  const Observable<bool>& IsNewReward() const { return _IsNewReward; }

 private:
  // A level-up may ask the survey's question.
  void OnCreate() override;
  void FollowRewardMarks();

  RecordStore<int32_t, EventInfo> _eventDictionary;
  Observable<bool> _IsNewReward;
  bool _FollowsRewardMarks = false;
};

// The rules of an event's time. `serverNow` is the server's UTC, `localNow` the wall clock of its zone.
namespace event_time {

// From the start, inclusive, to the end, exclusive.
bool IsOpen(const EventInfo& info, DateTime serverNow);
// The hours of that weekday (Sunday 0, as DateTime counts), start then end.
std::pair<int, int> HoursOf(const EventInfo& info, int dayOfWeek);
// 0 to 23 is the whole day; otherwise the hour lies from start to end, both inclusive, and a start of 24 never opens.
bool IsInsideHours(const EventInfo& info, DateTime localNow);
// "yyyy-MM-dd ~ yyyy-MM-dd" in the server's zone.
std::string PeriodText(const EventInfo& info);
bool IsEventQuestKind(TBL::EventSubType kind);

// Days numbered from Monday 0, as the events window numbers them; 7 to 13 stand for the days of the week after.
int MondayFirst(DateTime time);
// The localised name of such a day; empty for a number outside 0 to 13.
std::string GetDayOfWeekString(int dayOfWeek);
// Opening hours as the entries write them: open all day for 0 to 23, else from the start hour to the end of the end
// hour.
std::string HoursText(int start, int end);
// The first day from `dayOfWeek` to 13 on which the event opens, with its hours; empty when it opens on none.
std::string GetNextOpenTime(const EventInfo& info, int dayOfWeek);

}  // namespace event_time

}  // namespace farland
