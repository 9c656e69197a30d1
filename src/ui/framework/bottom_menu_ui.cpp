#include "ui/framework/bottom_menu_ui.h"
#include "ui/features/chat/chatting.h"

#include "engine/canvas/button.h"
#include "engine/scene/layout.h"
#include "ui/features/items/quick_slot_controller.h"
#include "ui/framework/popup_controller.h"

namespace farland {

FARLAND_COMPONENT(BottomMenuUI);

// TODO(options): add the battery button, which calls PowerSavingModeUI::ShowPowerSavingMode(true).
BottomMenuUI::BottomMenuUI()
    : _ChattingBtn(this, "ChattingBtn", &BottomMenuUI::OnClick_ChattingBtn),
      _EmotionBtn(this, "EmotionBtn", &BottomMenuUI::OnClick_EmotionBtn),
      _MacroBtn(this, "MacroBtn", &BottomMenuUI::OnClick_MacroBtn),
      _QuickSlotSetting(this, "QuickSlotSetting", &BottomMenuUI::OnClick_QuickSlotSetting),
      _TowerModeBtn(this, "TowerModeBtn", &BottomMenuUI::OnClick_TowerModeBtn),
      _BalanceToolBtn(this, "BalanceToolBtn", &BottomMenuUI::OnClick_BalanceToolBtn) {}

SceneObject& BottomMenuUI::GetQuickSlotSettingBtn() const { return _QuickSlotSetting->Object(); }

void BottomMenuUI::OnClick_ChattingBtn() {
  if (const auto chat = Chatting::Instance()) chat->ToggleUI();
}

void BottomMenuUI::OnClick_EmotionBtn() {
  if (const auto chat = Chatting::Instance()) chat->OpenEmotionMenu();
}

void BottomMenuUI::OnClick_MacroBtn() {
  if (const auto chat = Chatting::Instance()) chat->OpenMacroMenu();
}

void BottomMenuUI::OnClick_QuickSlotSetting() {
  if (const auto quickSlots = QuickSlotController::Instance()) quickSlots->OpenQuickSetting();
}

void BottomMenuUI::OnClick_TowerModeBtn() { PopupController::Instance()->ReqTowerModeMatching(); }

void BottomMenuUI::OnClick_BalanceToolBtn() { PopupController::Instance()->ReqMoveToBalaceTool(); }

}  // namespace farland
