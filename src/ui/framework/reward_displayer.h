#pragma once

#include <functional>
#include <span>
#include <vector>

#include "data/state/item_info.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class RewardDisplayerGetItemView;

// Shows what the player has been given, one thing after another, until a tap anywhere, the list and its rewards
// included (a drag of the list still scrolls it). A new display replaces the one that is open or closing, whose
// callback is then dropped.
class RewardDisplayer : public SingletonClassWithoutDontDestroy<RewardDisplayer> {
 public:
  // Receives true once it has closed.
  using Callback = std::function<void(bool)>;

  RewardDisplayer();

  bool Opened() const { return _Base->ActiveSelf(); }
  static bool IsOpen() { return InstanceExists() && Instance()->Opened(); }

  // Gathers what comes in several answers, adding up like items.
  void AddReceiveItemList(std::span<const ReceiveItemInfo> itemList);
  // Shows what has been gathered. Without any items, neither form shows anything or calls back.
  void CallRewardDisplayerList(Callback callback = {});
  void CallRewardDisplayerList(std::span<const ReceiveItemInfo> itemList, Callback callback = {},
                               int32_t characterExp = 0, int32_t guildExp = 0);
  // Closes by itself.
  void CallQuestRewardDisplayerList(const TBL::FLM_Quest::Quest& quest, Callback callback = {});
  void OnClick_CloseBtn();
  // How an item shows in a reward's slot (an index of -1 shows the sprite of that atlas). The item feature offers
  // it, so that the framework names no item widget; without it the slot stays as the layout has it.
  using ItemFace = std::function<void(SceneObject& slot, const std::string& sprite, const std::string& atlas,
                                      int32_t itemLv, int64_t amount, int32_t itemIndex)>;
  static void OfferItemFace(Owner items, ItemFace face);

 private:
  void OnCreate() override;
  void Begin(Callback callback);
  // `turn` is its place in the order of appearance.
  RewardDisplayerGetItemView& AddCell();
  void AddItem(int32_t itemIndex, int32_t itemLv, int64_t count, int turn);
  // Gives the number of cells made.
  int AddExperience(int64_t characterExp, int64_t guildExp);
  void ResetView();
  void ShowTitleEffect(bool shown);
  void AcceptTap(bool accept);
  Routine Appear();
  Routine Disappear();

  Control<SceneObject> _Base{this, "Base"};
  Control<SceneObject> _TopObj{this, "Top"};
  Control<SceneObject> _TitleEffect{this, "TitleEffect"};
  Control<SceneObject> _TouchScreenText{this, "Hint"};
  Control<SceneObject> _TopBlock{this, "Block"};
  Control<CanvasGroup> _BaseCanvasGroup, _Title;
  Control<Image> _ListBg;
  Control<ScrollView> _Rewards;
  Control<Button> _CloseBtn;

  std::vector<ReceiveItemInfo> _saveItemList;
  std::vector<Ref<RewardDisplayerGetItemView>> _RewardViewList;
  Callback _Callback;
  Ref<SceneObject> _Effect_Title_01_Inst;
  RoutineHandle _Moving;
  Subscription _AutoClose;
  bool _Closing = false;
};

}  // namespace farland
