/*
 * Adds the required level to a quest notice while the character is still below it.
 */
#include "ui/features/quest/view/quest_views.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/localization.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/text.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "rules/item_texts.h"
#include "support/log.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

void QuestViews::CheckIssueLevel(Checked<const QuestRow> questTable, Text& noticeText) {
  // A level equal to the required one is enough: for a quest of level 30 the line appears at 29
  // and no longer at 30.
  if (!questTable || questTable->QuestType != TBL::QuestType_Main ||
      questTable->IssueLevel <= CharacterInfo::CurrentLevel())
    return;
  // Appends to the text already shown, so the caller sets the notice first and calls this once per
  // text; a second call would repeat the line.
  noticeText.SetText(noticeText.GetText() + "\n" +
                     TableManager::GetLocaleMessageWithParam("Quest_Main_IssueLevel", questTable->IssueLevel));
}

}  // namespace farland
