#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "assets/bundle_object.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/routine.h"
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
  Control<Button> _CardBtn{this, "CardBtn", &SlotMachineEx::OnClick_CardBtn};

  // The effects that the card's layout places, each filled from its bundle while the card is enabled.
  Control<BundleObject> Effect_StartBefore_CardBreak{this, "Effect_StartBefore_CardBreak"};
  Control<BundleObject> Effect_Book_Slot_LineBg{this, "Effect_Book_Slot_LineBg"};
  Control<BundleObject> Effect_Book_slot_line{this, "Effect_Book_slot_line"};
  Control<BundleObject> Effect_book_all_open_card_idle{this, "Effect_book_all_open_card_idle"};
  Control<BundleObject> Effect_ThunderBoltBlue{this, "Effect_ThunderBoltBlue"};
  Control<BundleObject> Effect_ThunderBoltRed{this, "Effect_ThunderBoltRed"};
  Control<BundleObject> Effect_GradeLine00{this, "Effect_GradeLine00"};
  Control<BundleObject> Effect_GradeLine01{this, "Effect_GradeLine01"};
  Control<BundleObject> Effect_GradeLine02{this, "Effect_GradeLine02"};
  Control<BundleObject> Effect_GradeLine03{this, "Effect_GradeLine03"};
  Control<BundleObject> Effect_GradeLine04{this, "Effect_GradeLine04"};
  Control<BundleObject> Effect_GradeLine05{this, "Effect_GradeLine05"};
  Control<BundleObject> Effect_Selected{this, "Effect_Selected"};
  // In grade order.
  std::array<Ref<BundleObject>, 6> Effect_GradeLineArray() const;
  // Every place above, in their order.
  std::vector<Ref<BundleObject>> Effects() const;

  RoutineHandle _SpinRoutine;
  RoutineHandle skipRoutine;
  RoutineHandle thunderRoutine;
};

}  // namespace farland
