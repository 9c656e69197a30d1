#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/state/item_info.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "engine/tween/ease.h"
#include "foundation/singleton.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"

namespace farland {

class ResultDisplayerGetItemView;

// One reward row of a result screen: its icon and the number it counts up to, with the gain beside a total.
struct ResultDefaultReward {
  std::string RewardImgStr;
  std::string RewardImgAtlasStr;
  int64_t RewardPoint = 0;
  int64_t RewardAddPoint = 0;
};

// The full-screen result of a colosseum match (ui/overlays/colosseum_result.xml): the title, the class portrait, up to
// three reward rows that count up, and the reward items, each revealed after the one before. Filled first and shown
// later; a touch closes it once it has finished coming in.
class ResultDisplayer : public SingletonClassWithoutDontDestroy<ResultDisplayer> {
 public:
  void SettingView(std::vector<ResultDefaultReward> rows, const std::vector<ReceiveItemInfo>& items,
                   const std::string& title, std::function<void(bool)> callback);
  void OnUI(bool value);
  bool Opened() const;
  // While it comes in or goes, touches are held off.
  bool Blocked() const;
  int GetItemRewardCount() const { return _GetItemContent.Count(); }

 private:
  void InitView();
  void SettingGetItemView(const std::vector<ReceiveItemInfo>& items, const std::string& title);
  void MakeClassLiveImg(int32_t classIndex);
  Routine PlayOpening(int rows);
  Routine CountUp(int row, float delay);
  Routine PlayClosing();
  void OnClick_CloseBtn();

  Ease _EaseValue = Ease::OutQuad;
  std::vector<ResultDefaultReward> _DefaultRewardList;
  std::function<void(bool)> _Callback;
  Ref<SceneObject> _ClassLiveImgInst;
  SlotEffect _Effect_Title_01_Inst;
  SlotEffect _Effect_ImpactEffect_Inst[3];
  bool isResourceLoaded = false;
  bool _Closing = false;

  Control<SceneObject> _Base{this, "Base"};
  Control<CanvasGroup> _BaseCanvasGroup{this, "Base"};
  Control<Button> _CloseBtn{this, "CloseBtn", &ResultDisplayer::OnClick_CloseBtn};
  Control<Image> _ListBg{this, "ListBg"};
  Control<SceneObject> _MeshPortraitParent{this, "MeshPortraitParent"};
  Control<SceneObject> _TopObj{this, "TopObj"};
  Control<SceneObject> _LeftObj{this, "LeftObj"};    // The rows and the items.
  Control<SceneObject> _RightObj{this, "RightObj"};  // The portrait.
  Control<SceneObject> _TitleEffect{this, "TitleEffect"};
  Control<Image> _TitleBg{this, "TitleBg"};
  Control<Image> _TitleImg{this, "TitleImg"};
  Control<Text> _Default_1_Point{this, "Default_1_Point"};
  Control<Text> _Default_2_Point{this, "Default_2_Point"};
  Control<Text> _Default_3_Point{this, "Default_3_Point"};
  Control<Image> _Default_1_Icon{this, "Default_1_Icon"};
  Control<Image> _Default_2_Icon{this, "Default_2_Icon"};
  Control<Image> _Default_3_Icon{this, "Default_3_Icon"};
  Control<SceneObject> _Default_1_Effect{this, "Default_1_Effect"};
  Control<SceneObject> _Default_2_Effect{this, "Default_2_Effect"};
  Control<SceneObject> _Default_3_Effect{this, "Default_3_Effect"};
  Control<SceneObject> _Default_1_Impact{this, "Default_1_Impact"};
  Control<SceneObject> _Default_2_Impact{this, "Default_2_Impact"};
  Control<SceneObject> _Default_3_Impact{this, "Default_3_Impact"};
  Control<Text> _GetItemTitle{this, "GetItemTitle"};
  // Each cell shows itself a tenth of a second after the one before.
  BoundList<ResultDisplayerGetItemView, ReceiveItemInfo> _GetItemContent{this, "GetItemContent",
                                                                         "ui/dungeon/result_item"};
  Control<SceneObject> _TouchScreenText{this, "TouchScreenText"};
  Control<SceneObject> _TopBlock{this, "TopBlock"};
};

}  // namespace farland
