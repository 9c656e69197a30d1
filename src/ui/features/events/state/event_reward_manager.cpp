/*
 * Sends the claims for the daily, event and online-time rewards, and turns the answers into bag
 * contents, attendance state and the marks that tell whether a reward waits. A claim's answer
 * updates the store first, then the bag, and only then shows the items to the asking window, so a
 * closed window loses nothing but its display. Notices enter through TakeAttendanceInfo,
 * TakeOnlineTime and StartNewDay and change the same state. The free functions in attendance and
 * online_time hold the date and claim rules and work on their arguments alone. Two first-entry
 * steps at the end fetch the online time and the event attendance records.
 */
#include "ui/features/events/state/event_reward_manager.h"

#include "field/battle.h"
#include "field/first_entry_steps.h"
#include "foundation/facts.h"

#include <algorithm>
#include <string>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/event_table.h"
#include "net/client/request.h"
#include "protocol/messages/event.h"
#include "ui/features/events/state/event_manager.h"
#include "ui/framework/global_popup.h"

namespace farland {

FARLAND_SESSION_STORE(EventRewardManager, "UserInfo");

namespace {

// Puts each stack into the bag, and gives what each brought: its new total less what was held.
template <class Stacks>
std::vector<ReceiveItemInfo> TakeStacks(const Stacks& stacks) {
  std::vector<ReceiveItemInfo> received;
  const auto items = ItemManager::Instance();
  for (const ServerItemInfo& stack : stacks) {
    // Without an item store there is no held amount to subtract, so the stack's own count is
    // reported as the gain.
    const int64_t gained = items ? items->Apply(stack) : stack.ItemCount();
    received.push_back({stack.ItemSeq(), stack.ItemIndex(), stack.ItemLevel(), gained});
  }
  return received;
}

// Calls back only while the viewer lives and the callback is set, since calling an empty
// std::function throws. Changes to the store and the bag stay outside this call, so they happen
// for a closed window too.
template <class F, class... Args>
void Tell(const Owner& viewer, const F& callback, const Args&... arguments) {
  if (viewer && callback) callback(arguments...);
}

}  // namespace

void EventRewardManager::Init() {
  IsAttendance.Set(false);
  AttendanceGroup.Set(0);
  AttendanceCurCount.Set(0);
  AttendanceLastAttendanceTime = 0;
  IsEventAttendancePremium.Set(false);
  _EventAttendanceInfoList.clear();
  _EventAttendanceEvent = nullptr;
  _DailyClaimInFlight = false;
  _timeRewardEvent = 0;
  _TimeRewardWaits.Set(false);
  // Runs after the records and the asked event are cleared, so the waiting mark is worked out from
  // no days and no records and comes out false.
  EventAttendanceChange();
}

void EventRewardManager::CheckIsGetReward() {
  _EventAttendanceRewardWaits.Set(attendance::AnyDayClaimable(_EventAttendanceInfoList, EventAttendanceDays().size(),
                                                              IsEventAttendancePremium.Get()));
}

void EventRewardManager::EventAttendanceChange() {
  CheckIsGetReward();
  _EventAttendanceChanged.Emit();
}

// Without an asked event the list is empty. AnyDayClaimable then looks at zero records, so no
// reward is shown as waiting.
std::vector<Checked<const TBL::FLM_Event::EventAttendance>> EventRewardManager::EventAttendanceDays() const {
  std::vector<Checked<const TBL::FLM_Event::EventAttendance>> days;
  if (!_EventAttendanceEvent) return days;
  for (const auto& row : TBL::FLM_Event::RootObject::root().EventAttendance) {
    if (row.EventControlIndex == _EventAttendanceEvent->Index) days.emplace_back(&row);
  }
  return days;
}

void EventRewardManager::ReqGetAttendanceReward(Owner viewer, RewardShown callbacks) {
  // A call during a running claim is dropped whole: none of its callbacks will run. All three
  // outcomes below clear the flag, as one that did not would block daily claims until the next
  // Init.
  if (_DailyClaimInFlight) return;
  _DailyClaimInFlight = true;
  // The three handlers share one set of callbacks, whichever of them comes to run.
  auto shared = std::make_shared<RewardShown>(std::move(callbacks));
  Request(this, CTS_EVENT_NORMAL_ATTENDANCE_ITEM_GET_REQT{})
      .OnAck([this, viewer, shared](const STC_EVENT_NORMAL_ATTENDANCE_ITEM_GET_ACK& ack) {
        _DailyClaimInFlight = false;
        IsAttendance.Set(true);
        // The count rises together with IsAttendance, which keeps TodayOfCycle on the same day:
        // with 4 days claimed, today is 4 before the claim and 5 - 1 = 4 after it.
        AttendanceCurCount.Set(static_cast<int16_t>(AttendanceCurCount.Get() + 1));
        const auto received = TakeStacks(ack.GetItem());
        Tell(viewer, shared->shown, received);
      })
      .OnNak([this, viewer, shared](ErrorCode code) {
        _DailyClaimInFlight = false;
        Tell(viewer, shared->refused, code);
      })
      .OnError([this, viewer, shared] {
        _DailyClaimInFlight = false;
        Tell(viewer, shared->failed);
      });
}

void EventRewardManager::AddEventAttendanceInfoList(const EventAttendanceInfo& info, bool keepRecorded) {
  const auto found =
      std::ranges::find(_EventAttendanceInfoList, info.AttendanceTime, &EventAttendanceInfo::AttendanceTime);
  if (found != _EventAttendanceInfoList.end()) {
    // Nothing changed, so nobody is told.
    if (keepRecorded) return;
    found->NormalRewardGet = info.NormalRewardGet;
    found->PremiumRewardGet = info.PremiumRewardGet;
  } else {
    _EventAttendanceInfoList.push_back(info);
    // Records are matched to table rows by position, so the order by key must hold after each
    // insertion. With keys 10 and 30 stored, a new 20 becomes the record at index 1 and moves 30
    // to index 2.
    std::ranges::stable_sort(_EventAttendanceInfoList, {}, &EventAttendanceInfo::AttendanceTime);
  }
  EventAttendanceChange();
}

void EventRewardManager::TakeOnlineTime(int32_t onlineTime, int32_t onlineRewardCurCount) {
  _OnlineTimeAsked = false;
  // The mark is brought up to date before the notice is passed on, so a listener that reads
  // TimeRewardWaits finds the value for the time just told.
  RecheckTimeReward(onlineTime, onlineRewardCurCount);
  _OnlineTimeTold.Emit(onlineTime, onlineRewardCurCount);
}

void EventRewardManager::RecheckTimeReward(int32_t onlineTime, int32_t onlineRewardCurCount) {
  // The event is looked up only while none is remembered, and 0 means none. Later notices keep
  // counting for the remembered event until EndTimeRewardEvent or Init clears it. When no such
  // event runs, the mark stays as it was.
  if (_timeRewardEvent == 0) {
    const auto event = EventManager::Instance()->GetActiveEventByEventSubType(TBL::EventSubType_TimeReward);
    if (!event) return;
    _timeRewardEvent = static_cast<uint32_t>(event->Index);
  }
  const auto& rows = TBL::FLM_Event::RootObject::root().EventTimeReward;
  _TimeRewardWaits.Set(std::ranges::any_of(rows, [&](const TBL::FLM_Event::EventTimeReward& row) {
    return row.EventControlIndex == _timeRewardEvent &&
           online_time::StateOf(row, onlineTime, onlineRewardCurCount) == online_time::RewardState::Ready;
  }));
}

void EventRewardManager::EndTimeRewardEvent(uint32_t eventIndex) {
  // The end of some other event must not clear the mark of the remembered one.
  if (_timeRewardEvent == 0 || eventIndex != _timeRewardEvent) return;
  _timeRewardEvent = 0;
  _TimeRewardWaits.Set(false);
}

void EventRewardManager::ReqEventTimeRewardInfo() {
  _OnlineTimeAsked = true;
  Send(CTS_EVENT_TIME_REWARD_INFO_REQT{});
}

void EventRewardManager::ReqEventAttendanceList(Checked<const TBL::FLM_Event::EventControl> event,
                                                std::function<void()> answered) {
  // The event must not be null, as its Index goes into the request. The mark is recalculated at
  // once because the number of days depends on the event; the records are untouched, so
  // EventAttendanceChanged stays silent.
  _EventAttendanceEvent = event;
  CheckIsGetReward();
  if (const auto popup = GlobalPopup::Instance()) popup->OnSimpleServerProgress(true);
  auto done = std::make_shared<std::function<void()>>(std::move(answered));
  const auto release = [done] {
    if (const auto popup = GlobalPopup::Instance()) popup->OnSimpleServerProgress(false);
    // The callback is emptied before it runs. The handlers hold copies of this lambda but share
    // the one callback, so a second release would find it empty and call nothing.
    if (*done) std::exchange(*done, {})();
  };
  Request(this, CTS_EVENT_SPECIAL_ATTENDANCE_RECORD_REQT{.EventControlIndex = static_cast<int32_t>(event->Index)})
      .OnAck([this, release](const STC_EVENT_SPECIAL_ATTENDANCE_RECORD_ACK& ack) {
        // The premium is set before the records go in, because each added record works out the
        // waiting mark with it.
        IsEventAttendancePremium.Set(ack.Premium());
        for (const EventSpecialAttendanceInfo& record : ack.RecordInfoList()) {
          AddEventAttendanceInfoList({record.AttendanceTime(), record.NormalRewardGet(), record.PremiumRewardGet()});
        }
        // Needed even though each added record already tells a change: an answer with no records
        // may still have changed the premium.
        EventAttendanceChange();
        _EventAttendanceListed.Emit();
        release();
      })
      .OnNak([release](ErrorCode code) {
        ShowRefusal(code);
        release();
      })
      .OnError(release);
}

void EventRewardManager::ReqGetRewardEventAttendance(int32_t attendanceTime, int8_t type, Owner viewer,
                                                     RewardShown callbacks) {
  auto shared = std::make_shared<RewardShown>(std::move(callbacks));
  Request(this, CTS_EVENT_SPECIAL_ATTENDANCE_ITEM_GET_REQT{.AttendanceTime = attendanceTime, .GetType = type})
      .OnAck([this, viewer, shared](const STC_EVENT_SPECIAL_ATTENDANCE_ITEM_GET_ACK& ack) {
        // The answer may carry no record; the items are taken into the bag all the same.
        if (const auto record = ack.RecordResult()) {
          AddEventAttendanceInfoList({record->AttendanceTime(), record->NormalRewardGet(), record->PremiumRewardGet()});
        }
        const auto received = TakeStacks(ack.GetItem());
        Tell(viewer, shared->shown, received);
      })
      .OnNak([viewer, shared](ErrorCode code) { Tell(viewer, shared->refused, code); })
      .OnError([viewer, shared] { Tell(viewer, shared->failed); });
}

void EventRewardManager::ReqPremiumAttendance(int32_t eventIndex, Owner viewer, RewardShown callbacks) {
  auto shared = std::make_shared<RewardShown>(std::move(callbacks));
  Request(this, CTS_EVENT_SPECIAL_ATTENDANCE_PREMIUM_REQT{.EventControlIndex = eventIndex})
      .OnAck([this, viewer, shared](const STC_EVENT_SPECIAL_ATTENDANCE_PREMIUM_ACK& ack) {
        // The payment is booked as an update of the bag and not listed as received, which is why
        // the window gets an empty list.
        if (const auto paid = ack.DelItem(); paid && ItemManager::Instance()) {
          ItemManager::Instance()->Apply(*paid, ItemAnswer::Update);
        }
        IsEventAttendancePremium.Set(true);
        EventAttendanceChange();
        Tell(viewer, shared->shown, std::vector<ReceiveItemInfo>{});
      })
      .OnNak([viewer, shared](ErrorCode code) { Tell(viewer, shared->refused, code); })
      .OnError([] {});
}

void EventRewardManager::ReqEventTimeRewardItemGet(int32_t order, Owner viewer,
                                                   std::function<void(int32_t, int32_t)> counted,
                                                   RewardShown callbacks) {
  auto shared = std::make_shared<RewardShown>(std::move(callbacks));
  Request(this, CTS_EVENT_TIME_REWARD_ITEM_GET_REQT{.Order = order})
      .OnAck([this, viewer, shared, counted = std::move(counted)](const STC_EVENT_TIME_REWARD_ITEM_GET_ACK& ack) {
        // The waiting mark is recalculated from the answer itself, without waiting for the next
        // online-time notice.
        RecheckTimeReward(ack.OnlineTime(), static_cast<int32_t>(ack.OnlineRewardCurCount()));
        Tell(viewer, counted, ack.OnlineTime(), static_cast<int32_t>(ack.OnlineRewardCurCount()));
        const auto received = TakeStacks(ack.GetItem());
        Tell(viewer, shared->shown, received);
      })
      .OnNak([viewer, shared](ErrorCode code) { Tell(viewer, shared->refused, code); })
      .OnError([viewer, shared] { Tell(viewer, shared->failed); });
}

void EventRewardManager::AttendanceClosed() { UserInfo::Instance()->IsEndTutorial = true; }

void EventRewardManager::TakeAttendanceInfo(int32_t group, int16_t curCount, int32_t lastAttendanceTime,
                                            DateTime localNow) {
  AttendanceLastAttendanceTime = lastAttendanceTime == 0 ? 20070115 : lastAttendanceTime;
  const bool attended = attendance::IsAttendedToday(lastAttendanceTime, localNow);
  const bool cycleDone = curCount >= kCycleDays;
  // A full cycle stays on the board while its last claim still counts as today's, and otherwise
  // starts over. With a count of 28, an attended day keeps the group and 28, so today is index 27;
  // an unattended one gives group 0 and count 0, so today is index 0.
  AttendanceGroup.Set(cycleDone && !attended ? 0 : group);
  AttendanceCurCount.Set(cycleDone ? static_cast<int16_t>(attended ? kCycleDays : 0) : curCount);
  IsAttendance.Set(attended);
}

std::vector<Checked<const TBL::FLM_Event::Attendance>> EventRewardManager::CycleDays() const {
  const int32_t group = AttendanceGroup.Get();
  const int32_t level = CharacterInfo::CurrentLevel();
  const auto belongs = [&](const TBL::FLM_Event::Attendance& row) {
    if (group != 0) return group > 0 && row.AttendanceGroup == static_cast<uint32_t>(group);
    // MinLevel is inclusive and MaxLevel exclusive: a row from 1 to 30 serves level 29 but not 30.
    // The sign is tested before the cast, since a negative level would turn into a huge unsigned
    // one.
    return level >= 0 && static_cast<uint32_t>(level) >= row.MinLevel && static_cast<uint32_t>(level) < row.MaxLevel;
  };
  std::vector<Checked<const TBL::FLM_Event::Attendance>> days(kCycleDays);
  // Where several rows name one day, the last one counts.
  for (const auto& row : TBL::FLM_Event::RootObject::root().Attendance) {
    // Days count from 1 in the table and from 0 in the result. The range test keeps a count of 0
    // or above 28 from indexing outside the vector.
    if (row.AttendanceCount >= 1 && row.AttendanceCount <= static_cast<uint32_t>(kCycleDays) && belongs(row)) {
      days[row.AttendanceCount - 1] = &row;
    }
  }
  return days;
}

void EventRewardManager::StartNewDay() {
  // A finished cycle must restart before today opens: with 28 claimed and IsAttendance false,
  // TodayOfCycle would give 28, one past the last index 27. A count of 27 is kept, and today is
  // then the last day.
  if (AttendanceCurCount.Get() >= kCycleDays) {
    AttendanceGroup.Set(0);
    AttendanceCurCount.Set(0);
  }
  IsAttendance.Set(false);
  _NewServerDay.Emit();
}

namespace attendance {

// An unrecorded day offers nothing. With the premium bought, a day stays claimable until both
// rewards are taken: normal taken and premium not gives Claimable, NormalTaken and PremiumOpen.
// Without the premium, the same record offers nothing more to claim.
EventAttendanceDayOffer OfferOf(const std::optional<EventAttendanceInfo>& record, bool premium) {
  if (!record) return {};
  const bool normal = record->NormalRewardGet, premiumGot = record->PremiumRewardGet;
  return {.Claimable = premium ? !(normal && premiumGot) : !normal,
          .NormalOpen = !normal,
          .NormalTaken = normal,
          .PremiumOpen = premium && !premiumGot,
          .PremiumTaken = premium && premiumGot};
}

bool AnyDayClaimable(const std::vector<EventAttendanceInfo>& records, size_t days, bool premium) {
  // Records beyond the event's days have no table row and are ignored: with 3 records and 2 days,
  // only the first 2 are tested.
  const size_t recorded = std::min(days, records.size());
  return std::ranges::any_of(
      records.begin(), records.begin() + static_cast<std::ptrdiff_t>(recorded),
      [premium](const EventAttendanceInfo& record) { return OfferOf(record, premium).Claimable; });
}

}  // namespace attendance

namespace online_time {

// The count is tested first, or a reward already taken would read as Ready once its time is
// reached. With 1 taken and 600 seconds online, Order 1 is Taken, Order 2 with Time 600 is Ready
// and Order 3 with Time 1200 is Waiting.
RewardState StateOf(const TBL::FLM_Event::EventTimeReward& row, int64_t onlineTime, int64_t rewardsTaken) {
  return rewardsTaken >= row.Order ? RewardState::Taken
         : onlineTime >= row.Time  ? RewardState::Ready
                                   : RewardState::Waiting;
}

}  // namespace online_time

namespace attendance {

std::optional<DateTime> LastAttendanceHour(int32_t lastAttendanceTime) {
  // Adding 2000000000 puts the century before the two-digit year: 20070115 becomes 2020070115. The
  // sum is made in 64 bits, as a large input would overflow 32.
  const int64_t stamp = (lastAttendanceTime == 0 ? 20070115 : static_cast<int64_t>(lastAttendanceTime)) + 2000000000;
  const std::string digits = std::to_string(stamp);
  if (digits.size() != 10) return std::nullopt;
  // Only digits that name a real hour: no month 13, no hour 24.
  const auto hour = DateTime::ParseExact(digits, "yyyyMMddHH");
  if (!hour || hour->Format("yyyyMMddHH") != digits) return std::nullopt;
  return hour;
}

bool IsAttendedToday(int32_t lastAttendanceTime, DateTime localNow) {
  const auto last = LastAttendanceHour(lastAttendanceTime);
  // The stamp holds whole hours, so a claim stamped 10:00 counts until just before 10:00 the next
  // day; at exactly 10:00 the difference is zero and the day is open. A stamp later than localNow
  // counts as attended.
  return last && last->AddDays(1) - localNow > TimeSpan::zero();
}

}  // namespace attendance
// The online time's answer goes to the event window, and the fetch does not wait for it.
FARLAND_FIRST_ENTRY_STEP(EventTimeRewardInfo, 80, FirstEntryWait::ThenGoOn, battle) {
  if (EventManager::Instance()->GetActiveEventByEventSubType(TBL::EventSubType_TimeReward)) {
    EventRewardManager::Instance()->ReqEventTimeRewardInfo();
  }
}

// The open event attendance is laid out before anyone opens it.
FARLAND_FIRST_ENTRY_STEP(EventAttendanceList, 90, FirstEntryWait::ThenWait, battle) {
  const auto attendance = EventManager::Instance()->GetActiveEventByEventSubType(TBL::EventSubType_EventAttendance);
  if (!attendance) return;
  // Locked only after the event is found, so the early return leaves no lock behind. The callback
  // runs on an answer, a refusal or an error alike, and looks the battle up again because it may
  // be gone by then.
  battle.LockReqDefaultFunction();
  EventRewardManager::Instance()->ReqEventAttendanceList(attendance, [] {
    if (const auto field = Battle::Instance()) field->ReleaseReqDefaultFunction();
  });
}

}  // namespace farland
