#include "ui/features/quest/state/quest_tracker_entries.h"

#include <algorithm>

#include "data/tables/groups/quest_table.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {

using Rank = TrackedQuest::Rank;

Rank QuestTrackerEntries::RankOf(const QuestRow& row, const QuestInfo* info, Rank before) {
  const bool sub = row.QuestType == TBL::QuestType_Sub, story = row.QuestType == TBL::QuestType_Story;
  if (!info) return sub ? Rank::SUB_RECEIVE : Rank::STORY_RECEIVE;
  if (info->CompletedState) {
    return sub                                           ? Rank::SUB_COMPLETE
           : story                                       ? Rank::STORY_COMPLETE
           : row.QuestType == TBL::QuestType_Achievement ? Rank::ACHIEVEMENT_COMPLETE
                                                         : before;
  }
  if (sub || story) return sub ? Rank::SUB_PROGRESS : Rank::STORY_PROGRESS;
  return before;
}

void QuestTrackerEntries::Clear() {
  questSlotDic.clear();
  _Shown.clear();
  Changed.Emit();
}

Shared<TrackedQuest> QuestTrackerEntries::Of(uint32_t questIndex) const {
  const auto found = questSlotDic.find(questIndex);
  return found != questSlotDic.end() ? found->second : nullptr;
}

void QuestTrackerEntries::AddQuestHelperSlot(const QuestRow& row, Shared<QuestInfo> info, bool isFirst,
                                             int32_t receiveNpcIndex) {
  if (info && info->IsFinished()) return;
  Shared<TrackedQuest> entry = Of(row.Index);
  if (!entry) {
    entry = Share(TrackedQuest{.Row = &row, .ReceiveNpcIndex = receiveNpcIndex});
    questSlotDic.emplace(row.Index, entry);
    _Shown.push_back(entry);
  }
  entry->Info = std::move(info);
  entry->Standing = RankOf(row, entry->Info.get(), entry->Standing);
  entry->FlashDue = !isFirst && entry->Info && entry->Info->CompletedState;
  Sort();
}

void QuestTrackerEntries::Update(uint32_t questIndex, Shared<QuestInfo> info, bool sort) {
  const Shared<TrackedQuest> entry = Of(questIndex);
  if (!entry) return;
  entry->Info = std::move(info);
  entry->Standing = RankOf(*entry->Row, entry->Info.get(), entry->Standing);
  entry->FlashDue = entry->Info && entry->Info->CompletedState;
  if (sort) return Sort();
  Changed.Emit();
}

void QuestTrackerEntries::RemoveSlot(uint32_t questIndex) {
  const Shared<TrackedQuest> entry = Of(questIndex);
  if (!entry) return;
  questSlotDic.erase(questIndex);
  std::erase(_Shown, entry);
  Changed.Emit();
}

void QuestTrackerEntries::StopTravels() {
  for (const auto& [index, entry] : questSlotDic) entry->Travelling = false;
}

void QuestTrackerEntries::Sort() {
  _Shown.clear();
  for (const auto& [index, entry] : questSlotDic) _Shown.push_back(entry);
  std::ranges::stable_sort(_Shown, {}, &TrackedQuest::Standing);
  Changed.Emit();
}

}  // namespace farland
