#pragma once

#include <string>

#include "data/state/buff_info.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

// Fact: the player's health bar shows a new share of their health, in percent; the health alert sounds when it is low.
struct OwnHpRateShown {
  float percent = 0;
};

// The warnings that tint the whole field: low HP with its alarm, poison and blindness. Attribute: `alarm`, a sound.
class HudControlUI : public SingletonClassWithoutDontDestroy<HudControlUI> {
 public:
  static constexpr float HpWarningRatio = 0.3f;

  HudControlUI();

  // Also lets the options sound their own HP alert.
  void ChangeHp(float hpRatio);
  void UpdateHpWarnning();
  void OnHpWarnning(bool value);
  void OnPoison(bool value) { _PoisonObj->SetActive(value); }
  void OnBlind(bool value) { _BlindObj->SetActive(value); }

  // Shows the text for three seconds.
  void OnLevelupStateChange(std::string desc);
  void CloseLevelupStateChange() { _LevelUpStateObj->SetActive(false); }

  void Configure(LayoutReader& layout) override;

  bool isSoundPlay = false;  // The alarm has been started for the present warning.

 private:
  void OnCreate() override;
  void OnStart() override;
  void AddBuff(const BuffInfo& buffInfo);
  void RemoveBuff();

  Control<SceneObject> _BlindObj{this, "Blind"};
  Control<SceneObject> _HpWarnningObj{this, "HpWarning"};
  Control<SceneObject> _PoisonObj{this, "Poison"};
  Control<SceneObject> _LevelUpStateObj{this, "LevelUpState"};
  Control<Text> _LevelUpStateDesc;
  std::string _HpWarnningSound = "unit_10001_damaged";
};

}  // namespace farland
