/*
 * Holds what the mission and quest windows share: ordering rows, showing or hiding tabs, and
 * asking before a paid teleport. The functions keep no state of their own and work on the rows and
 * tabs handed in, the quest store and the tables. The teleport's answer arrives later through a
 * callback, which sends the request.
 */
#include "ui/features/mission/view/mission_views.h"

#include "ui/features/mission/state/mission_helper.h"

#include <algorithm>
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/component.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "rules/number_texts.h"
#include "support/text_format.h"
#include "ui/features/mission/view/mission_item_slot.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/window.h"

namespace farland {

void MissionViews::Sort(std::vector<Ref<MissionItemSlot>> rows) {
  // Rows without a record go first, since the comparison below reads the record of both sides. The
  // vector is the function's own copy, so the caller's list keeps them.
  std::erase_if(rows, [](const Ref<MissionItemSlot>& row) { return !row || !row->Record(); });
  std::ranges::stable_sort(rows, [](const Ref<MissionItemSlot>& a, const Ref<MissionItemSlot>& b) {
    // Rows of rank and quest index (2, 10), (1, 30), (1, 20) end up as (1, 20), (1, 30), (2, 10).
    const int32_t left = a->Order(), right = b->Order();
    return left != right ? left < right : a->Record()->QuestIndex < b->Record()->QuestIndex;
  });
  for (size_t position = 0; position < rows.size(); ++position) {
    rows[position]->Object().SetSiblingIndex(static_cast<int>(position));
  }
}

void MissionViews::ShowOpenTabs(const std::array<SceneObject*, 4>& tabs) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  for (const Shared<QuestInfo>& held : quests->QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(held->QuestIndex);
    // Missions without a table row, or completed by their id, have no say in whether a tab shows.
    if (!row || MissionHelper::IsCompleteIdMission(row->Index)) continue;
    const auto board = TableManager::GetMission(row->Group);
    // The number indexes the caller's array, so both must agree on the tab order; a negative one
    // means that no tab takes the mission.
    const int tab = MissionHelper::TabOf(row->QuestType, row->Index);
    if (board && tab >= 0) tabs[tab]->SetActive(board->IsUse);
  }
}

void MissionViews::MoveTeleport(uint32_t teleportIndex) {
  const auto teleport = TableManager::GetTeleport(teleportIndex);
  const auto popups = PopupController::Instance();
  if (!teleport || !popups) return;
  const auto cost = TableManager::GetItem(teleport->ItemIndex);
  const auto bag = ItemManager::Instance();
  // A missing bag or an item not held counts as an amount of 0, so the question can still be
  // asked.
  const auto held = bag ? bag->GetItemByIndex(static_cast<int32_t>(teleport->ItemIndex)) : nullptr;
  // The index is copied into the callback, which then needs nothing from this call when the player
  // answers.
  popups->OnNeedResourceWindow(TableManager::GetLocaleMessage("Quest_Teleport"), cost ? cost->IconImgName : "",
                               teleport->ItemCost, held ? held->ItemAmount : 0,
                               [index = static_cast<int32_t>(teleport->Index)](bool yes) {
                                 if (!yes) return;
                                 if (const auto battle = Battle::Instance()) battle->ReqMoveServer(index, false);
                                 if (const auto quests = WindowBase::OfClass("QuestUI")) quests->Close();
                               });
}

}  // namespace farland
