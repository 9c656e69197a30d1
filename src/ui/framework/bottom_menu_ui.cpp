/*
 * Answers taps on the small menu buttons. Five of them run an action that some feature registered
 * earlier through Offer under the button's name, while the tower mode and balance tool buttons
 * call PopupController directly. The offers are held by EngineLocal and not by the menu, so a
 * feature can register without a menu instance.
 */
#include "ui/framework/bottom_menu_ui.h"

#include <map>

#include "engine/canvas/button.h"
#include "engine/scene/layout.h"
#include "foundation/offered.h"
#include "ui/framework/popup_controller.h"

namespace farland {

FARLAND_COMPONENT(BottomMenuUI);

BottomMenuUI::BottomMenuUI()
    : _ChattingBtn(this, "ChattingBtn", &BottomMenuUI::OnClick_ChattingBtn),
      _EmotionBtn(this, "EmotionBtn", &BottomMenuUI::OnClick_EmotionBtn),
      _MacroBtn(this, "MacroBtn", &BottomMenuUI::OnClick_MacroBtn),
      _QuickSlotSetting(this, "QuickSlotSetting", &BottomMenuUI::OnClick_QuickSlotSetting),
      _PowerSavingBtn(this, "PowerSavingBtn", &BottomMenuUI::OnClick_PowerSavingBtn),
      _TowerModeBtn(this, "TowerModeBtn", &BottomMenuUI::OnClick_TowerModeBtn),
      _BalanceToolBtn(this, "BalanceToolBtn", &BottomMenuUI::OnClick_BalanceToolBtn) {}

SceneObject& BottomMenuUI::GetQuickSlotSettingBtn() const { return _QuickSlotSetting->Object(); }

namespace {

struct Offers {
  // Keyed by the strings that the OnClick methods pass to Run, such as "MacroBtn"; an action
  // offered under another name is stored but no tap runs it.
  std::map<std::string, Offered<std::function<void()>>, std::less<>> ByButton;
};

}  // namespace

void BottomMenuUI::Offer(Owner feature, std::string button, std::function<void()> action) {
  EngineLocal<Offers>().ByButton[std::move(button)].Set(std::move(feature), std::move(action));
}

void BottomMenuUI::Run(const std::string& button) {
  const auto& offers = EngineLocal<Offers>().ByButton;
  const auto found = offers.find(button);
  // A button with no entry, or whose entry holds no offer now, ignores the tap.
  if (found == offers.end() || !found->second) return;
  // A copy: the action may offer anew.
  const std::function<void()> action = *found->second.Get();
  action();
}

void BottomMenuUI::OnClick_TowerModeBtn() { PopupController::Instance()->ReqTowerModeMatching(); }

void BottomMenuUI::OnClick_BalanceToolBtn() { PopupController::Instance()->ReqMoveToBalaceTool(); }

}  // namespace farland
