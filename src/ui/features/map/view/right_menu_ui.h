#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

// Switches the right edge of the head-up display between the minimap and the target search.
class RightMenuUI : public SingletonClassWithoutDontDestroy<RightMenuUI> {
 public:
  // Changes only how the minimap's toggle looks.
  void SetActiveMiniMapToggle(bool value);
  bool GetSearchToggleIsOn() const;
  // These two choose as a tap would.
  void OnMiniMapToggle();
  void ChangeSearchTab();

 private:
  void OnCreate() override;
  void OnStart() override;

  void OnValueChanged_MiniMapToggle(bool isOn);
  void OnValueChanged_SearchToggle(bool isOn);
  void OnClick_BtnSearchOption();

  Control<Toggle> _MiniMapToggle{this, "MiniMapToggle", &RightMenuUI::OnValueChanged_MiniMapToggle};
  Control<SceneObject> _MinimapOn{this, "MinimapOn"};
  Control<SceneObject> _MinimapOff{this, "MinimapOff"};
  Control<Toggle> _SearchToggle{this, "SearchToggle", &RightMenuUI::OnValueChanged_SearchToggle};
  Control<Button> _BtnSearchOption{this, "BtnSearchOption", &RightMenuUI::OnClick_BtnSearchOption};
};

}  // namespace farland
