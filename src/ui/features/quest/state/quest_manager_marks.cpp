// The marks that follow from the quests: on the menus, in the story book and over the heads of NPCs.

#include <algorithm>

#include "data/state/character_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {
namespace {

void AddOnce(std::vector<int32_t>& list, int32_t index) {
  if (std::ranges::find(list, index) == list.end()) list.push_back(index);
}

// Every other page is open from the start.
bool OpensByQuest(const TBL::FLM_Quest::QuestMainDes& page) {
  // A list of at least two numbers whose first is not zero closes the page at first: {12, 30}
  // does, while {12} and {0, 30} do not.
  return !page.IsRoot && page.OpenQuestIndex.size() >= 2 && page.OpenQuestIndex.front() != 0;
}

}  // namespace

void QuestManager::SetNewSuccessQuest(bool value) { SetRewardMark(IsNewSuccessQuest, value); }

void QuestManager::SetNewSuccessAchievement(bool value) { SetRewardMark(IsNewSuccessAchievement, value); }

// The mark is set before anything is read, because the lowering path asks both reward marks again.
// Lowering the quest mark while the achievement mark is on leaves the helper and menu marks lit.
void QuestManager::SetRewardMark(Observable<bool>& mark, bool value) {
  mark.Set(value);
  if (value) {
    IsNewSuccessUI.Set(true);
    IsNewSuccessHelper.Set(true);
  } else if (!IsNewSuccessQuest.Get() && !IsNewSuccessAchievement.Get()) {
    IsNewSuccessHelper.Set(false);
    if (!IsNewSuccessMission.Get() && !IsNewSuccessCompleteMission.Get()) IsNewSuccessUI.Set(false);
  }
}

void QuestManager::SetNewSuccessMission(bool value) {
  SetNewSuccessMissionUI(value);
  SetNewSuccessMissionHelperUI(value);
}

void QuestManager::SetNewSuccessMissionUI(bool value) {
  // Raising passes at once, but lowering is ignored while a quest or achievement reward still
  // holds the shared mark.
  if (value || (!IsNewSuccessAchievement.Get() && !IsNewSuccessQuest.Get())) IsNewSuccessUI.Set(value);
}

void QuestManager::AddCompleteQuestList(int32_t index) {
  AddOnce(completeQuestList, index);
  SetNewSuccessQuest(true);
}

void QuestManager::DeleteCompleteQuestList(int32_t index) {
  // The mark stays up until the last index is gone: with 4 and 9 listed, deleting 4 leaves it on.
  std::erase(completeQuestList, index);
  if (completeQuestList.empty()) SetNewSuccessQuest(false);
}

void QuestManager::AddCompleteAchievementList(int32_t index) {
  AddOnce(completeAchievementList, index);
  SetNewSuccessAchievement(true);
}

void QuestManager::DeleteCompleteAchievementList(int32_t index) {
  std::erase(completeAchievementList, index);
  if (completeAchievementList.empty()) SetNewSuccessAchievement(false);
}

void QuestManager::CheckSuccsesAchievement() {
  const auto character = CharacterInfo::Instance();
  SetNewSuccessAchievement(std::ranges::any_of(Entries(), [&](const Entry& entry) {
    if (entry.row.QuestType != TBL::QuestType_Achievement || entry.info->Reward) return false;
    const bool byLevel =
        character && entry.row.ChallengeType == TBL::ChallengeType_Level && !entry.info->CompletedState;
    // An unfinished level achievement is judged by the live level: with a goal of 30, a stored 28
    // and level 31, it counts as reached. With no character the stored progress decides.
    const int64_t progress = byLevel ? character->CharInfo.CharLv.Get() : entry.info->ProgresValue;
    return progress >= entry.row.ChallengeValue;
  }));
}

bool QuestManager::CountLevelProgress(QuestInfo& info) {
  const auto row = TableManager::GetQuest(info.QuestIndex);
  if (!row || row->ChallengeType != TBL::ChallengeType_Level || info.CompletedState) return false;
  info.ProgresValue = CharacterInfo::CurrentLevel();
  return true;
}

bool QuestManager::TakeAchievementProgress(QuestInfo& info) {
  // The level has to be in the record before IsReached is given it. The result tells whether a
  // level was counted, not whether the goal was met.
  const bool counted = CountLevelProgress(info);
  const auto row = TableManager::GetQuest(info.QuestIndex);
  if (row && IsReached(info, *row) && !info.Reward) CheckSuccsesAchievement();
  return counted;
}

// Returns the progress it judged by without storing it: for an open level achievement with goal
// 50, level 52 and a stored 40, CompletedState becomes true, 52 is returned and ProgresValue stays
// 40.
int64_t QuestManager::SettleAchievement(QuestInfo& info) {
  const auto row = TableManager::GetQuest(info.QuestIndex);
  if (!row) return info.ProgresValue;
  const bool byLevel = row->ChallengeType == TBL::ChallengeType_Level && !info.CompletedState;
  const int64_t progress = byLevel ? CharacterInfo::CurrentLevel() : info.ProgresValue;
  info.CompletedState = progress >= static_cast<int64_t>(row->ChallengeValue);
  return progress;
}

void QuestManager::MakeCloseQuestMainDesDic() {
  for (const auto& page : TBL::FLM_Quest::RootObject::root().QuestMainDes) {
    if (!OpensByQuest(page)) continue;
    if (std::ranges::none_of(page.OpenQuestIndex, [this](uint32_t quest) { return IsQuestFinished(quest); })) {
      _closeQuestMainDesDic.insert(page.Index);
    }
  }
}

void QuestManager::CheckCloseQuestMainDesDic(int32_t completeQuestIndex) {
  // A page opens as soon as any one of its quests is the completed one; a page number without a
  // row stays closed. cmp_equal keeps a negative index from matching a large unsigned number.
  const size_t opened = std::erase_if(_closeQuestMainDesDic, [&](uint32_t pageIndex) {
    const auto page = TBL::FLM_Quest::RootObject::root().QuestMainDes.Find(pageIndex);
    return page && std::ranges::any_of(page->OpenQuestIndex,
                                       [&](uint32_t quest) { return std::cmp_equal(quest, completeQuestIndex); });
  });
  if (opened > 0) SetIsNewMainQuestDes(true);
}

}  // namespace farland
