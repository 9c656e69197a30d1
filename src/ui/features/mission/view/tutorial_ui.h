#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "ui/features/mission/view/focus_mask.h"
#include "ui/features/mission/view/guide_text_boxes.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

class Unit2D;

// The texts of one tutorial step or content guide: a box corner and a line for each focus, a title, picture pages.
struct TutorialData {
  int32_t TutorialIndex = 0;
  std::vector<int32_t> GuideDirections;         // 0 left-bottom, 1 left-top, 2 right-bottom, 3 right-top (guides: to 7)
  std::vector<std::string> GuideDescs;          // Text keys, one for each direction.
  std::vector<std::string> GuideImgPrefabList;  // Layout keys of picture pages; the first is shown.
  std::string TitleLocale;
  int32_t TitleSettingStep = 0;  // The first line, counted from 1, that shows the title.

  // Reads the overlay's <Step> records.
  static std::vector<TutorialData> ReadAll(LayoutReader& reader);
  // The step of that index, or none.
  static const TutorialData* Find(const std::vector<TutorialData>& all, int32_t index);
};

// The overlay that walks a new character through the first screens, one numbered step at a time: the control to tap
// stands above a dark mask in a gold frame, with a line of text beside it. Steps start from the quest flow; the
// screens tell it what the player did by publishing a TutorialEvent, and CheckTutorial moves it on.
class TutorialUI : public SingletonClassWithoutDontDestroy<TutorialUI> {
 public:
  static constexpr int kTargetOrder = 30008, kSubOrder = 30006;

  void Configure(LayoutReader& reader) override;

  // Starts a step, at most once in the life of the overlay unless the step is forgotten again.
  void TutorialPlayer(int32_t tutorialIndex);
  // Lets a step go on that waits for the quest advice to close.
  void TutorialNext() { isStopTutorial = true; }
  void CheckTutorial(TutorialType tutorialType, int32_t questItemIndex);
  // Ends the step; the overlay stays until OnUI(false).
  void ClearTutorial();
  void OnUI(bool value);
  bool IsTutorialOn() const;

  // With a line, that line of the step shows beside the frame, rather than the one after the last shown.
  void PickTutorialObj(Ref<SceneObject> targetObj, bool isFocusEffect, Ref<SceneObject> subTargetObj,
                       std::optional<int32_t> line = std::nullopt);
  void ReturnFocus(bool focusObjfalse);
  void FocusObjCanvasRefresh() { _Focus.Refresh(); }
  void SetTutorialMask(float pos_X, float pos_Y, float size_X, float size_Y, std::function<void(bool)> callback);

  void SettingImgGuider(int32_t tutorialIndex);
  void OnImgGuider(bool value);
  bool IsOnImgGuider() const;
  void LoadTutorialAsset(const std::string& tipName);

  void TutorialOpenInventoryLockProcess();
  void OffTutorialLock();
  void OnClickBlock();
  void OffClickBlock();
  void OnFocusDrag(bool value);
  void StopUI(bool value);
  void OnNextObj(bool value);
  void OnBlackScreen(bool value);

  bool IsClearTutorial(int32_t index) const;
  void AddClearTutorial(int32_t index);
  void RemoveClearTutorial(int32_t index);
  void LoadClearTutorial();
  void SaveClearTutorial(int32_t index);
  void AllDeleteClearTutorial();
  bool IsExistSaveClearTutorialList(int32_t index) const;
  static std::string ClearTutorialKey();

  void MakeTileTouchEffect();
  void MakeUnitTouchEffect(Ref<Unit2D> target);
  void AllResourceRemove();

  bool isTutorialDoing() const { return _IsTutorialDoing; }
  void SetTutorialDoing(bool value) { _IsTutorialDoing = value; }
  int32_t NowTutorialIndex() const { return _NowTutorialIndex; }
  void SetNowTutorialIndex(int32_t index) { _NowTutorialIndex = index; }
  int32_t PreTutorialIndex() const { return _PreTutorialIndex; }
  Ref<SceneObject> FocusTarget() const { return _Focus.Target(); }
  Ref<SceneObject> FocusSub() const { return _Focus.Sub(); }

 private:
  void OnCreate() override;
  void OnStart() override;
  Routine TutorialPlayerIEnumerator(int32_t tutorialIndex);
  void OpenStep(int32_t tutorialIndex);
  // Shows the touch block, which lies over the dim but under the lifted control, and hides it again after that long:
  // briefly after a tap moves the focus on, longer where a step or its picture guide comes up by itself.
  static constexpr double kClickBlockSeconds = 0.5, kShowingBlockSeconds = 1.0;
  void ClickBlock(double seconds);
  void CheckTutorialTriger();
  void ReleaseResource(Ref<SceneObject>& marker);
  void PlaceMarker(Ref<SceneObject>& marker, const std::string& effect, SceneObject& parent, Vec3 position, int layer);
  void ShowPage();

  // The hook's words (tutorial_hook.cpp).
  void FocusOver(Ref<SceneObject> target, Ref<SceneObject> sub, std::optional<int32_t> line = std::nullopt);
  // Frames the bag's slot of that item, and keeps which item it frames; false when the bag shows none.
  bool FocusBagItem(int32_t item, Ref<SceneObject> sub, std::optional<int32_t> line);
  // The bag's slot that the step frames lost its item (discarded, sold): the step can lead nowhere from it.
  bool FramedItemGone() const;
  // The bag's close button, with the step's last line, which asks for it whichever way the step came there.
  void FocusBagClose(Ref<SceneObject> sub);
  void FollowEnchantWindow(TutorialType type);
  void PointInEnchantWindow(TutorialType type);
  void EndStep();
  void HookOpenInventory(int32_t step);
  void HookClickItem(int32_t step);
  void HookQuickPoly(int32_t step, TutorialType type);
  void HookNextBtn(int32_t step);
  void HookShopTour();
  void HookQuickSlotAuto(int32_t step);
  void HookLongPress(int32_t step);
  void AutoTail();
  void LongPressTail();

  void OnClick_MaskBtn();
  void OnClick_ImgGuiderRightBtn();
  void OnClick_ImgGuiderLeftBtn();
  void OnClick_NextBtn() { CheckTutorial(TutorialType::NEXTBTN, -1); }

  Control<SceneObject> _BaseTutorialSpace{this, "BaseTutorialSpace"};
  Control<SceneObject> _Mask{this, "Mask"};
  Control<Button> _MaskBtn{this, "MaskBtn", &TutorialUI::OnClick_MaskBtn};
  Control<SceneObject> _FocusEffect{this, "FocusEffect"};
  GuideTextBoxes _Boxes{this, GuideTextBoxes::kCorners};
  Control<SceneObject> _BaseImgGuider{this, "BaseImgGuider"};
  Control<SceneObject> _ImgGuiderPrefabParent{this, "ImgGuiderPrefabParent"};
  Control<Button> _ImgGuiderRightBtn{this, "ImgGuiderRightBtn", &TutorialUI::OnClick_ImgGuiderRightBtn};
  Control<Button> _ImgGuiderLeftBtn{this, "ImgGuiderLeftBtn", &TutorialUI::OnClick_ImgGuiderLeftBtn};
  Control<SceneObject> _TouchBlock{this, "TouchBlock"};
  Control<SceneObject> _NextTouchObj{this, "NextTouchObj"};
  Control<Button> _NextBtn{this, "NextBtn", &TutorialUI::OnClick_NextBtn};
  Control<SceneObject> _BlackScreenObj{this, "BlackScreenObj"};
  Control<SceneObject> _FocusDragEffect{this, "FocusDragEffect"};

  std::vector<TutorialData> _TutorialDatas;
  std::vector<std::string> _TutorialStopUIList;  // Paths of canvases that StopUI holds still.
  FramedFocus _Focus{*this, {kTargetOrder, kSubOrder}, _FocusEffect, _BaseTutorialSpace};
  std::function<void(bool)> _MaskBtnCallback;

  bool _IsTutorialDoing = false;
  bool _IsSendingUseItem = false;
  int32_t _NowTutorialIndex = 0;
  int32_t _PreTutorialIndex = 0;
  int32_t _ImgGuiderMaxPage = 1, _ImgGuiderNowPage = 1;
  int32_t _NextBtnCountNow = 0;
  uint32_t _NextQuestPoly = 0;
  int32_t _FramedBagItem = 0;  // The item whose bag slot is framed, 0 while the frame is on anything else.
  Ref<SceneObject> _NowGuideImgInst;
  Ref<Unit2D> _MyUnit2D;
  Ref<SceneObject> _Effect_UnitTouch_Inst, _Effect_TileTouch_Inst;
  RoutineHandle playerIEnumerator;
  bool isStopTutorial = false;
  std::vector<int32_t> _ClearTutorialList;
  std::vector<int32_t> _ClearTutorialPlayerPrefasList;
  Vec2 _TutorialTriggerTop{0}, _TutorialTriggerBottom{0};
  int32_t TriggerCount = 0;
  std::vector<Subscription> _Delays;
  Subscription _EnchantFollow;
  std::vector<Subscription> _EnchantTabWatches;  // The enchant window's tabs, while the enchant step points there.
};

}  // namespace farland
