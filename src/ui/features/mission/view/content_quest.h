#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "ui/features/mission/view/focus_mask.h"
#include "ui/features/mission/view/guide_text_boxes.h"
#include "ui/features/mission/view/tutorial_ui.h"

namespace farland {

// A short walkthrough of a content's screen, started from a game notice: the menu button that leads there glows,
// and once the screen opens the server is told that the guide is taken (it pays the guide's items) and one control
// after another stands framed above the mask, moved on by the next button. A tutorial focus lies above it.
class ContentQuest : public SingletonClassWithoutDontDestroy<ContentQuest> {
 public:
  static constexpr int kTargetOrder = 30004, kSubOrder = 30002;

  void Configure(LayoutReader& reader) override;

  // By the key of the guide table.
  void PlayContentQuest(int32_t keyIndex);
  void CheckContentQuest(TutorialType tutorialType);
  void ClearContentQuest(bool nextFind = false);
  bool IsContentQuestDoing() const { return NowContentQuestIndex > 0; }
  bool IsSecialCashShopContentQuest() const { return NowContentQuestIndex == 1000023; }
  // During the summon shop's guide, whether a purchase of that product is the guide's free one; any other product
  // ends the guide.
  bool CheckTutorialBuy(int32_t shopIndex);
  // Whether the bag has room for the guide's items; tells the player when not.
  bool IsCanStartContentQuest(int32_t guideIndex) const;
  Ref<SceneObject> FocusTarget() const { return _Focus.Target(); }
  Ref<SceneObject> FocusSub() const { return _Focus.Sub(); }

  int32_t NowContentQuestIndex = 0;
  bool IsContentQuestPlaying = false;

 private:
  void OnCreate() override;
  void OnStart() override;
  void SetNowContentQuest(int32_t guideIndex);
  // True when the guide may go on; then the end request has been sent.
  bool Gate();
  void ReqEndGuideQuest(int32_t keyIndex);
  void Focus(std::string_view path, int nextCount, bool arrow, std::string_view subPath = {});
  // A next button's tap in a guide of `steps`: while n of them are left, the n-th from the end is focused with the
  // arrow, leaving n - 1; with none left the guide ends. Any other count does nothing.
  void NextStep(std::initializer_list<std::string_view> steps);
  void PickTutorialObj(Ref<SceneObject> targetObj, Ref<SceneObject> subTargetObj);
  void ReturnFocus(bool focusObjfalse);
  void OnUI(bool value);
  void OnNextObj(bool value) { _NextTouchObj->SetActive(value); }
  void OnClick_NextBtn() { CheckContentQuest(TutorialType::NEXTBTN); }
  void CraftGuide(TutorialType type);
  void TendTreeGuide(TutorialType type);
  void SummonShopGuide(TutorialType type);
  void PolyLevelGuide(TutorialType type);
  void PetGuide(TutorialType type);
  void DungeonGuide(TutorialType type);
  void SnakeTowerGuide(TutorialType type);
  void FocusOn(Ref<SceneObject> target, Ref<SceneObject> sub = nullptr);

  Control<SceneObject> _BaseTutorialSpace{this, "BaseTutorialSpace"};
  Control<SceneObject> _FocusEffect{this, "FocusEffect"};
  GuideTextBoxes _Boxes{this, GuideTextBoxes::kCornersAndSides};
  Control<SceneObject> _NextTouchObj{this, "NextTouchObj"};
  Control<Button> _NextBtn{this, "NextBtn", &ContentQuest::OnClick_NextBtn};

  std::vector<TutorialData> ContentQuestDatas;
  FramedFocus _Focus{*this, {kTargetOrder, kSubOrder}, _FocusEffect, _BaseTutorialSpace};
  int32_t NextBtnCountNow = 0;
};

}  // namespace farland
