#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/routine.h"
#include "ui/features/cash_shop/view/bundle_effect.h"
#include "ui/features/cash_shop/view/slot_machine_reel.h"

namespace farland {

// One face-down card of the summon grid: a reel that turns the card, spins to the result dealt to it, and shows the
// result's name and grade.
class SlotMachineEx : public SlotMachineReel {
 public:
  void Initstallize();
  // With `skip` the card shows its result at once, and only from Ready; otherwise it spins, unless it spins already.
  void StartSlotMachine(const std::vector<int32_t>& items, bool skip);
  void SkipProcess();
  void EndProcess();
  void HideAndStopThunder();
  void New_ShowThunder();
  // The random variant: the presenter's roll for the grade.
  void ShowThunder();
  static int32_t GetGrade(uint32_t idx);

  bool runningSkipAble = false;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFinish();
  void OnClick_CardBtn();
  Routine CardSpin(std::vector<int32_t> items);
  Routine SkipFadeOut();
  Routine SkipEffect();
  Routine ThunderEffect();
  int32_t ResultGrade() const;

  Control<Text> ResultText{this, "ResultText"};
  Control<SceneObject> slotFrame{this, "SlotFrame"};
  Control<Image> CardImage{this, "CardImage"};
  Control<Image> SkipFadeOutImg{this, "SkipFadeOutImg"};
  Control<SceneObject> _EffectHolder{this, "Effects"};
  Control<Button> _CardBtn{this, "CardBtn", &SlotMachineEx::OnClick_CardBtn};

  BundleEffect Effect_StartBefore_CardBreak{"effect_book_all open_01", false};
  BundleEffect Effect_Book_Slot_LineBg{"effect_book_slot line_bg", false};
  BundleEffect Effect_Book_slot_line{"effect_book_slot line", false};
  BundleEffect Effect_book_all_open_card_idle{"effect_book_all open_card_idle", true};
  BundleEffect Effect_ThunderBoltBlue{"effect_book_thunderbolt_01", false};
  BundleEffect Effect_ThunderBoltRed{"effect_book_thunderbolt_02", false};
  std::array<BundleEffect, 6> Effect_GradeLineArray{
      BundleEffect{"effect_select_line_00", false}, BundleEffect{"effect_select_line_01", false},
      BundleEffect{"effect_select_line_02", false}, BundleEffect{"effect_select_line_03", false},
      BundleEffect{"effect_select_line_04", false}, BundleEffect{"effect_select_line_05", false}};
  BundleEffect Effect_Selected{"effect_book_all open_02", false};

  RoutineHandle _SpinRoutine;
  RoutineHandle skipRoutine;
  RoutineHandle thunderRoutine;
};

}  // namespace farland
