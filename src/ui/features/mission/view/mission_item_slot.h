#pragma once

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/tween/tween.h"
#include "support/shared_record.h"
#include "ui/features/quest/view/quest_reward_cell.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"

namespace farland {

struct QuestInfo;

// One mission of a tab's list, showing the quest store's own record: what to do, how far it is, the rewards, and the
// button of its state. Taking, giving up and claiming go through the mission commands, which write the store.
class MissionItemSlot : public Component {
 public:
  void SettingView(Shared<QuestInfo> info);
  // Shows or hides the selection frame; the quest window keeps one mission row selected over all its tabs.
  void Select(bool value);
  const Shared<QuestInfo>& Record() const { return _QuestInfo; }
  int32_t Order() const { return _Order; }

  // Shows `replaced` first and turns into its own mission after the delay, as a reset deals new missions.
  void ShowRefreshEffect(float effectDelayTime, Shared<QuestInfo> replaced);
  void TrunOffRefreshEffect();
  // The buttons take no taps for that long.
  void EnableBtns(float delayTime);

 private:
  void SettingSlotInfo(const TBL::FLM_Quest::Quest& quest, const QuestInfo& info);
  void SetState(const TBL::FLM_Quest::Quest& quest, const QuestInfo& info);
  void SettingDetailMissionText(const TBL::FLM_Quest::Quest& quest, const QuestInfo& info);
  void MakeRewardList(const TBL::FLM_Quest::Quest& quest);
  void ChangeBackGroundColor(bool dimmed);
  void LockButtons(bool locked);
  Routine RefreshEffect(float delay, Shared<QuestInfo> replaced);
  void MakeRefreshEffect();
  void ReleaseRefreshEffect();
  void OnDisable() override { ReleaseRefreshEffect(); }

  void OnClick_BG();
  void OnClick_StateBtn();
  void OnClick_ReceiveBtn();
  void OnClick_CancelBtn();
  void OnClick_MoveBtn();

  Control<Button> _BG{this, "BG", &MissionItemSlot::OnClick_BG};
  Control<SceneObject> _SelectObj{this, "SelectObj"};
  Control<Text> _MissionTitle{this, "MissionTitle"};
  Control<Text> _ProgressText{this, "ProgressText"};
  Control<Text> _MissionDetailList{this, "MissionDetailList"};
  Control<Text> _MissionCountText{this, "MissionCountText"};
  Control<Button> _StateBtn{this, "StateBtn", &MissionItemSlot::OnClick_StateBtn};
  Control<Button> _ReceiveBtn{this, "ReceiveBtn", &MissionItemSlot::OnClick_ReceiveBtn};
  Control<Button> _CompleteBtn{this, "CompleteBtn"};
  Control<Button> _CancelBtn{this, "CancelBtn", &MissionItemSlot::OnClick_CancelBtn};
  Control<Button> _MoveBtn{this, "MoveBtn", &MissionItemSlot::OnClick_MoveBtn};
  Control<SceneObject> _CompleteBG{this, "CompleteBG"};
  Control<SceneObject> _DimBG{this, "DimBG"};
  BoundList<QuestRewardCell> _Rewards{this, "ContentReward", "ui/quest/reward_cell"};
  Control<ProgressBar> _TotalMissionProgressBar{this, "TotalMissionProgressBar"};

  Shared<QuestInfo> _QuestInfo;
  int32_t _Order = 3;
  bool _isEffect = true;
  SlotEffect _RefreshEffectInst;
  RoutineHandle _Effect, _Lock;
  Tween _Fade;
};

}  // namespace farland
