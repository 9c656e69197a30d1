#include "data/state/user_info.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/localization.h"
#include "data/tables/table_manager.h"
#include "engine/device/preferences.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "foundation/debug.h"
#include "foundation/facts.h"
#include "foundation/vessa_config_setting.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "net/client/session_screens.h"
#include "platform/services/service_manager.h"
#include "platform/web_view/web_view_manager.h"
#include "protocol/messages/battle_system.h"
#include "protocol/messages/login_system.h"
#include "startup/minigame/runner_game_manager.h"
#include "ui/features/chat/chat_manager.h"
#include "ui/features/events/attendance_ui.h"
#include "ui/features/events/event_manager.h"
#include "ui/features/events/event_quest_manager.h"
#include "ui/features/events/event_reward_manager.h"
#include "ui/features/events/game_notice.h"
#include "ui/features/mission/mission_commands.h"
#include "ui/features/pvp/pvp_manager.h"
#include "ui/features/quest/quest_commands.h"
#include "ui/features/quest/quest_manager.h"

namespace farland {

namespace {

constexpr std::chrono::seconds kBackgroundLimit{300};

}  // namespace

// A step that has sent a request calls LockReqDefaultFunction and waits for IsWaitingServerAck. One whose store is
// absent, or whose event is not on, sends nothing, so it must not wait. The windows that the steps concern stand in
// the world whenever the field does; the quest window follows the steps as facts.
Routine Battle::ReqGetDataFunctions() {
  Publish(FirstEntryDataBegun{});
  LockReqDefaultFunction();
  ChatManager::Instance()->ReqEmotionList();
  co_await Until([this] { return IsWaitingServerAck; });
  if (const auto pvp = PvpManager::Instance()) {
    LockReqDefaultFunction();
    pvp->ReqPvpTauntEmotion();
    co_await Until([this] { return IsWaitingServerAck; });
  }
  if (QuestManager::Instance()) {
    LockReqDefaultFunction();
    quest::ReqAchievementList([this] { ReleaseReqDefaultFunction(); });
    co_await Until([this] { return IsWaitingServerAck; });
  }
  if (QuestManager::Instance()) {
    LockReqDefaultFunction();
    mission::ReqMissionList([this] { ReleaseReqDefaultFunction(); });
    co_await Until([this] { return IsWaitingServerAck; });
    Publish(FirstEntryMissionsListed{});
  }
  if (const auto bell = GameNotice::Instance()) {
    LockReqDefaultFunction();
    bell->ReqGuideCompleteList([this] { ReleaseReqDefaultFunction(); });
    co_await Until([this] { return IsWaitingServerAck; });
  }
  const EventManager& events = *EventManager::Instance();
  EventRewardManager& rewards = *EventRewardManager::Instance();
  if (events.GetActiveEventByEventSubType(TBL::EventSubType_TimeReward)) rewards.ReqEventTimeRewardInfo();
  if (const auto attendance = events.GetActiveEventByEventSubType(TBL::EventSubType_EventAttendance)) {
    LockReqDefaultFunction();
    rewards.ReqEventAttendanceList(attendance, [this] { ReleaseReqDefaultFunction(); });
    co_await Until([this] { return IsWaitingServerAck; });
  }
  Publish(FirstEntryDataAnswered{});
  if (const auto eventQuests = EventQuestManager::Instance()) {
    for (const auto& info : events.EventDictionary().Values()) {
      const auto row = TableManager::GetEventControl(info->EventIndex);
      if (row && event_time::IsEventQuestKind(row->EventSubType)) eventQuests->AddEventQuestControl(row);
    }
  }
  const auto user = UserInfo::Instance();
  user->IsFirstConnect = true;
  user->IsGetDataFinish = true;
  AttendanceUI::CheckPromotionWebView();
  co_return;
}

bool Battle::IsNewBie() { return UserInfo::Instance()->CharacterCreateTime >= DateTime(2021, 4, 1); }

void Battle::CheckPromotionView() {
  const VessaConfigSetting& config = VessaConfigSetting::Instance();
  const auto zone = config.GetCurrentZone();
  const auto client = NetworkClient::Instance();
  if (!zone || !zone->use_notice || client->IsViewPromotion) return;
  WebViewManager::ShowPromotionView("EventPopup_01", config.GetCurrentNoticeURL(Localization::GetCurrentLocale(), 0));
  client->IsViewPromotion = true;
}

// Once a day. The mark is kept under the date on which it runs out.
void Battle::EventLoggingGameLogin() {
  const std::string key = DateTime::Local(Clock::UtcNow()).Date().AddDays(1).Format("yyyy-MM-dd HH:mm:ss");
  if (Preferences::GetInt(key) == 1 || NetworkClient::Instance()->first_login) return;
  Preferences::SetInt(key, 1);
  if (const auto services = ServiceManager::Instance()) services->EventLog().Log("game_login");
}

void Battle::OnAckEnterField_ProcessMinigameReward() {
  const int score = RunnerGameManager::GetCachedReward();
  if (score == 0) return;
  Send(CTS_MINI_GAME_MAIL_REWARD_REQT{.Score = score});
  RunnerGameManager::ClearCachedReward();
}

void Battle::SendPingInfo() {
  if (!UserInfo::Instance()->IsCharacterLoadDone) return;
  Send(CTC_PING_INFO_NTFT{.PingLatency = static_cast<int32_t>(NetworkClient::Instance()->pingLatency())});
}

void Battle::OnPause(bool paused) {
  const auto client = NetworkClient::Instance();
  if (!client || !client->IsConnected()) return;
  if (paused) {
    m_backroundTime = Clock::UtcNow();
    return;
  }
  const auto since = std::exchange(m_backroundTime, std::nullopt);
  if (!since || Clock::UtcNow() - *since <= kBackgroundLimit) return;
  DEBUG_LOG("시간 만료로 접속 해제됨");
  DisconnectAndTell(ToLocales("SystemMsg_TimeOver_LogOut"));
}

}  // namespace farland
