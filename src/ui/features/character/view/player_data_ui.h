#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/rx/observable.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"

namespace farland {

struct PartyMemberInfo;

// The player's own figures at the top left of the field screen, and the experience strip along its bottom edge. It
// only shows the stores; besides that it asks the character store to cap HP and MP and to work out the battle power
// after each sum of the abilities, and keeps the buff of the tend band.
class PlayerDataUI : public SingletonClassWithoutDontDestroy<PlayerDataUI> {
 public:
  // HP and MP over their maxima, as last drawn; 1 until then. MP may read above 1.
  static Observable<float>& PlayerHPRatio();
  static Observable<float>& PlayerMPRatio();

  // After the abilities were summed: has the store cap its values to the new maxima, and redraws.
  void UpdateHp(int32_t hp);
  void UpdateMP(int32_t mp);
  // Has the character store work out the battle power again, keeping the last one for the count.
  void UpdateViewStats();
  void UpdatePower(int32_t power);
  // Keeps exactly the buff that the band of this tend grants.
  void CheckTendBuff(int32_t tend);
  // The lower part of the head-up display, which full-screen windows hide.
  void OnBottomContents(bool value);
  // Despite its name, true shows the figures: it is handed the option as it is.
  void HidePlayerInfo(bool hide);
  // The siren's effect is made at the start and shown while a guard's watch is on the player.
  void OnGuardSiren(bool value);
  Ref<SceneObject> GuardSirenEffect() const { return _EffectGuardSirenInst; }
  // The player's number in the party, from 1 to 5.
  void OnPartyNumber(bool value);
  void SetPartyNumber(const PartyMemberInfo& member, int number);
  SceneObject& GetStateBtn() const;

  // How far the character is into its level; a ratio of 0 where the level has no row or needs nothing.
  struct ExpProgress {
    uint64_t within = 0, need = 0;
    float ratio = 0;
  };
  static ExpProgress ProgressIn(int32_t level, uint64_t exp);

 private:
  void OnCreate() override;
  void OnStart() override;
  void UpdateLV(int32_t level);
  void UpdateExp(uint64_t exp);
  void UpdateTend(int32_t tend);
  void UpdatePkCoin(int64_t pkCoin);
  void OnUpdateBetteryStatus();
  static void DeleteTendBuff();

  void OnClick_UnitStateBtn();
  void OnClick_OnTipBtn();
  void OnClick_GoodsBtn();
  Routine ShowTip();

  Control<Text> _LvText{this, "LvText"};
  Control<ProgressBar> _HpBar{this, "HpBar"};
  Control<ProgressBar> _MpBar{this, "MpBar"};
  Control<ProgressBar> _ExpGauge{this, "ExpGauge"};
  Control<Image> _TendIcon{this, "TendIcon"};
  Control<Text> _TendValue{this, "TendValue"};
  Control<Text> _PowerValue{this, "PowerValue"};
  Control<Image> _PrisonCountIconOn{this, "PrisonCountIconOn"};
  Control<Text> _PrisonCounText{this, "PrisonCounText"};
  Control<Image> _PartyNumber{this, "PartyNumber"};
  Control<SceneObject> _NewStats{this, "NewStats"};
  Control<Text> _ZenText{this, "ZenText"};
  Control<Text> _CashText{this, "CashText"};
  Control<SceneObject> _Bottom{this, "Bottom"};
  Control<Image> _BatteryImg{this, "BatteryImg"};
  Control<Image> _PingImg{this, "PingImg"};
  Control<SceneObject> _Tip{this, "Tip"};
  Control<SceneObject> _GuardSiren{this, "GuardSiren"};
  Control<Button> _UnitStateBtn{this, "UnitStateBtn", &PlayerDataUI::OnClick_UnitStateBtn};
  Control<Button> _OnTipBtn{this, "OnTipBtn", &PlayerDataUI::OnClick_OnTipBtn};
  Control<Button> _GoodsBtn{this, "GoodsBtn", &PlayerDataUI::OnClick_GoodsBtn};

  int32_t _OldPowerValue = 0;
  bool _PowerSettling = false;
  RoutineHandle _Enumerator_Tip;
  Ref<SceneObject> _EffectGuardSirenInst;
};

}  // namespace farland
