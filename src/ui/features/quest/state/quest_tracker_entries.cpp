/*
 * Keeps the tracked quests twice, in a map by quest number and in a list in display order, both
 * sharing the same entries. A record comes in through AddQuestHelperSlot or Update and passes
 * through Take, which settles rank and flash; Touched then reports the entry and Changed the list.
 * While a Hold lives, both notices are only noted down, and the end of the last Hold sends them.
 */
#include "ui/features/quest/state/quest_tracker_entries.h"

#include <algorithm>

#include "data/tables/groups/quest_table.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {

using Rank = TrackedQuest::Rank;

Rank QuestTrackerEntries::RankOf(const QuestRow& row, const QuestInfo* info, Rank before) {
  const bool sub = row.QuestType == TBL::QuestType_Sub, story = row.QuestType == TBL::QuestType_Story;
  // Without a record, any row that is not a sub quest ranks as a story offer.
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
  TellChanged();
}

QuestTrackerEntries::Hold::~Hold() {
  if (--_Entries._Holds > 0) return;
  // Holds can nest, and only the last to end gets here. The due notices are taken out before they
  // are sent, so a handler that changes entries starts from empty ones.
  if (std::exchange(_Entries._ChangedDue, false)) _Entries.Changed.Emit();
  for (const Shared<TrackedQuest>& entry : std::exchange(_Entries._TouchedDue, {})) {
    // An entry removed or replaced during the hold is skipped.
    if (_Entries.Of(entry->Row->Index) == entry) _Entries.Touched.Emit(entry);
  }
}

void QuestTrackerEntries::TellChanged() {
  if (_Holds > 0) {
    _ChangedDue = true;
  } else {
    Changed.Emit();
  }
}

void QuestTrackerEntries::TellTouched(const Shared<TrackedQuest>& entry) {
  if (_Holds == 0) return Touched.Emit(entry);
  if (std::ranges::find(_TouchedDue, entry) == _TouchedDue.end()) _TouchedDue.push_back(entry);
}

void QuestTrackerEntries::Take(TrackedQuest& entry, Shared<QuestInfo> info, bool isFirst) {
  entry.Info = std::move(info);
  entry.Standing = RankOf(*entry.Row, entry.Info.get(), entry.Standing);
  // Met still holds the previous state here, so it must be written last. Going from unmet to met
  // makes a flash due; a record that is unmet again cancels it.
  const bool met = entry.Info && entry.Info->CompletedState;
  // A flash not shown yet stays due until the entry shows.
  entry.FlashDue = (entry.FlashDue || (met && !entry.Met && !isFirst)) && met;
  entry.Met = met;
}

Shared<TrackedQuest> QuestTrackerEntries::Of(uint32_t questIndex) const {
  const auto found = questSlotDic.find(questIndex);
  return found != questSlotDic.end() ? found->second : nullptr;
}

void QuestTrackerEntries::AddQuestHelperSlot(const QuestRow& row, Shared<QuestInfo> info, bool isFirst,
                                             int32_t receiveNpcIndex) {
  // An entry already listed for the quest is not removed here; that takes RemoveSlot.
  if (info && info->IsFinished()) return;
  Shared<TrackedQuest> entry = Of(row.Index);
  const bool held = static_cast<bool>(entry);
  if (!held) {
    // Only the row's address is kept, so the row has to outlive the entry.
    entry = Share(TrackedQuest{.Row = &row, .ReceiveNpcIndex = receiveNpcIndex});
    questSlotDic.emplace(row.Index, entry);
    _Shown.push_back(entry);
  }
  Take(*entry, std::move(info), isFirst);
  if (held) TellTouched(entry);
  Sort();
}

void QuestTrackerEntries::Update(uint32_t questIndex, Shared<QuestInfo> info, bool sort) {
  const Shared<TrackedQuest> entry = Of(questIndex);
  if (!entry) return;
  Take(*entry, std::move(info), false);
  TellTouched(entry);
  if (sort) Sort();
}

void QuestTrackerEntries::RemoveSlot(uint32_t questIndex) {
  const Shared<TrackedQuest> entry = Of(questIndex);
  if (!entry) return;
  questSlotDic.erase(questIndex);
  std::erase(_Shown, entry);
  TellChanged();
}

void QuestTrackerEntries::StopTravels() {
  for (const auto& [index, entry] : questSlotDic) entry->Travelling = false;
}

void QuestTrackerEntries::Sort() {
  _Shown.clear();
  for (const auto& [index, entry] : questSlotDic) _Shown.push_back(entry);
  // The map supplies the entries by quest number and a stable sort keeps that order within a rank:
  // 7 comes before 12 when both rank alike.
  std::ranges::stable_sort(_Shown, {}, &TrackedQuest::Standing);
  TellChanged();
}

}  // namespace farland
