/*
 * Sorts missions into tabs, ranks their rows, measures the time to the next resets and offers
 * repeat missions once their conditions hold. TabOf builds on the type tests, and Sort on the rank
 * from Order and each slot's record. CheckRepeatMission lets RefreshRepeatMission fill the quest
 * store before it publishes the change, so listeners find the new missions there. ResetMission and
 * MoveTeleport open a price popup and leave the action itself to its yes callback.
 */
#include "ui/features/mission/mission_helper.h"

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
#include "ui/features/mission/mission_item_slot.h"
#include "ui/features/quest/quest_manager.h"
#include "ui/features/quest/quest_ui.h"
#include "ui/framework/popup_controller.h"

namespace farland {

// Relies on the enum order, since it tests a range of values. A bonus row can have a type within
// that range, so it is told apart by its index.
bool MissionHelper::IsFixedMissionType(TBL::QuestType type, uint32_t questIndex) {
  return type >= TBL::QuestType_Mission_Day && type <= TBL::QuestType_Mission_Month && !IsCompleteIdMission(questIndex);
}

int MissionHelper::TabOf(TBL::QuestType type, uint32_t questIndex) {
  if (IsPeriodMissionType(type)) return 0;
  if (IsGuildMissionType(type)) return 1;
  if (IsRepeatMissionType(type)) return 2;
  if (IsFixedMissionType(type, questIndex)) return 3;
  return -1;
}

// Each held mission switches its tab by the board of its group. If several groups fall in one tab,
// the last mission visited decides; a tab without a held mission keeps the state it had.
void MissionHelper::ShowOpenTabs(const std::array<SceneObject*, 4>& tabs) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  for (const Shared<QuestInfo>& held : quests->QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(held->QuestIndex);
    // TabOf leaves out bonus rows only for the fixed types, so bonuses of the other tabs are
    // passed over here.
    if (!row || IsCompleteIdMission(row->Index)) continue;
    const auto board = TableManager::GetMission(row->Group);
    const int tab = TabOf(row->QuestType, row->Index);
    // TabOf can return -1, which must be ruled out before it is used as an index.
    if (board && tab >= 0) tabs[tab]->SetActive(board->IsUse);
  }
}

bool MissionHelper::IsCompleteIdMission(uint32_t completeQuestId) {
  return std::ranges::any_of(TBL::FLM_Quest::RootObject::root().Mission,
                             [&](const auto& mission) { return mission.CompleteQuestId == completeQuestId; });
}

int32_t MissionHelper::Order(int32_t completedType) {
  switch (completedType) {
    case QuestInfo::kSucceeded: return 1;
    case QuestInfo::kRunning: return 2;
    case QuestInfo::kOffered: return 3;
    case QuestInfo::kRewarded: return 4;
    default: return 3;
  }
}

// Takes the list by value, so the erase below does not shrink the caller's. Rows running 12,
// succeeded 30 and running 5 come out as 30, 5, 12: rank first, then quest index.
void MissionHelper::Sort(std::vector<Ref<MissionItemSlot>> rows) {
  // The comparison reads Record() unchecked, so rows without one have to go first.
  std::erase_if(rows, [](const Ref<MissionItemSlot>& row) { return !row || !row->Record(); });
  std::ranges::stable_sort(rows, [](const Ref<MissionItemSlot>& a, const Ref<MissionItemSlot>& b) {
    const int32_t left = a->Order(), right = b->Order();
    return left != right ? left < right : a->Record()->QuestIndex < b->Record()->QuestIndex;
  });
  for (size_t position = 0; position < rows.size(); ++position) {
    rows[position]->Object().SetSiblingIndex(static_cast<int>(position));
  }
}

int32_t MissionHelper::ResetHour() { return TableManager::Vars()->System_ResetTime; }

// With a reset hour of 5 and `resetToday` at 05:00, 03:00 gives 7200 seconds, while 05:00 sharp
// already counts towards tomorrow and gives 86400.
double MissionHelper::GetTotalSeconds(DateTime now, DateTime resetToday) {
  const DateTime target = now.Hour() < ResetHour() ? resetToday : resetToday.AddDays(1);
  return TotalSeconds(target - now);
}

// Before the reset hour of the reset day itself the reset is hours away, so no whole day is left.
int32_t MissionHelper::GetRemainDayOfWeekCount(DateTime now) {
  // Sunday comes as 0 and is moved to 7, so that the week runs from Monday 1 to Sunday 7.
  const int weekday = now.DayOfWeek() == 0 ? 7 : now.DayOfWeek();
  const bool beforeReset = now.Hour() < ResetHour();
  if (weekday == 1 && beforeReset) return 0;
  // A day before its reset hour still counts as a whole one: Wednesday gives 7 - 3 = 4 after the
  // hour and 5 before it.
  return 7 - weekday + (beforeReset ? 1 : 0);
}

int32_t MissionHelper::GetRemainDay(DateTime now) {
  const bool beforeReset = now.Hour() < ResetHour();
  if (now.Day() == 1 && beforeReset) return 0;
  // On the 10th of a 30-day month this gives 20 after the reset hour and 21 before it.
  return DateTime::DaysInMonth(now.Year(), now.Month()) - now.Day() + (beforeReset ? 1 : 0);
}

void MissionHelper::ResetMission(int32_t missionCount, int64_t resetResourceCount, int32_t resetItemIndex,
                                 std::function<void()> confirmed) {
  const auto popups = PopupController::Instance();
  const auto item = TableManager::GetItem(resetItemIndex);
  if (!popups) return;
  const auto bag = ItemManager::Instance();
  const auto held = bag ? bag->GetItemByIndex(resetItemIndex) : nullptr;
  popups->OnNeedResourceWindow(TableManager::GetLocaleMessageWithParam("QuestMission_UI_008", missionCount),
                               item ? item->IconImgName : "", resetResourceCount, held ? held->ItemAmount : 0,
                               [confirmed = std::move(confirmed)](bool yes) {
                                 if (yes && confirmed) confirmed();
                               });
}

void MissionHelper::RefreshRepeatMission() {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  const int32_t level = CharacterInfo::CurrentLevel();
  if (level < TableManager::Vars()->IssueQuest_Level) return;
  for (const auto& row : TableManager::GetQuestList(TBL::QuestType_Mission_Repeat)) {
    const auto& before = row->IssueQuestIndex;
    // A row opens when its sole predecessor is 0, or when at least one listed quest is completed
    // with its reward taken. With {12, 15} either quest is enough; an empty list never opens.
    const bool open = (before.size() == 1 && before.front() == 0) || std::ranges::any_of(before, [&](uint32_t index) {
                        const auto held = quests->GetQuestInfo(static_cast<int32_t>(index));
                        return held && held->CompletedState && held->Reward;
                      });
    // A mission already in the store is skipped whatever its state, so repeated calls do not wipe
    // its progress.
    if (!open || level < row->IssueLevel || quests->GetQuestInfo(static_cast<int32_t>(row->Index))) continue;
    quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = static_cast<int32_t>(row->Index), .CompletedType = 0}));
  }
}

void MissionHelper::CheckRepeatMission(bool isLevelup) {
  RefreshRepeatMission();
  if (isLevelup) {
    // The refresh above has run by now, so with a mission level of 20 a level-up to 21 can still
    // add missions but publishes nothing.
    if (CharacterInfo::CurrentLevel() != TableManager::Vars()->IssueQuest_Level) return;
  }
  Publish(MissionsOnOfferChanged{});
}

void MissionHelper::MoveTeleport(uint32_t teleportIndex) {
  const auto teleport = TableManager::GetTeleport(teleportIndex);
  const auto popups = PopupController::Instance();
  if (!teleport || !popups) return;
  const auto cost = TableManager::GetItem(teleport->ItemIndex);
  const auto bag = ItemManager::Instance();
  const auto held = bag ? bag->GetItemByIndex(static_cast<int32_t>(teleport->ItemIndex)) : nullptr;
  popups->OnNeedResourceWindow(TableManager::GetLocaleMessage("Quest_Teleport"), cost ? cost->IconImgName : "",
                               teleport->ItemCost, held ? held->ItemAmount : 0,
                               [index = static_cast<int32_t>(teleport->Index)](bool yes) {
                                 if (!yes) return;
                                 if (const auto battle = Battle::Instance()) battle->ReqMoveServer(index, false);
                                 if (QuestUI::InstanceExists()) QuestUI::Instance()->Close();
                               });
}

// Multiplies before the integer division, or 1 of 3 would give 0 instead of 33. The result is not
// capped: 15 of 10 gives 150.
int64_t MissionHelper::Percent(int64_t progress, uint32_t goal) { return goal == 0 ? 0 : progress * 100 / goal; }

std::string MissionHelper::CountText(bool isPer, int64_t progress, uint32_t goal) {
  if (isPer) return " (" + std::to_string(Percent(progress, goal)) + "%)";
  return FormatText("({0}/{1})", Helpers::DrawNumber(progress), Helpers::DrawNumber(goal));
}

}  // namespace farland
