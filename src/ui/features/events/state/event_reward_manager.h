#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/state/content_records.h"
#include "data/state/item_info.h"
#include "data/state/session_store.h"
#include "data/tables/table_fwd.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/scene/ref.h"
#include "protocol/catalogue.h"
#include "support/checked_ptr.h"
#include "support/date_time.h"

namespace farland {

// What an answer brought, and the callbacks of a window that shows it; each runs only while its owner lives.
struct RewardShown {
  std::function<void(const std::vector<ReceiveItemInfo>&)> shown;
  std::function<void(ErrorCode)> refused;
  std::function<void()> failed;
};

// The rewards of the daily attendance, the event attendance and the online time. Each command sends its request and
// writes its answer into the bag, the attendance state and this store, whoever asked and whether or not a window is
// still open; the asking window is then called back to show the result.
class EventRewardManager : public SessionSingleton<EventRewardManager> {
 public:
  void Init() override;

  // The daily attendance as the server last told it: today's reward is taken, the reward group of the cycle (0: by
  // level), the days claimed in the cycle of 28, and the hour of the last claim as yyMMddHH.
  Observable<bool> IsAttendance;
  Observable<int32_t> AttendanceGroup;
  Observable<int16_t> AttendanceCurCount;
  int32_t AttendanceLastAttendanceTime = 0;
  // The premium of the event attendance is bought.
  Observable<bool> IsEventAttendancePremium;

  static constexpr int kCycleDays = 28;
  // The board of the running cycle: for each of its days the row that rewards it, of the cycle's group or, without
  // one, of the character's level; null where no row does.
  std::vector<Checked<const TBL::FLM_Event::Attendance>> CycleDays() const;
  // The day of the cycle that today is, from 0: the last one claimed once today's reward is taken, else the next.
  int TodayOfCycle() const { return AttendanceCurCount.Get() - (IsAttendance.Get() ? 1 : 0); }
  // Whether the day of the cycle, from 0, is claimed.
  bool IsDayClaimed(int day) const { return day < AttendanceCurCount.Get(); }

  // The login notice's state. An invalid time of the last claim counts as no claim.
  void TakeAttendanceInfo(int32_t group, int16_t curCount, int32_t lastAttendanceTime, DateTime localNow);
  // The attendance board has closed: the tutorial counts as ended from then on, so a quest start no longer offers the
  // promotion.
  void AttendanceClosed();
  // The server's new day: today is open again, and a finished cycle starts over; then `NewServerDay` tells it.
  void StartNewDay();
  const Subject<>& NewServerDay() const { return _NewServerDay; }
  // The server's day has been reset, during play or at login: the day's free allowances are full again.
  void TellServerDayReset() { _ServerDayReset.Emit(); }
  const Subject<>& ServerDayReset() const { return _ServerDayReset; }

  // The online time today in seconds and the count of online-time rewards taken, as each notice tells them (both 0
  // at a day reset). The online-time window counts on from what it last heard; the store keeps what was told to know
  // whether a reward waits.
  void TakeOnlineTime(int32_t onlineTime, int32_t onlineRewardCurCount);
  const Subject<int32_t, int32_t>& OnlineTimeTold() const { return _OnlineTimeTold; }
  // Some reward of the online-time event waits to be claimed by the time and count last told: the event that ran when
  // a time was first told, until it ends. The event's entry and the Events button show it.
  const Observable<bool>& TimeRewardWaits() const { return _TimeRewardWaits; }
  // That online-time event has ended: its rewards wait no longer, and a time told later counts for the event running
  // then.
  void EndTimeRewardEvent(uint32_t eventIndex);
  // Asks for the online time, which a notice tells; until it comes the time counts as asked.
  void ReqEventTimeRewardInfo();
  bool IsOnlineTimeAsked() const { return _OnlineTimeAsked; }

  // Daily attendance. Only one claim is in flight at a time; another call meanwhile sends nothing.
  bool IsDailyClaimInFlight() const { return _DailyClaimInFlight; }
  void ReqGetAttendanceReward(Owner viewer, RewardShown callbacks);

  // Event attendance: the days the server recorded, ordered by their key, one each.
  const std::vector<EventAttendanceInfo>& EventAttendanceInfoList() const { return _EventAttendanceInfoList; }
  // The k-th of them, or none when fewer are recorded.
  std::optional<EventAttendanceInfo> EventAttendanceDay(size_t k) const {
    return k < _EventAttendanceInfoList.size() ? std::optional(_EventAttendanceInfoList[k]) : std::nullopt;
  }
  // A day of that key takes the flags given; `keepRecorded` leaves a recorded day as it is.
  void AddEventAttendanceInfoList(const EventAttendanceInfo& info, bool keepRecorded = false);
  // After every change of the records or of the premium.
  const Subject<>& EventAttendanceChanged() const { return _EventAttendanceChanged; }
  // The event whose attendance was last asked for, and its days: the table rows of that event, in table order; the
  // k-th row is the day of the k-th record.
  Checked<const TBL::FLM_Event::EventControl> EventAttendanceEvent() const { return _EventAttendanceEvent; }
  std::vector<Checked<const TBL::FLM_Event::EventAttendance>> EventAttendanceDays() const;
  // Some day of that event may be claimed now, by its record and the premium; the event's entry and the events
  // button show it.
  const Observable<bool>& EventAttendanceRewardWaits() const { return _EventAttendanceRewardWaits; }
  // The days recorded of that event, which becomes the asked event (`EventAttendanceEvent`); the spinner shows
  // meanwhile. `answered` runs once, whatever the answer; `EventAttendanceListed` tells first when the
  // records came (the event attendance window lays out its days).
  void ReqEventAttendanceList(Checked<const TBL::FLM_Event::EventControl> event, std::function<void()> answered);
  const Subject<>& EventAttendanceListed() const { return _EventAttendanceListed; }
  // 1 the normal reward, 2 the premium one, 3 every reward of the day.
  void ReqGetRewardEventAttendance(int32_t attendanceTime, int8_t type, Owner viewer, RewardShown callbacks);
  void ReqPremiumAttendance(int32_t eventIndex, Owner viewer, RewardShown callbacks);

  // Online-time rewards. The answer's time and count go to `counted` before the items are shown.
  void ReqEventTimeRewardItemGet(int32_t order, Owner viewer, std::function<void(int32_t, int32_t)> counted,
                                 RewardShown callbacks);

 private:
  // The records, the premium or the asked event changed: the waiting reward is worked out again, and for the first
  // two anyone who shows the records hears of it.
  void CheckIsGetReward();
  void RecheckTimeReward(int32_t onlineTime, int32_t onlineRewardCurCount);
  void EventAttendanceChange();

  std::vector<EventAttendanceInfo> _EventAttendanceInfoList;
  Checked<const TBL::FLM_Event::EventControl> _EventAttendanceEvent;
  Observable<bool> _EventAttendanceRewardWaits;
  Subject<> _EventAttendanceChanged;
  Subject<> _NewServerDay;
  Subject<> _ServerDayReset;
  Subject<> _EventAttendanceListed;
  Subject<int32_t, int32_t> _OnlineTimeTold;
  bool _DailyClaimInFlight = false;
  bool _OnlineTimeAsked = false;
  uint32_t _timeRewardEvent = 0;
  Observable<bool> _TimeRewardWaits;
};

namespace attendance {

// What a day of the event attendance offers, from its record (none: the day is not recorded) and whether the premium
// is bought: whether the day may be claimed as a whole, which of its two rewards may be claimed on their own, and
// which show as claimed. The premium reward shows neither way until the premium is bought.
struct EventAttendanceDayOffer {
  bool Claimable = false;
  bool NormalOpen = false;
  bool NormalTaken = false;
  bool PremiumOpen = false;
  bool PremiumTaken = false;
  bool operator==(const EventAttendanceDayOffer&) const = default;
};
EventAttendanceDayOffer OfferOf(const std::optional<EventAttendanceInfo>& record, bool premium);
// Whether any of the first `days` records offers a claim.
bool AnyDayClaimable(const std::vector<EventAttendanceInfo>& records, size_t days, bool premium);

}  // namespace attendance

namespace online_time {

// An online-time reward waits for its time, may be claimed, or is taken: the rewards are taken in their order.
enum class RewardState { Waiting, Ready, Taken };
RewardState StateOf(const TBL::FLM_Event::EventTimeReward& row, int64_t onlineTime, int64_t rewardsTaken);

}  // namespace online_time

namespace attendance {

// The last claim as the server writes it, yyMMddHH with 0 for never (taken as 1 July 2020, 15:00). None when the
// digits make no date.
std::optional<DateTime> LastAttendanceHour(int32_t lastAttendanceTime);
// Whether today's reward is taken: the last claim lies less than a day before `localNow`. An invalid time counts as
// no claim.
bool IsAttendedToday(int32_t lastAttendanceTime, DateTime localNow);

}  // namespace attendance

}  // namespace farland
