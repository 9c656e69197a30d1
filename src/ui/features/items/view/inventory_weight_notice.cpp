/*
 * Warns the player when the carried weight stands at one of two debuff levels from the vars table.
 * Inventory::AddItem calls it for each added item, and lastWeightState remembers the level
 * announced last, so staying within a level doesn't repeat its message.
 */
#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "foundation/safe_player_prefs.h"
#include "ui/features/items/view/inventory.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/options/state/option_alerts.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

// Once for each account and character.
void ShowWeightGuide() {
  const std::string key = FormatText("{0}.WeightLimitGuide", SafePlayerPrefs::GetString("SelectServerUI.UserID") + "_" +
                                                                 UserInfo::Instance()->SelectCharName);
  if (SafePlayerPrefs::GetInt(key) != 0) return;
  if (const auto tutorial = TutorialUI::Instance()) tutorial->SettingImgGuider(1000009);
  SafePlayerPrefs::SetInt(key, 1);
}

}  // namespace

void Inventory::ChangeWeightNotice() {
  if (!UserInfo::Instance()->IsCharacterLoadDone) return;
  const ItemManager& items = *ItemManager::Instance();
  if (const auto alerts = OptionAlerts::Instance())
    alerts->CheckNotice_WeightRate(items.WeightRatio().Get() * 100, true);

  const auto announce = [this](int32_t threshold, const char* key) {
    // With thresholds of 50 and 80, for example, loads of 55, 60, 85 and 70 announce heavy,
    // nothing, overloaded and heavy again.
    if (std::exchange(lastWeightState, threshold) != threshold) ShowMessage(key);
  };
  const auto heavy = static_cast<int32_t>(TableManager::Vars()->DeBuff_Weight_Lv1_Per);
  const auto overloaded = static_cast<int32_t>(TableManager::Vars()->DeBuff_Weight_Lv2_Per);
  // The higher threshold is tested first, since a load that reaches it passes the lower test too.
  if (items.WeightPercent() >= overloaded) {
    announce(overloaded, "SystemMsgType_DisableAtk");
  } else if (items.WeightPercent() >= heavy) {
    // Comes before the message and keeps its own stored flag, independent of lastWeightState.
    ShowWeightGuide();
    announce(heavy, "SystemMsgType_DisableRecovery");
  }
}

}  // namespace farland
