/*
 * Reads quest conditions from a layout and tests them against the player's kept quest progress. A
 * list holds when each condition in it does, so an empty list always holds.
 */
#include "world/map/quest_condition.h"

#include "data/state/quest_progress.h"
#include "engine/scene/layout_reader.h"

namespace farland {

std::vector<QuestCondition> QuestCondition::ReadAll(LayoutReader& layout) {
  std::vector<QuestCondition> conditions;
  for (LayoutReader& record : layout.Records("Condition")) {
    QuestCondition& condition = conditions.emplace_back();
    record.Read("status", condition.questStatus);
    record.Read("operator", condition.listOperator);
    record.Read("quests", condition.questIndex);
    // A record without `is` expects true, unlike a condition built in code, which starts with
    // false.
    condition.returnValue = record.Get("is", true);
  }
  return conditions;
}

bool QuestCondition::AllHold(const std::vector<QuestCondition>& conditions) {
  return std::ranges::all_of(conditions, &QuestCondition::Executeable);
}

bool QuestCondition::Executeable() const {
  if (questStatus == TriggerQuestStatus::NONE) return true;

  bool anyCompleted = false, anyOpen = false;
  const QuestProgress* quests = QuestProgress::Kept();
  for (const int32_t index : questIndex) {
    const Shared<QuestInfo> quest = quests ? quests->GetQuestInfo(index) : nullptr;
    if (quest) (quest->CompletedState ? anyCompleted : anyOpen) = true;
  }

  const bool all = listOperator == ListOperator::And;
  // With 101 completed and 102 open, And gives false and Or gives true; `is="false"` turns both
  // round. If the player has none of the quests, And gives true and Or false.
  if (questStatus == TriggerQuestStatus::COMPLETE) return (all ? !anyOpen : anyCompleted) == returnValue;
  // With Or this asks whether all are completed. Existing trigger files count on that.
  if (questStatus == TriggerQuestStatus::IN_PROGRESS) return (all ? !anyCompleted : !anyOpen) == returnValue;
  return false;
}

}  // namespace farland
