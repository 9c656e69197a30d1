/*
 * Holds two rules for a single store channel: a survey question put to the player through a popup,
 * and a top menu button that is held back there.
 */
#include "ui/features/events/state/market_content_helper.h"

#include "data/tables/locale_text.h"
#include "foundation/safe_player_prefs.h"
#include "foundation/settings.h"
#include "foundation/vessa_config_setting.h"
#include "platform/web_view/web_view_manager.h"
#include "ui/framework/global_popup.h"

namespace farland {
namespace {

constexpr const char* kSurveyAnswered = "CBT_JOINER_SURVEY";

bool IsOnestore() {
  return VessaConfigSetting::Instance().GetExactMarketType() == VessaConfigSetting::MarketType::Onestore;
}

}  // namespace

// Level 39 still returns and 40 passes. Without a popup nothing is stored, so a later call can ask
// again.
void MarketContentHelper::CheckCBTSurvey(int32_t level) {
  if (level <= 39 || !IsOnestore() || SafePlayerPrefs::GetBool(kSurveyAnswered)) return;
  const auto popup = GlobalPopup::Instance();
  if (!popup) return;
  popup->OnYesOrNoPopup(ToLocales("SystemMsg_CBT_04"), [](bool yes) {
    if (yes) {
      WebViewManager::ShowNoticeView(ToLocales("SystemMsg_CBT_03"), Settings::Get<std::string>("events.surveyUrl", ""));
    }
    // Stored after either answer, so a player who declines is not asked again.
    SafePlayerPrefs::SetBool(kSurveyAnswered, true);
  });
}

bool MarketContentHelper::CheckCBTButton(TBL::MenuBtnType type) {
  return !(IsOnestore() && type == TBL::MenuBtnType_Trade);
}

}  // namespace farland
