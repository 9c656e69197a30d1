#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rx/subscription.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"
#include "ui/features/mission/focus_mask.h"
#include "ui/features/mission/guide_text_boxes.h"
#include "ui/features/mission/tutorial_ui.h"
#include "ui/features/quest/quest_helper.h"

namespace farland {

class Button;
class Text;

// A short piece of advice over the field: the open menus close, one control stands framed above a dark layer with a
// line of text at a corner of the frame, and the next button moves on. Its texts are the overlay's <Step> records.
// Advice 3000001 shows the bag's button; it plays when a quest's rewards found the bag full.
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

  const TutorialData* GetNowTutorialData(int32_t tutorialIndex) const;
  int32_t NowTutorialIndex() const { return _NowTutorialIndex; }
  void SetTutorialDesc();
  void PlusDescCount();
  void SettingTextGuide(const TutorialData* tutorialData);
  void SettingTextAdvice(int32_t direction, const std::string& locale);

 private:
  void OnCreate() override;
  void ClearScreen();
  Routine BagAdvice();
  Routine WaitForNext();
  void OnNextObj(bool value) { _NextTouchObj->SetActive(value); }
  void OnClick_NextBtn();
  void OnClick_ExitBtn() { EndQuestAdvice(); }
  void UnLockNextBtn() { isStopNext = false; }
  GuideTextBoxes Boxes() const;

  std::vector<TutorialData> _TutorialDatas;
  Vec2 FocusAddPos{0};
  FocusMask _Focus{*this, {kFocusOrder, kFocusOrder}};
  bool isStopQuestAdvice = false;
  bool isStopNext = false;
  RoutineHandle adviceIEnumerator;
  Subscription _NextUnlock;
  int32_t _NowTutorialIndex = kBagAdvice;
  int32_t _DescsMax = 0, _DescsNow = 0;

  Control<SceneObject> _BaseTutorialSpace{this, "BaseTutorialSpace"};
  Control<SceneObject> _FocusEffect{this, "FocusEffect"};
  Control<SceneObject> _LeftBottomGuide{this, "LeftBottomGuide"};
  Control<Text> _LeftBottomDesc{this, "LeftBottomDesc"};
  Control<SceneObject> _LeftTopGuide{this, "LeftTopGuide"};
  Control<Text> _LeftTopDesc{this, "LeftTopDesc"};
  Control<SceneObject> _RightBottomGuide{this, "RightBottomGuide"};
  Control<Text> _RightBottomDesc{this, "RightBottomDesc"};
  Control<SceneObject> _RightTopGuide{this, "RightTopGuide"};
  Control<Text> _RightTopDesc{this, "RightTopDesc"};
  Control<SceneObject> _TutorialTitleObj{this, "TutorialTitleObj"};
  Control<Text> _TutorialTitle{this, "TutorialTitle"};
  Control<SceneObject> _NextTouchObj{this, "NextTouchObj"};
  Control<Button> _NextBtn{this, "NextBtn", &QuestAdviceUI::OnClick_NextBtn};
  Control<Button> _ExitBtn{this, "ExitBtn", &QuestAdviceUI::OnClick_ExitBtn};
};

}  // namespace farland
