// The server's events, the attendance state and the new day.

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "foundation/facts.h"
#include "net/dispatch/register.h"
#include "protocol/messages/event.h"
#include "protocol/messages/inventory.h"
#include "rules/server_clock.h"
#include "ui/features/events/state/event_manager.h"
#include "ui/features/events/state/event_reward_manager.h"
#include "ui/features/quest/state/quest_manager.h"
#include "world/map/battle_scene_controller.h"

namespace farland {
namespace {

EventInfo FromSchedule(const EventInfo1& info) {
  return {.EventIndex = info.EventIndex(), .StartTime = info.StartTime(), .EndTime = info.EndTime()};
}

EventInfo FromSchedule(const EventInfo2& info) {
  return {info.EventIndex(),       info.StartTime(),         info.EndTime(),         info.MonDayStartHour(),
          info.MonDayEndHour(),    info.TuesDayStartHour(),  info.TuesDayEndHour(),  info.WednesDayStartHour(),
          info.WednesDayEndHour(), info.ThursDayStartHour(), info.ThursDayEndHour(), info.FriDayStartHour(),
          info.FriDayEndHour(),    info.SaturDayStartHour(), info.SaturDayEndHour(), info.SunDayStartHour(),
          info.SunDayEndHour()};
}

// The records without hours first, then those with.
template <class Message>
void TakeSchedules(const Message& packet) {
  EventManager& events = *EventManager::Instance();
  for (const EventInfo1& info : packet.EventInfoList1()) events.AddEventInfo(FromSchedule(info));
  for (const EventInfo2& info : packet.EventInfoList2()) events.AddEventInfo(FromSchedule(info));
}

// What both day resets do; only the one during play starts a new day of the event rules.
template <class Message>
void ResetDay(const Message& packet, bool inPlay) {
  EventRewardManager& rewards = *EventRewardManager::Instance();
  rewards.TakeOnlineTime(0, 0);
  if (const auto items = ItemManager::Instance(); items && packet.BossScrambleEnterItemSeq() > 0) {
    // The day's free ticket: a stack of one.
    items->Apply(UpdateItemInfoT{.ItemSeq = packet.BossScrambleEnterItemSeq(),
                                 .ItemIndex = static_cast<int32_t>(TableManager::Vars()->BossCompetition_FreeTicket),
                                 .ItemTotCount = 1},
                 ItemAnswer::Gain);
  }
  if (inPlay) rewards.StartNewDay();
  if (const auto row = TableManager::GetMission(TBL::QuestType_Mission_Repeat); row && QuestManager::Instance()) {
    QuestManager::Instance()->RepeatMissionCount.Set(static_cast<int32_t>(row->DayLimitCnt));
  }
  rewards.TellServerDayReset();
}

}  // namespace

FARLAND_HANDLER(STC_EVENT_INFO_ALL_NTF, packet) { TakeSchedules(packet); }

FARLAND_HANDLER(STC_EVENT_INFO_CHANGE_NTF, packet) { TakeSchedules(packet); }

FARLAND_HANDLER(STC_EVENT_NORMAL_ATTENDANCE_INFO_NTF, packet) {
  EventRewardManager::Instance()->TakeAttendanceInfo(packet.Group(), packet.CurCount(), packet.LastAttendanceTime(),
                                                     Helpers::GetNowLocalTime());
}

// A new day of an event attendance. A day already recorded keeps its claims.
FARLAND_HANDLER(STC_EVENT_SPECIAL_ATTENDANCE_NTF, packet) {
  EventRewardManager::Instance()->AddEventAttendanceInfoList({.AttendanceTime = packet.AttendanceTime()}, true);
}

FARLAND_HANDLER(STC_EVENT_TIME_REWARD_INFO_NTF, packet) {
  if (const auto scene = BattleSceneController::Instance()) scene->OnSimpleServerProgress(false);
  EventRewardManager::Instance()->TakeOnlineTime(packet.OnlineTime(), packet.OnlineRewardCurCount());
}

FARLAND_HANDLER(STC_DAY_RESET_NTF, packet) { ResetDay(packet, true); }

FARLAND_HANDLER(STC_DAY_RESET_BY_LOGIN_NTF, packet) { ResetDay(packet, false); }

}  // namespace farland
