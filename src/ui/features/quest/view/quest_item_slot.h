#pragma once

#include <cstdint>
#include <functional>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "support/shared_record.h"
#include "ui/features/quest/view/quest_reward_cell.h"
#include "ui/framework/bound_list.h"

namespace farland {

struct QuestInfo;
struct QuestEntry;

// One entry of the quest window's lists: a main, story or sub quest, or an achievement. It shows the quest's state
// and offers what can be done with it (travel, claim).
class QuestItemSlot : public Component {
 public:
  using QuestRow = TBL::FLM_Quest::Quest;

  void SettingView(const Shared<QuestEntry>& entry);
  void Select(bool value);

  Checked<const QuestRow> QuestTable() const { return _QuestTable; }
  const Shared<QuestEntry>& Entry() const { return _Entry; }

 private:
  // A main quest that the store does not hold yet.
  void InitSlot(const QuestRow& quest);
  // A quest that the store holds: its state, then its rewards.
  void SettingSlot(const QuestRow& quest, const QuestInfo& info);
  void SetState(const QuestRow& questTable, const QuestInfo& info);
  void SetAchievementState(const QuestRow& questTable, const QuestInfo& info);
  void QuestMoveProcess(const QuestRow& questTable);
  void SetStateBtn_Complete();
  void MakeRewardList(const QuestRow& quest);
  void ChangeQuestTitleColor(bool value);
  void ShowKind(const QuestRow& quest, const QuestInfo* info);
  void Teleport(bool closeFirst);

  void OnClick_StateBtn();
  void OnClick_MoveBtn();

  Control<SceneObject> _SelectObj{this, "SelectObj"};
  Control<Text> _QuestTitle{this, "QuestTitle"};
  Control<Text> _QuestKind{this, "QuestKind", kOptional};
  Control<Image> _TypeIcon{this, "TypeIcon", kOptional};
  Control<Text> _QuestDetail{this, "QuestDetail", kOptional};
  Control<Button> _StateBtn{this, "StateBtn", &QuestItemSlot::OnClick_StateBtn};
  Control<Button> _CompleteBtn{this, "CompleteBtn"};
  Control<Button> _MoveBtn{this, "MoveBtn", &QuestItemSlot::OnClick_MoveBtn, kOptional};
  Control<Text> _StateMsg{this, "StateMsg"};
  Control<SceneObject> _ProgressBar{this, "ProgressBar", kOptional};
  Control<Image> _ProgressFill{this, "ProgressFill", kOptional};
  // Only an achievement's entry shows its rewards.
  BoundList<QuestRewardCell> _Rewards{this, "ContentReward", "ui/quest/reward_cell", kOptional};
  Control<SceneObject> _CompleteBG{this, "CompleteBG"};

  Checked<const QuestRow> _QuestTable;
  Shared<QuestEntry> _Entry;
  std::function<void(bool)> _Callback;
};

}  // namespace farland
