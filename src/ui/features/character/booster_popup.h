#pragma once

#include <cstdint>

#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class Button;
class Text;

// The boost level under the top menu's boost button: its title, its experience bonus and whether drops are raised,
// and a help page with the bands.
class BoosterPopup : public SingletonClassWithoutDontDestroy<BoosterPopup> {
 public:
  void SettingBooster(int64_t booster);
  void OnUI(bool value);
  bool IsShown() const { return _Base->ActiveSelf(); }

 private:
  void OnStart() override;
  void SettingBoosterHelp();
  void OnHelp(bool value);

  Control<SceneObject> _Base{this, "BoosterBase"};
  Control<Text> _BoosterPopupTitle{this, "BoosterTitle"};
  Control<Text> _BoosterPopupExp{this, "BoosterExp"};
  Control<Text> _BoosterPopupAddItemTitle{this, "BoosterDrop"};
  Control<Button> _CloseBoosterPopupButton{this, "CloseBooster"};
  Control<Button> _BoosterPopupLinkShopBtn{this, "BoosterShop"};
  Control<Button> _BoosterPopupHelpBtn{this, "BoosterHelpBtn"};
  Control<SceneObject> _BoosterHelpObj{this, "BoosterHelp"};
  Control<Button> _CloseBoosterHelpBtn{this, "CloseBoosterHelp"};
  Controls<SceneObject> _HelpLines{this, "BoosterHelpLines"};
};

}  // namespace farland
