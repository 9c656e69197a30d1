// Events, daily and event attendance, and the rewards for time online.

#include "sandbox/messages/events.h"

#include <algorithm>

#include "data/tables/groups/event_table.h"
#include "data/tables/table_text.h"
#include "engine/scene/clock.h"
#include "protocol/messages/inventory.h"
#include "sandbox/game/handlers.h"
#include "support/date_time.h"

namespace farland::sandbox {
namespace {

using EventRoot = TBL::FLM_Event::RootObject;

constexpr int64_t kDay = 86400;
// Sample events that have not started yet, unless every event is started: the festival hunt, the hunters' board and
// the tower trials, whose quests would stand in every test's quest list, the harvest picture, and the buff, which would
// change every fight.
constexpr uint32_t kComing[] = {104, 105, 106, 109, 110};

// The server's wall clock.
DateTime LocalNow() {
  return DateTime::FromUnixSeconds(World::UnixNow()) + std::chrono::duration_cast<TimeSpan>(Clock::UtcOffset());
}

// The hour as yyMMddHH in one number: 13:40 on 7 May 2024 gives 24050713. Minutes are lost, so the
// stamp stands for the start of the hour.
int32_t HourStamp(DateTime time) {
  return (time.Year() - 2000) * 1000000 + time.Month() * 10000 + time.Day() * 100 + time.Hour();
}

// The key of an event attendance day: yyMMdd of the sandbox's calendar, from the character's first day.
int32_t DayStamp(const EventBook& book, int dayOffset) {
  const DateTime day = LocalNow().Date().AddDays(dayOffset - book.day);
  return (day.Year() - 2000) * 10000 + day.Month() * 100 + day.Day();
}

bool IsOpen(const EventInfo2T& event) {
  const int64_t now = World::UnixNow();
  // The start belongs to the event and the end does not: at EndTime itself it is closed.
  return event.StartTime <= now && now < event.EndTime;
}

Checked<const TBL::FLM_Event::EventControl> RowOf(const World& world, int32_t index) {
  return world.Table<EventRoot>().EventControl.Find(static_cast<uint32_t>(index));
}

// Keeps the table's order, which is the order of the days: the first recorded day is paid from the
// first row. The pointers lead into the world's table and are not owned.
std::vector<const TBL::FLM_Event::EventAttendance*> DaysOf(const World& world, int32_t eventIndex) {
  std::vector<const TBL::FLM_Event::EventAttendance*> days;
  for (const auto& row : world.Table<EventRoot>().EventAttendance) {
    if (row.EventControlIndex == static_cast<uint32_t>(eventIndex)) days.push_back(&row);
  }
  return days;
}

// The open events of a kind.
std::vector<int32_t> OpenEvents(World& world, TBL::EventSubType kind) {
  std::vector<int32_t> open;
  for (const EventInfo2T& event : CalendarOf(world).events) {
    const auto row = RowOf(world, event.EventIndex);
    // An event without a row in the table has no kind and is left out.
    if (row && row->EventSubType == kind && IsOpen(event)) open.push_back(event.EventIndex);
  }
  return open;
}

// Adds to the list it is given, so two calls can fill one answer.
void Give(World& world, Character& character, const std::vector<std::string>& entries,
          std::vector<Boxed<ServerItemInfoT>>& given) {
  for (const std::string& entry : entries) {
    const auto item = ParseItemEntry(entry);
    // A text that can't be parsed, or one with item 0, gives nothing and does not stop the rest.
    if (!item || item->Index == 0) continue;
    given.emplace_back(character.inventory.Add(world, static_cast<int32_t>(item->Index), item->Count, item->Level));
  }
}

// Today becomes a recorded day of each open event attendance.
void RecordToday(World& world, Character& character, bool tell) {
  EventBook& book = character.Get<EventBook>();
  for (const int32_t event : OpenEvents(world, TBL::EventSubType_EventAttendance)) {
    auto& days = book.eventDays[event];
    const int32_t today = DayStamp(book, book.day);
    // The latest day is last in the list, so looking at it alone is enough to keep a second login
    // on the same day from recording it twice.
    if (!days.empty() && days.back().AttendanceTime == today) continue;
    // The event has as many days as it has reward rows. With 7 rows, no eighth day is recorded,
    // and a recorded day has a row to be paid from.
    if (days.size() >= DaysOf(world, event).size()) continue;
    days.push_back({.AttendanceTime = today});
    if (tell) character.Send(STC_EVENT_SPECIAL_ATTENDANCE_NTFT{.EventControlIndex = event, .AttendanceTime = today});
  }
}

}  // namespace

// Built on the first call and kept by the world. Callers get the calendar itself and not a copy,
// so a change of a start time is seen by later readers.
EventCalendar& CalendarOf(World& world) {
  EventCalendar& calendar = world.Get<EventCalendar>();
  if (calendar.made) return calendar;
  calendar.made = true;
  const int64_t now = World::UnixNow();
  for (const auto& row : world.Table<EventRoot>().EventControl) {
    const bool coming = std::ranges::find(kComing, row.Index) != std::end(kComing);
    // The times are set from the moment of the first call: coming events start in three days, the
    // others started yesterday, and all of them end in thirty days.
    EventInfo2T event{.EventIndex = static_cast<int32_t>(row.Index),
                      .StartTime = coming ? now + 3 * kDay : now - kDay,
                      .EndTime = now + 30 * kDay};
    for (int8_t* end : {&event.MonDayEndHour, &event.TuesDayEndHour, &event.WednesDayEndHour, &event.ThursDayEndHour,
                        &event.FriDayEndHour, &event.SaturDayEndHour, &event.SunDayEndHour}) {
      *end = 23;
    }
    calendar.events.push_back(event);
  }
  return calendar;
}

bool IsEventQuestOpen(World& world, int32_t questIndex) {
  const int64_t now = World::UnixNow();
  const auto& events = CalendarOf(world).events;
  // A quest may be tied to several events, and one open one is enough. A quest in no row is not
  // open.
  return std::ranges::any_of(world.Table<EventRoot>().EventQuest, [&](const auto& row) {
    if (row.QuestIndex != static_cast<uint32_t>(questIndex)) return false;
    return std::ranges::any_of(events, [&](const EventInfo2T& event) {
      return event.EventIndex == static_cast<int32_t>(row.EventControlIndex) && event.StartTime <= now &&
             now < event.EndTime;
    });
  });
}

// Holds only between login and logout. With 100 seconds from before, a login at 50 and the clock
// at 80, it gives 130. After the logout the session is already in onlineBefore and would be
// counted again.
int32_t OnlineSeconds(const World& world, const EventBook& book) {
  return static_cast<int32_t>(book.onlineBefore + (world.Now() - book.onlineSince));
}

void StartEveryEvent(World& world) {
  const int64_t started = World::UnixNow() - kDay;
  // Only moves a start back; an event that began earlier keeps its own.
  for (EventInfo2T& event : CalendarOf(world).events) event.StartTime = std::min(event.StartTime, started);
}

void CrossMidnight(World& world) {
  // One whose connection has dropped is still in the world, and its day turns too; only the notices miss it.
  for (Account& account : world.accounts) {
    Character* character = account.playing;
    if (!character) continue;
    EventBook& book = character->Get<EventBook>();
    ++book.day;
    // 0 means that no day was ever attended, and it has to stay so.
    if (book.lastAttendanceTime != 0) {
      // Puts the last attendance 25 hours back, so the daily reward is due again. At 13:40 the
      // stamp becomes 12 o'clock yesterday; a day added to it gives 12 o'clock today, which has
      // passed.
      book.lastAttendanceTime = HourStamp(LocalNow().AddSeconds(-static_cast<double>(kDay + 3600)));
    }
    book.onlineBefore = 0;
    // Without this, the seconds of the running session before midnight would count for the new
    // day.
    book.onlineSince = world.Now();
    book.onlineRewardCount = 0;
    // Sent before the new day's attendance notices, so the client clears the old day first.
    character->Send(STC_DAY_RESET_NTFT{});
    RecordToday(world, *character, true);
  }
}

SANDBOX_HOOK(Created, world, character) {
  // The day a character is made counts as attended, so that the board opens by itself from the next day on.
  EventBook& book = character.Get<EventBook>();
  book.lastAttendanceTime = HourStamp(LocalNow());
  book.attendanceCount = 1;
  // Two days of each open event attendance were recorded before today.
  book.day = 2;
  for (const int32_t event : OpenEvents(world, TBL::EventSubType_EventAttendance)) {
    for (int day = 0; day < 2; ++day) book.eventDays[event].push_back({.AttendanceTime = DayStamp(book, day)});
  }
}

SANDBOX_HOOK(Login, world, character) {
  EventBook& book = character.Get<EventBook>();
  // Time spent offline does not count, so the session starts anew here while onlineBefore is kept.
  book.onlineSince = world.Now();
  // Done without notices, as the client has only just logged in.
  RecordToday(world, character, false);
  STC_EVENT_INFO_ALL_NTFT all;
  // Events that are not open are sent too, with their times.
  for (const EventInfo2T& event : CalendarOf(world).events) {
    all.EventInfoList2.emplace_back(event);
  }
  character.Send(all);
  character.Send(STC_EVENT_NORMAL_ATTENDANCE_INFO_NTFT{
      .Group = book.attendanceGroup, .CurCount = book.attendanceCount, .LastAttendanceTime = book.lastAttendanceTime});
}

SANDBOX_HOOK(Logout, world, character) {
  EventBook& book = character.Get<EventBook>();
  // Folds the session into the total, which the next login then adds to.
  book.onlineBefore = OnlineSeconds(world, book);
}

// Daily attendance -----------------------------------------------------------------------------------------------

SANDBOX_HANDLER(CTS_EVENT_NORMAL_ATTENDANCE_ITEM_GET_REQ, call, request) {
  Character& character = call.Player();
  EventBook& book = character.Get<EventBook>();
  const DateTime now = LocalNow();
  // A reward is due again a day after the start of the hour of the last one: taken at 13:40, it
  // can be taken from 13:00 the next day. Adding 2000000000 completes the year, so 24050713 reads
  // as 2024050713. A stamp that can't be read becomes the earliest date, and the reward is due.
  const bool attended = book.lastAttendanceTime != 0 &&
                        DateTime::ParseExact(std::to_string(book.lastAttendanceTime + 2000000000), "yyyyMMddHH")
                                .value_or(DateTime())
                                .AddDays(1) > now;
  Require(!attended, ErrorCode::State_Error);
  // The board has 28 days. After the last one it starts over at day 1, with the group chosen by
  // level again.
  if (book.attendanceCount >= 28) {
    book.attendanceCount = 0;
    book.attendanceGroup = 0;
  }
  const int day = book.attendanceCount + 1;
  STC_EVENT_NORMAL_ATTENDANCE_ITEM_GET_ACKT answer;
  for (const auto& row : call.world.Table<EventRoot>().Attendance) {
    // A group other than 0 decides by itself. With 0, the level picks the row, where MaxLevel is
    // no longer included: from 10 to 20 covers levels 10 to 19.
    const bool ofGroup = book.attendanceGroup != 0 ? row.AttendanceGroup == static_cast<uint32_t>(book.attendanceGroup)
                                                   : row.MinLevel <= static_cast<uint32_t>(character.level) &&
                                                         static_cast<uint32_t>(character.level) < row.MaxLevel;
    if (!ofGroup || row.AttendanceCount != static_cast<uint32_t>(day) || row.RewardItem.empty()) continue;
    // Only the first item of the row is given, and only from the first row that fits.
    Give(call.world, character, {row.RewardItem.front()}, answer.GetItem);
    break;
  }
  // The day counts even when no row fitted and the answer holds no item.
  ++book.attendanceCount;
  book.lastAttendanceTime = HourStamp(now);
  answer.Group = book.attendanceGroup;
  answer.CurCount = book.attendanceCount;
  answer.LastAttendanceTime = book.lastAttendanceTime;
  call.Reply(answer);
}

// Event attendance -------------------------------------------------------------------------------------------------

SANDBOX_HANDLER(CTS_EVENT_SPECIAL_ATTENDANCE_RECORD_REQ, call, request) {
  const auto row = RowOf(call.world, request.EventControlIndex());
  Require(row && row->EventSubType == TBL::EventSubType_EventAttendance, ErrorCode::State_Error);
  EventBook& book = call.Player().Get<EventBook>();
  STC_EVENT_SPECIAL_ATTENDANCE_RECORD_ACKT answer{.EventControlIndex = request.EventControlIndex(),
                                                  .Premium = book.premium.contains(request.EventControlIndex())};
  for (const auto& day : book.eventDays[request.EventControlIndex()]) {
    answer.RecordInfoList.emplace_back(day);
  }
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_EVENT_SPECIAL_ATTENDANCE_ITEM_GET_REQ, call, request) {
  Character& character = call.Player();
  EventBook& book = character.Get<EventBook>();
  // The request names only a date, so the events' records are searched for it in turn.
  for (auto& [event, days] : book.eventDays) {
    const auto found = std::ranges::find(days, request.AttendanceTime(), &EventSpecialAttendanceInfoT::AttendanceTime);
    if (found == days.end()) continue;
    const auto rows = DaysOf(call.world, event);
    // The place of the day in the record picks the reward row: the third recorded day is paid from
    // the third row.
    const auto place = static_cast<size_t>(found - days.begin());
    Require(place < rows.size(), ErrorCode::State_Error);
    const bool premium = book.premium.contains(event);
    // Type 1 asks for the normal reward, 2 for the premium one and 3 for both. Type 3 without the
    // premium gives only the normal reward; asked again after buying it, it gives only the premium
    // one.
    const bool normal = (request.GetType() == 1 || request.GetType() == 3) && !found->NormalRewardGet;
    const bool extra = (request.GetType() == 2 || request.GetType() == 3) && premium && !found->PremiumRewardGet;
    // Refuses a request that would give nothing, because the rewards are taken, the premium is
    // missing or the type is unknown.
    Require(normal || extra, ErrorCode::State_Error);
    STC_EVENT_SPECIAL_ATTENDANCE_ITEM_GET_ACKT answer;
    if (normal) Give(call.world, character, rows[place]->BaseRewardList, answer.GetItem);
    if (extra) Give(call.world, character, rows[place]->PremiumRewardList, answer.GetItem);
    // Keeps what was already taken; assigning the new value alone would let the first reward be
    // taken twice.
    found->NormalRewardGet = found->NormalRewardGet || normal;
    found->PremiumRewardGet = found->PremiumRewardGet || extra;
    answer.RecordResult = *found;
    call.Reply(answer);
    return;
  }
  // Reached only when none of the records holds that date.
  Require(false, ErrorCode::State_Error);
}

SANDBOX_HANDLER(CTS_EVENT_SPECIAL_ATTENDANCE_PREMIUM_REQ, call, request) {
  Character& character = call.Player();
  EventBook& book = character.Get<EventBook>();
  const auto row = RowOf(call.world, request.EventControlIndex());
  // A second purchase for the same event is refused before anything is paid.
  Require(row && !book.premium.contains(request.EventControlIndex()), ErrorCode::State_Error);
  const auto price = static_cast<int32_t>(row->PremiumIndex);
  Require(character.inventory.CountOf(price) >= row->PremiumCost, ErrorCode::eFailure_Item_NotEnough);
  UpdateItemInfoT paid = character.inventory.Pay(price, row->PremiumCost);
  // The item request looks this up when it is made, so days recorded before the purchase can have
  // their premium reward too.
  book.premium.insert(request.EventControlIndex());
  call.Reply(
      STC_EVENT_SPECIAL_ATTENDANCE_PREMIUM_ACKT{.EventControlIndex = request.EventControlIndex(), .DelItem = paid});
}

// Time online ---------------------------------------------------------------------------------------------------

SANDBOX_HANDLER(CTS_EVENT_TIME_REWARD_INFO_REQ, call, request) {
  const EventBook& book = call.Player().Get<EventBook>();
  call.Send(STC_EVENT_TIME_REWARD_INFO_NTFT{.OnlineTime = OnlineSeconds(call.world, book),
                                            .OnlineRewardCurCount = book.onlineRewardCount});
}

SANDBOX_HANDLER(CTS_EVENT_TIME_REWARD_ITEM_GET_REQ, call, request) {
  Character& character = call.Player();
  EventBook& book = character.Get<EventBook>();
  const auto open = OpenEvents(call.world, TBL::EventSubType_TimeReward);
  // Rewards are taken in order, one at a time: with 2 taken, only order 3 is accepted. If several
  // such events are open, the first in the calendar counts.
  Require(!open.empty() && request.Order() == book.onlineRewardCount + 1, ErrorCode::State_Error);
  const auto& rewards = call.world.Table<EventRoot>().EventTimeReward;
  const auto row = std::ranges::find_if(rewards, [&](const auto& each) {
    return each.EventControlIndex == static_cast<uint32_t>(open.front()) &&
           each.Order == static_cast<uint32_t>(request.Order());
  });
  // Time is the total needed for the day. Taking a reward uses none of it up, so two rewards may
  // be due at once.
  Require(row != rewards.end() && OnlineSeconds(call.world, book) >= static_cast<int64_t>(row->Time),
          ErrorCode::State_Error);
  STC_EVENT_TIME_REWARD_ITEM_GET_ACKT answer;
  Give(call.world, character, row->BaseRewardList, answer.GetItem);
  ++book.onlineRewardCount;
  answer.OnlineTime = OnlineSeconds(call.world, book);
  answer.OnlineRewardCurCount = book.onlineRewardCount;
  call.Reply(answer);
}

}  // namespace farland::sandbox
