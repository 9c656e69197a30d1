/*
 * Looks after a battle session around play: the data loading of the first entry, the promotion
 * page, the daily login event, the cached minigame reward, ping reports and the time limit in the
 * background. ReqGetDataFunctions runs the registered entry steps in turn and shares one count of
 * owed answers with them. The other methods stand alone and take their state from UserInfo,
 * NetworkClient or Preferences, checking it before they act.
 */
#include "data/state/runner_reward.h"
#include "data/state/user_info.h"
#include "data/tables/locale_text.h"
#include "data/tables/localization.h"
#include "engine/device/preferences.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "field/first_entry_steps.h"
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

namespace farland {

namespace {

// OnPause compares inclusively, so exactly 300 seconds away still keeps the connection.
constexpr std::chrono::seconds kBackgroundLimit{300};

}  // namespace

// The field's own steps frame the features': the quest window hears the first two, and the entry's map finish waits
// for the flags.
FARLAND_FIRST_ENTRY_STEP(DataBegun, 10, FirstEntryWait::ThenGoOn, battle) { Publish(FirstEntryDataBegun{}); }

FARLAND_FIRST_ENTRY_STEP(DataAnswered, 100, FirstEntryWait::ThenGoOn, battle) { Publish(FirstEntryDataAnswered{}); }

FARLAND_FIRST_ENTRY_STEP(DataFinished, 120, FirstEntryWait::ThenGoOn, battle) {
  const auto user = UserInfo::Instance();
  user->IsFirstConnect = true;
  user->IsGetDataFinish = true;
}

// The count is zeroed once, not per step, so a ThenWait step holds until nothing is owed at all,
// including what earlier ThenGoOn steps left open.
Routine Battle::ReqGetDataFunctions() {
  _AnswersOwed = 0;
  for (const FirstEntryStep& step : FirstEntrySteps()) {
    step.run(*this);
    if (step.wait == FirstEntryWait::ThenWait) co_await Until([this] { return _AnswersOwed == 0; });
  }
}

bool Battle::IsNewBie() { return UserInfo::Instance()->CharacterCreateTime >= DateTime(2021, 4, 1); }

void Battle::CheckPromotionView() {
  const VessaConfigSetting& config = VessaConfigSetting::Instance();
  const auto zone = config.GetCurrentZone();
  const auto client = NetworkClient::Instance();
  if (!zone || !zone->use_notice || client->IsViewPromotion) return;
  WebViewManager::ShowPromotionView("EventPopup_01", config.GetCurrentNoticeURL(Localization::GetCurrentLocale(), 0));
  // Set only once the page was shown. A call that ended early, for a zone without notices, leaves
  // a later call free to show it.
  client->IsViewPromotion = true;
}

// Once a day. The mark is kept under the date on which it runs out.
void Battle::EventLoggingGameLogin() {
  // Logins at 00:05 and 23:50 of one local day both get the next midnight as their key, so they
  // share one mark.
  const std::string key = DateTime::Local(Clock::UtcNow()).Date().AddDays(1).Format("yyyy-MM-dd HH:mm:ss");
  if (Preferences::GetInt(key) == 1 || NetworkClient::Instance()->first_login) return;
  Preferences::SetInt(key, 1);
  if (const auto services = ServiceManager::Instance()) services->EventLog().Log("game_login");
}

void Battle::OnAckEnterField_ProcessMinigameReward() {
  const int score = RunnerReward::GetCachedReward();
  if (score == 0) return;
  Send(CTS_MINI_GAME_MAIL_REWARD_REQT{.Score = score});
  // Without this the next entry would send the same score again.
  RunnerReward::ClearCachedReward();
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
  // Taking the time also clears it, so a resume with no recorded pause before it finds nothing and
  // changes nothing.
  const auto since = std::exchange(m_backroundTime, std::nullopt);
  if (!since || Clock::UtcNow() - *since <= kBackgroundLimit) return;
  DEBUG_LOG("시간 만료로 접속 해제됨");
  DisconnectAndTell(ToLocales("SystemMsg_TimeOver_LogOut"));
}

}  // namespace farland
