#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/slot_effect.h"
#include "ui/framework/window.h"

namespace farland {

// The settings window: a frame of tabs, each showing one page. The pages edit the option records in place; every
// close saves what they change, so that it outlasts the run.
class OptionUI : public Window<OptionUI, UIType::FULL> {
 public:
  // Opens straight on the target search page, whatever was shown last.
  void OpenSearchOption();

 private:
  void OnMessageAwake() override;
  void OnOpened() override;
  void OnClosed() override;
  void ShowArea(const Ref<Toggle>& toggle, const Ref<SceneObject>& area);

  Control<SceneObject> _BgEffectParent{this, "BgEffectParent"};
  Control<Toggle> _TogglHunting{this, "TogglHunting"};
  Control<Toggle> _TogglAuto{this, "TogglAuto"};
  Control<Toggle> _TogglGetItem{this, "TogglGetItem"};
  Control<Toggle> _TogglGetSearch{this, "TogglGetSearch"};
  Control<Toggle> _TogglControl{this, "TogglControl"};
  Control<Toggle> _ToggleEnvironment{this, "ToggleEnvironment"};
  Control<Toggle> _ToggleOutput{this, "ToggleOutput"};
  Control<Toggle> _ToggleChatting{this, "ToggleChatting"};
  Control<Toggle> _ToggleNotice{this, "ToggleNotice"};
  Control<Toggle> _ToggleAccount{this, "ToggleAccount"};
  Control<SceneObject> _HuntingBase{this, "HuntingBase"};
  Control<SceneObject> _AutoPage{this, "AutoPage"};
  Control<SceneObject> _ItemlPage{this, "ItemlPage"};
  Control<SceneObject> _SearchPage{this, "SearchPage"};
  Control<SceneObject> _ControlBase{this, "ControlBase"};
  Control<SceneObject> _EnvironmentBase{this, "EnvironmentBase"};
  Control<SceneObject> _OutputBase{this, "OutputBase"};
  Control<SceneObject> _NoticeBase{this, "NoticeBase"};
  Control<SceneObject> _AccountBase{this, "AccountBase"};

  SlotEffect _Effect_BG_Inst;
};

}  // namespace farland
