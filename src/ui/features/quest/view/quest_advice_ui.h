#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subscription.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"
#include "ui/features/mission/view/focus_mask.h"
#include "ui/features/mission/view/guide_text_boxes.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/quest/state/quest_helper.h"

namespace farland {

// A short piece of advice over the field: the open menus close, one control stands framed above a dark layer with a
// line of text at a corner of the frame, and the next button moves on. Its texts are the overlay's <Step> records.
// Advice 3000001 shows the bag's button; it plays when rewards found the bag full, with the lines that say whether
// its slots or the weight it can carry ran short.
class QuestAdviceUI : public SingletonClassWithoutDontDestroy<QuestAdviceUI> {
 public:
  enum class TEXT_DIRECTION : int32_t { LeftBottom = 0, LeftTop = 1, RightBottom = 2, RightTop = 3 };
  static constexpr int32_t kBagAdvice = 3000001;
  static constexpr int kFocusOrder = 30006;

  void Configure(LayoutReader& reader) override;

  // Another number than the bag's has no script: the overlay then stays until its exit button.
  void PlayQuestAdvice(int32_t adviceIndex);
  void NextQuestAdviceStep() { isStopQuestAdvice = true; }
  void EndQuestAdvice();
  void OnUI(bool value);
  bool IsOn() const;

  void PickTutorialObj(Ref<SceneObject> targetObj, bool isFocusEffect);
  void ReturnFocus(bool focusObjfalse);
  Ref<SceneObject> FocusTarget() const { return _Focus.Target(); }

  int32_t NowTutorialIndex() const { return _NowTutorialIndex; }
  void SettingTextGuide() { _Boxes.ShowLine(TutorialData::Find(_TutorialDatas, _NowTutorialIndex)); }
  void SettingTextAdvice(int32_t direction, const std::string& locale) { _Boxes.ShowBox(direction, locale); }

 private:
  void OnCreate() override;
  void ClearScreen();
  Routine BagAdvice();
  Routine WaitForNext();
  void OnNextObj(bool value) { _NextTouchObj->SetActive(value); }
  void OnClick_NextBtn();
  void OnClick_ExitBtn() { EndQuestAdvice(); }
  void UnLockNextBtn() { isStopNext = false; }

  std::vector<TutorialData> _TutorialDatas;
  bool isStopQuestAdvice = false;
  bool isStopNext = false;
  RoutineHandle adviceIEnumerator;
  Subscription _NextUnlock;
  int32_t _NowTutorialIndex = kBagAdvice;
  // The lines for a bag short of free slots, and for one too heavy.
  int32_t _SlotsAdvice = kBagAdvice, _WeightAdvice = kBagAdvice;

  Control<SceneObject> _BaseTutorialSpace{this, "BaseTutorialSpace"};
  Control<SceneObject> _FocusEffect{this, "FocusEffect"};
  GuideTextBoxes _Boxes{this, GuideTextBoxes::kCorners};
  Control<SceneObject> _NextTouchObj{this, "NextTouchObj"};
  Control<Button> _NextBtn{this, "NextBtn", &QuestAdviceUI::OnClick_NextBtn};
  Control<Button> _ExitBtn{this, "ExitBtn", &QuestAdviceUI::OnClick_ExitBtn};
  FramedFocus _Focus{*this, {kFocusOrder, kFocusOrder}, _FocusEffect, _BaseTutorialSpace};
};

}  // namespace farland
