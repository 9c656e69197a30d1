#pragma once

#include <cstdint>
#include <functional>

#include "data/tables/table_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "support/shared_record.h"
#include "ui/features/quest/view/quest_reward_cell.h"
#include "ui/framework/bound_list.h"

namespace farland {

class Button;
class Image;
class Text;
struct QuestInfo;

// One entry of the quest window's lists: a main, story or sub quest, or an achievement. It shows the quest's state,
// offers what can be done with it (travel, claim), and ranks itself for the window's sort.
class QuestItemSlot : public Component {
 public:
  using QuestRow = TBL::FLM_Quest::Quest;

  // Ranks: 0 a main quest not taken yet; 1 an achievement to claim; 2 in progress; 3 finished.
  static constexpr int32_t kPlaceholder = 0, kClaimable = 1, kInProgress = 2, kFinished = 3;

  // A main quest that the store does not hold yet.
  void InitSlot(const QuestRow& quest);
  void SettingSlot(const QuestRow& quest, Shared<QuestInfo> info);
  void UpdateSlot(Shared<QuestInfo> info);
  void Select(bool value);

  Checked<const QuestRow> QuestTable() const { return _QuestTable; }
  const Shared<QuestInfo>& Info() const { return _QuestInfo; }
  // Whether this entry shows that quest.
  bool Shows(uint32_t questIndex) const;
  // Whether its record is that quest's.
  bool Holds(int32_t questIndex) const;

  int32_t SortOrder = kPlaceholder;

 private:
  void SetState(const QuestRow& questTable, QuestInfo& info);
  void SetAchievementState(const QuestRow& questTable, QuestInfo& info);
  void QuestMoveProcess(const QuestRow& questTable);
  void SetStateBtn_Complete();
  void MakeRewardList(const QuestRow& quest);
  void ChangeQuestTitleColor(bool value);
  void ShowKind(const QuestRow& quest, const QuestInfo* info);
  void Teleport(bool closeFirst);

  void OnClick_BG();
  void OnClick_StateBtn();
  void OnClick_MoveBtn();

  Control<Button> _BG{this, "BG", &QuestItemSlot::OnClick_BG};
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
  Shared<QuestInfo> _QuestInfo;
  std::function<void(bool)> _Callback;
};

}  // namespace farland
