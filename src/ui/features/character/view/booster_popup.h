#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

// The boost level under the top menu's boost button: its title, its experience bonus and whether drops are raised,
// and a help page with the bands.
class BoosterPopup : public SingletonClassWithoutDontDestroy<BoosterPopup> {
 public:
  void SettingBooster(int64_t booster);
  void OnUI(bool value);
  bool IsShown() const { return _BoosterBase->ActiveSelf(); }

 private:
  void OnStart() override;
  void SettingBoosterHelp();
  void OnHelp(bool value);

  Control<SceneObject> _BoosterBase{this, "BoosterBase"};
  Control<Button> _BoosterHelpBtn{this, "BoosterHelpBtn"};
  Control<SceneObject> _BoosterHelp{this, "BoosterHelp"};
  Controls<SceneObject> _HelpLines{this, "BoosterHelpLines"};
};

}  // namespace farland
