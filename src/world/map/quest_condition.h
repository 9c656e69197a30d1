#pragma once

#include <cstdint>
#include <vector>

#include "support/enum_names.h"

namespace farland {

class LayoutReader;

FARLAND_ENUM(ListOperator, int32_t, Or, And);
FARLAND_ENUM(TriggerQuestStatus, int32_t, NONE, IN_PROGRESS, COMPLETE);

// A test of the player's quests that gates a trigger. Quests that the player does not have count for nothing.
//   <Condition status="COMPLETE" operator="And" quests="101 102" is="true"/>
struct QuestCondition {
  static std::vector<QuestCondition> ReadAll(LayoutReader& layout);
  static bool AllHold(const std::vector<QuestCondition>& conditions);

  bool Executeable() const;

  ListOperator listOperator = ListOperator::Or;
  TriggerQuestStatus questStatus = TriggerQuestStatus::NONE;
  std::vector<int32_t> questIndex;
  bool returnValue = false;  // What the test has to give.
};

}  // namespace farland
