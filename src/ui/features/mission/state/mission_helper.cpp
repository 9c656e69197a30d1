/*
 * Holds the mission rules behind the state code: tab, rank, reset times, progress texts and the
 * offering of repeat missions. The time functions take `now` from the caller and compare its hour
 * with ResetHour, so the reset hour itself already belongs to the new period. CheckRepeatMission
 * adds missions to the quest store through RefreshRepeatMission and then emits on the store's own
 * subject.
 */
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
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {

bool MissionHelper::IsFixedMissionType(TBL::QuestType type, uint32_t questIndex) {
  // The table scan for bonus rows comes last, so it runs only for types within the range.
  return type >= TBL::QuestType_Mission_Day && type <= TBL::QuestType_Mission_Month && !IsCompleteIdMission(questIndex);
}

int MissionHelper::TabOf(TBL::QuestType type, uint32_t questIndex) {
  if (IsPeriodMissionType(type)) return 0;
  if (IsGuildMissionType(type)) return 1;
  if (IsRepeatMissionType(type)) return 2;
  if (IsFixedMissionType(type, questIndex)) return 3;
  return -1;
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
    // An unknown state ranks with the missions on offer, ahead of the rewarded ones.
    default: return 3;
  }
}

int32_t MissionHelper::ResetHour() { return TableManager::Vars()->System_ResetTime; }

double MissionHelper::GetTotalSeconds(DateTime now, DateTime resetToday) {
  // The hour alone decides: with a reset at 5, 04:59 aims at today's reset and 05:00 at
  // tomorrow's.
  const DateTime target = now.Hour() < ResetHour() ? resetToday : resetToday.AddDays(1);
  return TotalSeconds(target - now);
}

// Before the reset hour of the reset day itself the reset is hours away, so no whole day is left.
int32_t MissionHelper::GetRemainDayOfWeekCount(DateTime now) {
  const int weekday = now.DayOfWeek() == 0 ? 7 : now.DayOfWeek();
  const bool beforeReset = now.Hour() < ResetHour();
  // Without this case the sum below would give 7 - 1 + 1 = 7 days.
  if (weekday == 1 && beforeReset) return 0;
  // Sunday, as 7, gives 0 after the reset hour and 1 before it.
  return 7 - weekday + (beforeReset ? 1 : 0);
}

int32_t MissionHelper::GetRemainDay(DateTime now) {
  const bool beforeReset = now.Hour() < ResetHour();
  // The sum below would otherwise count the whole month, 30 days on the first of a 30-day month.
  if (now.Day() == 1 && beforeReset) return 0;
  return DateTime::DaysInMonth(now.Year(), now.Month()) - now.Day() + (beforeReset ? 1 : 0);
}

// The popup gets both the price and the amount held, 0 if the item or the bag is missing; the two
// are not compared here. Without a popup controller `confirmed` never runs.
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
                                 // `confirmed` may be empty, and calling an empty std::function
                                 // throws.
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
    // The lone 0 stands for no predecessor. Otherwise one finished quest is enough, but its reward
    // must have been taken as well.
    const bool open = (before.size() == 1 && before.front() == 0) || std::ranges::any_of(before, [&](uint32_t index) {
                        const auto held = quests->GetQuestInfo(static_cast<int32_t>(index));
                        return held && held->CompletedState && held->Reward;
                      });
    // Being in the store in any state rules a mission out, which makes the refresh repeatable
    // without duplicates.
    if (!open || level < row->IssueLevel || quests->GetQuestInfo(static_cast<int32_t>(row->Index))) continue;
    quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = static_cast<int32_t>(row->Index), .CompletedType = 0}));
  }
}

void MissionHelper::CheckRepeatMission(bool isLevelup) {
  RefreshRepeatMission();
  if (isLevelup) {
    // Compares for equality, so level-ups beyond the mission level refresh the store without
    // emitting.
    if (CharacterInfo::CurrentLevel() != TableManager::Vars()->IssueQuest_Level) return;
  }
  QuestManager::Instance()->MissionsOnOfferChanged.Emit();
}

// A goal of 0 would divide by zero, so it yields 0. Fractions are cut off: 2 of 3 gives 66.
int64_t MissionHelper::Percent(int64_t progress, uint32_t goal) { return goal == 0 ? 0 : progress * 100 / goal; }

std::string MissionHelper::CountText(bool isPer, int64_t progress, uint32_t goal) {
  // Only the percent form starts with a space: " (50%)" against "(5/10)".
  if (isPer) return " (" + std::to_string(Percent(progress, goal)) + "%)";
  return FormatText("({0}/{1})", Helpers::DrawNumber(progress), Helpers::DrawNumber(goal));
}

}  // namespace farland
