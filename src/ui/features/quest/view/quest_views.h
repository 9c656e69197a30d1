#pragma once

#include "ui/features/quest/state/quest_helper.h"

namespace farland {

class SceneObject;
class Text;

// The quest's texts and reward cells as its windows show them.
struct QuestViews {
  using QuestRow = QuestHelper::QuestRow;

  // Adds, for a main quest still above the character's level, the line that says which level it needs.
  static void CheckIssueLevel(Checked<const QuestRow> questTable, Text& noticeText);
  // Reward cells under `content` (made afresh): experience, then each item; an item without a row is passed over.
  // Returns how many were made.
  static int SettingRewardList(const QuestRow& quest, SceneObject& content);
  static void SetColorHelperUIText(Text& title, Text& desc, Text& countText, bool isComplete);
};

}  // namespace farland
