#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/state/item_info.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "foundation/singleton.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"

namespace farland {

// While the phone lies idle on an automatic hunt, a dark screen with what matters: the clock, HP and the potion
// threshold, the hunt switch, the load, the boost, the battery, the connection, and what was gained since it came up.
// The world stops drawing, the frame rate falls and the music goes quiet; a swipe, a drag or a return scroll ends it.
// Whether it shows is told to the rest of the game through PowerSaving.
class PowerSavingModeUI : public SingletonClassWithoutDontDestroy<PowerSavingModeUI>, public PointerHandler {
 public:
  static constexpr int POWER_SAVING_FRAME_RATE = 10;
  static constexpr int BATTER_UPDATE_SECOND = 30;

  // Whether the screen shows; PowerSaving tells the rest of the game.
  static bool IsOn();

  void ShowPowerSavingMode(bool show);
  // Any touch of the field restarts the idle count (FieldTouched).
  void UpdateBehavior(double inputTime) { LastBehaviorTime = inputTime; }
  // While the potion slider is held, swipes are its own.
  void SelectSlider() { IsSliderSelected = true; }
  void DeselectSlider() { IsSliderSelected = false; }
  bool SliderSelected() const { return IsSliderSelected; }
  // Whether a press there takes the potion slider.
  bool IsOverSlider(Vec2 screenPoint) const;

  void Configure(LayoutReader& reader) override;

  bool TakesDrag(const PointerEvent&) const override { return true; }
  void OnEndDrag(const PointerEvent& event) override;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void Tick();
  void CheckIdle();
  void LoadEffects();
  void Enter();
  Routine Close();
  void SettleEffects(bool screenOff);
  void ShowBase(bool shown);
  // Another player hurt the player meanwhile.
  void ShakePvpEffect();
  void ShowHP(int32_t hp);
  void ShowWeight(float ratio);
  void ShowBoost(int32_t boost);
  void ShowGain(const Ref<Text>& text, int64_t gain);
  void ShowLoot(const ItemInfo& item);
  void FlashGrade(int32_t grade);
  void ClearLoot();
  void OnValueChanged_Slider_UsePosition(float value);
  void OnClick_ItemReturnScroll();
  void OnValueChanged_BtnAuto(bool on);

  Control<SceneObject> _Base{this, "Base"};
  Control<Text> _Text_NowTime{this, "Text_NowTime"};
  Control<Slider> _Slider_UsePosition{this, "Slider_UsePosition",
                                      &PowerSavingModeUI::OnValueChanged_Slider_UsePosition};
  Control<ProgressBar> _ProgressBar_HP{this, "ProgressBar_HP"};
  Control<Text> _Text_ProgressBar_HP{this, "Text_ProgressBar_HP"};
  Control<Image> _BatteryImg{this, "BatteryImg"};
  Control<Image> _PingImg{this, "PingImg"};
  Control<Button> _ItemReturnScroll{this, "ItemReturnScroll", &PowerSavingModeUI::OnClick_ItemReturnScroll};
  Control<Text> _ReturnScrollCount{this, "ReturnScrollCount"};
  Control<Toggle> _BtnAuto{this, "BtnAuto", &PowerSavingModeUI::OnValueChanged_BtnAuto};
  Control<SceneObject> _AutoEffect{this, "AutoEffect"};
  Control<SceneObject> _effect_button_auto{this, "effect_button_auto"};
  Control<Image> _BoosterImg{this, "BoosterImg"};
  Control<Text> _BoosterCount{this, "BoosterCount"};
  Control<Image> _InventoryFill{this, "InventoryFill"};
  Control<Text> _Weight{this, "Weight"};
  Controls<SceneObject> _GetEffects{this, "GetEffects"};  // _GetEffect_1 to _GetEffect_5
  Control<SceneObject> _NormalEffect{this, "NormalEffect"};
  Control<SceneObject> _PvpEffect{this, "PvpEffect"};
  Control<SceneObject> _CloseEffect{this, "CloseEffect"};
  Control<Text> _ExpText{this, "ExpText"};
  Control<Text> _ZenText{this, "ZenText"};
  BoundList<ViewItemSlot> _ContentGetReward{this, "ContentGetReward"};

  // From the layout.
  float _CloseEffectTime = 1;
  float _Shake_duration = 0.05f;
  float _Shake_strength = 0.075f;
  int _Shake_vibrato = 1;
  float _Shake_randomness = 0;
  bool _Shake_snapping = false;
  bool _Shake_fadeOut = false;
  int _Shake_loops = 2;
  bool UseItemNotice = false;

  bool IsSliderSelected = false;
  int m_elapsedSec = 0;
  bool m_isCloseProcess = false;
  bool m_isEffectPlay = false;
  bool m_bagRefilling = false;
  double LastBehaviorTime = 0;
  bool isLoadedResource = false;
  SlotEffect _Effect_NormalState_Inst, _Effect_PvpState_Inst, _Effect_CloseState_Inst;
  std::array<SlotEffect, 5> _Effect_Get_Inst;
  int _NowGetEffect = 0;
  std::vector<ReceiveItemInfo> _Loot;  // in the order of their first pick-up
  uint64_t checkExp = 0;
  int64_t checkZen = 0;
  Tween _Shake;
};

// Recognises a swipe of the primary pointer across the whole screen, held or not by a control.
class TouchGesture : public Component {
 public:
  float SwipeDis = 5;  // screen pixels along either axis

  void Configure(LayoutReader& reader) override;

 protected:
  // When the pointer goes down, and when it has come up after a swipe or not.
  virtual void Pressed(Vec2 /*position*/) {}
  virtual void Released() {}
  // One of the four unit directions.
  virtual void GetSwipe(Vec2 startPos, Vec2 dir) = 0;

 private:
  void OnFrame() override;

  Vec2 StartPos{0};
};

// A swipe ends power saving, unless it moves the potion slider.
class PowerSavingTouchGesture : public TouchGesture {
 private:
  void Pressed(Vec2 position) override;
  void Released() override;
  void GetSwipe(Vec2 startPos, Vec2 dir) override;
};

}  // namespace farland
