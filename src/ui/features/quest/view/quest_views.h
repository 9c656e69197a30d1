#pragma once

#include "engine/canvas/controls_fwd.h"
#include "ui/features/quest/state/quest_helper.h"

namespace farland {

// The quest's texts as its windows show them.
struct QuestViews {
  using QuestRow = QuestHelper::QuestRow;

  // Adds, for a main quest still above the character's level, the line that says which level it needs.
  static void CheckIssueLevel(Checked<const QuestRow> questTable, Text& noticeText);
};

}  // namespace farland
