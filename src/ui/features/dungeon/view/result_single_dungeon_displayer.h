#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/state/item_info.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"
#include "ui/features/pvp/view/result_displayer.h"
#include "ui/framework/bound_list.h"

namespace farland {

class ViewItemSlot;
enum class ResultFail : int32_t;

// One reward of a result screen, revealed after its delay.
class ResultDisplayerGetItemView : public Component {
 public:
  ResultDisplayerGetItemView();
  void SettingView(const std::string& sprName, int32_t itemLv, int64_t itemCount, int32_t itemIndex, float delayTime);
  // As the reward at `position` of a list: each shows a tenth of a second after the one before.
  void SettingView(const ReceiveItemInfo& item, int position);
  void OnItem();

 private:
  void OnCreate() override;
  Control<ViewItemSlot> _ViewItemSlot;
  Control<SceneObject> _ItemViewParent;
};

// The end of a snake tower floor: the floor, the stamp of a clear or a failure with its time or reason, the class
// portrait, the rewards, and the ways on: back to town, or the next floor (a retry after a failure).
class ResultSingleDungeonDisplayer : public SingletonClassWithoutDontDestroy<ResultSingleDungeonDisplayer> {
 public:
  // When the first item shows after the screen opens; each next one a tenth of a second later.
  static constexpr float _delay_GetItem = 0.7f;

  ResultSingleDungeonDisplayer();

  void OnUI(bool value);
  void Show(bool value);
  void SetSnakeResultInfo(uint32_t curFloor, bool isClear, int32_t millsec, ResultFail resultFail,
                          std::function<void(bool)> Callback);
  void SetSnakeResultPosition();
  void SettingGetItemView(const std::vector<ReceiveItemInfo>& getItemList, const std::string& getItemTitle);
  // Up to three lines of totals that count up as the screen opens, and the rewards.
  void SettingView(std::vector<ResultDefaultReward> getRewardList, const std::vector<ReceiveItemInfo>& getItemList,
                   const std::string& getItemTitle);
  // At each field start: after the next floor was chosen, the snake tower opens again.
  void CheckSnakeTowerUI();
  bool Opened() const { return _Base->ActiveSelf(); }
  int32_t RewardCount() const { return _GetItemContent.Count(); }

 private:
  void OnStart() override;
  void InitView();
  void ResourceLoad();
  Routine PlayResult();
  Routine CloseResult(bool isNextFloor);
  Routine CountEffect(Ref<Text> texLabel, int64_t target, int64_t current, float delayTime, int32_t number);
  int32_t LineCount() const { return static_cast<int32_t>(std::min<size_t>(_DefaultRewardList.size(), 3)); }
  void OnClick_ReturnToTownBtn() { StartRoutine(CloseResult(false)); }
  void OnClick_ChallengeBtn() { StartRoutine(CloseResult(true)); }

  Control<SceneObject> _Base;
  Control<CanvasGroup> _BaseCanvasGroup;
  Control<SceneObject> _TopObj, _LeftObj, _RightObj, _TitleEffect, _TopBlock;
  Control<SceneObject> _Default_1_Impact, _Default_2_Impact, _Default_3_Impact;
  Control<SceneObject> _Default_1_Effect, _Default_2_Effect, _Default_3_Effect;
  Control<Text> _Default_1_Point, _Default_2_Point, _GetItemTitle, _Stamp;
  Control<Button> _ChallengeBtnText;
  Control<Image> _Default_1_Icon, _Default_2_Icon, _Default_3_Icon, _LeftImg, _TitleImg;
  Control<Text> _Default_3_Point;
  BoundList<ResultDisplayerGetItemView, ReceiveItemInfo> _GetItemContent{this, "GetItemContent",
                                                                         "ui/dungeon/result_item"};
  Control<Button> _ReturnToTownBtn, _ChallengeBtn;
  std::vector<ResultDefaultReward> _DefaultRewardList;
  std::function<void(bool)> _Callback;
  SlotEffect _Effect_Title_01_Inst;
  SlotEffect _Effect_ImpactEffect_01_Inst, _Effect_ImpactEffect_02_Inst, _Effect_ImpactEffect_03_Inst;
  bool isResourceLoaded = false;
  bool _isNextFloor = false;
};

}  // namespace farland
