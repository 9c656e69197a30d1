#pragma once

#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class Button;

// The small buttons beside the quick slots.
class BottomMenuUI : public SingletonClassWithoutDontDestroy<BottomMenuUI> {
 public:
  BottomMenuUI();

  // The buttons that are hidden until they are asked for.
  void OnTempMenu(bool value) { _TempObjs->SetActive(value); }
  void OnChttingNew(bool value) { _ChattingNew->SetActive(value); }
  SceneObject& GetQuickSlotSettingBtn() const;

 private:
  void OnClick_ChattingBtn();
  void OnClick_EmotionBtn();
  void OnClick_MacroBtn();
  void OnClick_QuickSlotSetting();
  void OnClick_TowerModeBtn();
  void OnClick_BalanceToolBtn();

  Control<SceneObject> _TempObjs{this, "Temporary"};
  Control<SceneObject> _ChattingNew{this, "ChattingNew"};
  Control<Button> _ChattingBtn, _EmotionBtn, _MacroBtn, _QuickSlotSetting, _TowerModeBtn, _BalanceToolBtn;
};

}  // namespace farland
