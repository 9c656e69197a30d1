#include "ui/features/events/state/event_manager.h"

#include <algorithm>
#include <array>

#include "data/state/character_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "field/buff_manager.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "rules/server_clock.h"
#include "ui/features/events/state/event_quest_manager.h"
#include "ui/features/events/state/event_reward_manager.h"
#include "ui/features/events/state/market_content_helper.h"

namespace farland {

// A character choice resets the events after the friends.
FARLAND_SESSION_STORE(EventManager, "FriendManager");

void EventManager::OnCreate() {
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  Hear<LevelUpTold>(this, [](const LevelUpTold& told) { MarketContentHelper::CheckCBTSurvey(told.level); });
}

void EventManager::Init() {
  _eventDictionary.Clear();
  FollowRewardMarks();
}

// The event-quest store is made after this one: the mark follows the stores from the first reset, when all are alive.
void EventManager::FollowRewardMarks() {
  const auto rewards = EventRewardManager::Instance();
  const auto quests = EventQuestManager::Instance();
  if (_FollowsRewardMarks || !rewards || !quests) return;
  _FollowsRewardMarks = true;
  const std::array marks{&rewards->EventAttendanceRewardWaits(), &rewards->TimeRewardWaits(), &quests->IsGetRewardOk(),
                         static_cast<const Observable<bool>*>(&quests->IsEventQuestAlram)};
  for (const Observable<bool>* mark : marks) {
    mark->Subscribe(this, [this, marks](bool) {
      _IsNewReward.Set(std::ranges::any_of(marks, [](const Observable<bool>* each) { return each->Get(); }));
    });
  }
}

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
    if (row && row->EventSubType == eventSubType && event_time::IsOpen(*info, now)) return row;
  }
  return nullptr;
}

void EventManager::ApplyEvent(Checked<const TBL::FLM_Event::EventControl> eventControl, const EventInfo& eventInfo) {
  const auto main = eventControl->EventMainType;
  if (main != TBL::EventMainType_Normal && main != TBL::EventMainType_Limited) return;
  if (event_time::IsEventQuestKind(eventControl->EventSubType)) {
    if (const auto store = EventQuestManager::Instance()) store->AddEventQuestControl(eventControl);
  } else if (main == TBL::EventMainType_Normal) {
    AddEventBuff(eventInfo.EventIndex);
  }
}

void EventManager::AddEventBuff(int32_t eventIndex) {
  const auto normal = TableManager::GetNormalEvent(eventIndex);
  if (!normal) return;
  const auto ability = TableManager::GetApplyAbility(normal->ApplyAbilityIndex);
  if (!ability || !TableManager::GetStage(NetworkClient::Instance()->MapIndex)) return;
  const auto buffs = BuffManager::Instance();
  const auto index = static_cast<int32_t>(ability->Index);
  if (!buffs || buffs->IsHavaBuffIndex(index)) return;
  buffs->Create(index, -1, TableManager::GetChildBuffList(index), 1, 1);
}

EventManager::Standing EventManager::StandingOf(const EventInfo& eventInfo, DateTime serverNow, DateTime localNow) {
  if (!event_time::IsOpen(eventInfo, serverNow)) return Standing::Ended;
  return event_time::IsInsideHours(eventInfo, localNow) ? Standing::Running : Standing::OutsideHours;
}

void EventManager::SettleEventTime(Checked<const TBL::FLM_Event::EventControl> eventControl, const EventInfo& eventInfo,
                                   Standing standing) {
  if (standing == Standing::Running) return ApplyEvent(eventControl, eventInfo);
  if (eventControl->EventMainType == TBL::EventMainType_Normal) DeleteEventBuff(eventInfo.EventIndex);
  if (standing == Standing::OutsideHours) return;
  switch (eventControl->EventSubType) {
    case TBL::EventSubType_EventQuest:
      if (const auto store = EventQuestManager::Instance()) store->DeleteEventQuests(eventControl);
      break;
    case TBL::EventSubType_EventQuest_1:
    case TBL::EventSubType_EventQuest_2:
    case TBL::EventSubType_EventQuest_3:
      if (const auto store = EventQuestManager::Instance()) store->DeleteEventQuestInfo(eventControl->Index);
      break;
    case TBL::EventSubType_TimeReward:
      if (const auto store = EventRewardManager::Instance()) store->EndTimeRewardEvent(eventControl->Index);
      break;
    default: break;
  }
}

void EventManager::DeleteEventBuff(int32_t eventIndex) {
  const auto normal = TableManager::GetNormalEvent(eventIndex);
  if (!normal) return;
  const auto ability = TableManager::GetApplyAbility(normal->ApplyAbilityIndex);
  const auto buffs = BuffManager::Instance();
  if (!ability || !buffs || !buffs->IsHavaBuffIndex(static_cast<int32_t>(ability->Index))) return;
  buffs->Create(static_cast<int32_t>(ability->Index), 0, {}, 1, 1);
}

namespace event_time {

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
    default: return {info.SunDayStartHour, info.SunDayEndHour};
  }
}

bool IsInsideHours(const EventInfo& info, DateTime localNow) {
  const auto [start, end] = HoursOf(info, localNow.DayOfWeek());
  if (start == 0 && end == 23) return true;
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

int MondayFirst(DateTime time) { return (time.DayOfWeek() + 6) % 7; }

std::string GetDayOfWeekString(int dayOfWeek) {
  static constexpr std::array<const char*, 7> kDays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  if (dayOfWeek < 0 || dayOfWeek > 13) return {};
  return ToLocales(kDays[dayOfWeek % 7]);
}

std::string HoursText(int start, int end) {
  if (start == 0 && end == 23) return ToLocales("Common_106");
  return ToLocales("Common_105", start) + "~" + ToLocales("Common_105", end + 1);
}

std::string GetNextOpenTime(const EventInfo& info, int dayOfWeek) {
  for (int day = std::max(dayOfWeek, 0); day <= 13; ++day) {
    const auto [start, end] = HoursOf(info, (day + 1) % 7);
    if (start != 24) return GetDayOfWeekString(day) + " " + HoursText(start, end);
  }
  return {};
}

}  // namespace event_time
}  // namespace farland
