#pragma once

#include <functional>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

// The small buttons beside the quick slots.
class BottomMenuUI : public SingletonClassWithoutDontDestroy<BottomMenuUI> {
 public:
  BottomMenuUI();

  // The buttons that are hidden until they are asked for.
  void OnTempMenu(bool value) { _TempObjs->SetActive(value); }
  void OnChttingNew(bool value) { _ChattingNew->SetActive(value); }
  SceneObject& GetQuickSlotSettingBtn() const;
  // What a button of the chat, the quick slots or power saving does, from the feature that answers it.
  static void Offer(Owner feature, std::string button, std::function<void()> action);

 private:
  static void Run(const std::string& button);
  void OnClick_ChattingBtn() { Run("ChattingBtn"); }
  void OnClick_EmotionBtn() { Run("EmotionBtn"); }
  void OnClick_MacroBtn() { Run("MacroBtn"); }
  void OnClick_QuickSlotSetting() { Run("QuickSlotSetting"); }
  void OnClick_PowerSavingBtn() { Run("PowerSavingBtn"); }
  void OnClick_TowerModeBtn();
  void OnClick_BalanceToolBtn();

  Control<SceneObject> _TempObjs{this, "Temporary"};
  Control<SceneObject> _ChattingNew{this, "ChattingNew"};
  Control<Button> _ChattingBtn, _EmotionBtn, _MacroBtn, _QuickSlotSetting, _PowerSavingBtn, _TowerModeBtn,
      _BalanceToolBtn;
};

}  // namespace farland
