#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "ui/features/cash_shop/view/held_effect.h"

namespace farland {

// The pity gauge beside the summon results: a fill with "now/max", a counted gain, and a reward button that a full
// gauge enables.
class CeilingView : public Component {
 public:
  void SettingCeilingGauge(int32_t nowValue, int32_t maxValue);
  void GetCeilingPoint(int32_t point);
  void CheckCeilingState();
  int32_t NowPoint() const { return _nowCeilingPoint; }

 private:
  Routine CountEffect(float target, float current, float delayTime);
  void Show(float points);
  void OnClick_Btn_GetReward();

  Control<ProgressBar> _gauge{this, "CeilingViewGauge"};
  Control<Text> _gaugeText{this, "CeilingViewText"};
  Control<Button> _getRewardBtn{this, "CeilingViewRewardBtn", &CeilingView::OnClick_Btn_GetReward};
  Control<SceneObject> _getRewardEffectParent{this, "CeilingViewEffectParent"};
  int32_t _nowCeilingPoint = 0;
  int32_t _maxCeilingPoint = 0;
  HeldEffect _ceilingGetEffectInst{"effect_ui_event_box_particle_00", Vec3(1)};
  RoutineHandle _Count;
};

}  // namespace farland
