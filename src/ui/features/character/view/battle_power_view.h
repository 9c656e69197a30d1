#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "foundation/singleton.h"

namespace farland {

// The short notice of a change of battle power: the signed change, and the figure counting to its new value.
class BattlePowerView : public SingletonClassWithoutDontDestroy<BattlePowerView> {
 public:
  // A new change hides the notice and starts over from `current`.
  void SettingView(float target, float current, float delayTime, int32_t changeVlaue);
  void OnUI(bool value) { Object().Find("BattlePowerBase")->SetActive(value); }

 private:
  void OnCreate() override;
  Routine CountEffect(float target, float current, float delayTime);

  Control<CanvasGroup> _BaseCanvasGroup{this, "BattlePowerBase"};
  Control<Text> _NowPower{this, "NowPower"};
  Control<Text> _ChangePower{this, "ChangePower"};
  // The theme's colours of a gain and of a loss.
  static constexpr const char* _PlusColor = "info";
  static constexpr const char* _MinusColor = "bad";
  RoutineHandle tempEnumerator;
  Tween _Fade;
};

}  // namespace farland
