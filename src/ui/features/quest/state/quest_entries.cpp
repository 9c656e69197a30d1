/*
 * Keeps the quest window's entries in step with the quest store and tells the screens when to
 * redraw. Each list is held twice, in arrival order and in screen order, and both vectors point at
 * the same entries, so a changed entry is seen through either. Records come in through Set or
 * Update, which rank the entry; a sort then rebuilds the screen order from the arrival order.
 * Signals go out after the lists are changed, so a subscriber reads the new state. The main list
 * also tracks whether it is still sorted, to spare a re-sort.
 */
#include "ui/features/quest/state/quest_entries.h"

#include <algorithm>
#include <tuple>

#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "rules/classifications.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {

int32_t QuestEntryLists::RankOf(const QuestRow& row, QuestInfo& info, int32_t rank, int64_t& progress) {
  if (FLM_Extentions::IsStoryLine(row.QuestType)) {
    // Completed but unpaid still ranks as in progress (2); a story-line quest reaches finished (3)
    // once it is both completed and rewarded.
    return info.CompletedState && info.Reward ? QuestEntry::kFinished : QuestEntry::kInProgress;
  }
  if (row.QuestType != TBL::QuestType_Achievement) return rank;
  // Settled before CompletedState is read, because the call takes the record by mutable reference
  // and can change it.
  progress = QuestManager::Instance()->SettleAchievement(info);
  if (!info.CompletedState) return QuestEntry::kInProgress;
  return info.Reward ? QuestEntry::kFinished : QuestEntry::kClaimable;
}

void QuestEntryLists::Clear() {
  _Main.clear();
  _MainShown.clear();
  _Achievements.clear();
  _AchievementsShown.clear();
  _Selected = nullptr;
  _MainSorted = true;
  MainChanged.Emit();
  AchievementsChanged.Emit();
}

void QuestEntryLists::Set(QuestEntry& entry, const QuestRow& row, Shared<QuestInfo> info) const {
  entry.Row = &row;
  entry.Info = std::move(info);
  // Tests the entry's pointer, as the parameter has been moved from. Without a record the entry is
  // not hidden and keeps its rank.
  entry.Hidden = row.IsSecret && entry.Info && !QuestManager::IsReached(*entry.Info, row);
  if (entry.Info) entry.Rank = RankOf(row, *entry.Info, entry.Rank, entry.Progress);
}

// Leaves Hidden as it was; only Set works it out again.
void QuestEntryLists::Update(QuestEntry& entry, Shared<QuestInfo> info) const {
  entry.Info = std::move(info);
  if (entry.Row && entry.Info) entry.Rank = RankOf(*entry.Row, *entry.Info, entry.Rank, entry.Progress);
}

Shared<QuestEntry> QuestEntryLists::AddEntry(std::vector<Shared<QuestEntry>>& arrival,
                                             std::vector<Shared<QuestEntry>>& shown, const QuestRow& row) {
  const Shared<QuestEntry> entry = Share(QuestEntry{.Row = &row});
  arrival.push_back(entry);
  shown.push_back(entry);
  return entry;
}

Shared<QuestEntry> QuestEntryLists::MainOf(uint32_t questIndex) const {
  const auto found =
      std::ranges::find(_Main, questIndex, [](const Shared<QuestEntry>& entry) { return entry->Row->Index; });
  return found != _Main.end() ? *found : nullptr;
}

Shared<QuestEntry> QuestEntryLists::AchievementOf(uint32_t questIndex) const {
  const auto found =
      std::ranges::find(_Achievements, questIndex, [](const Shared<QuestEntry>& entry) { return entry->Row->Index; });
  return found != _Achievements.end() ? *found : nullptr;
}

// Matches the quest of the held record, not the row's, and passes over entries without a record.
Shared<QuestEntry> QuestEntryLists::AchievementHolding(int32_t questIndex) const {
  for (const Shared<QuestEntry>& entry : _Achievements) {
    if (entry->Info && entry->Info->QuestIndex == questIndex) return entry;
  }
  return nullptr;
}

// The main list.

void QuestEntryLists::MakeMainQuestList() {
  // Copied first because filling can append. The entries listed before get their own MainTouched;
  // new ones are covered by MainChanged.
  const std::vector<Shared<QuestEntry>> before = _Main;
  FillMainQuietly();
  MainChanged.Emit();
  for (const Shared<QuestEntry>& entry : before) MainTouched.Emit(entry);
}

void QuestEntryLists::FillMainQuietly() {
  // Cleared before any early return, so that the next UpdateMain sorts even if no rank moves.
  _MainSorted = false;
  if (!QuestManager::Instance()->HasQuests()) {
    const int32_t first = QuestManager::GetFirstMainQuest();
    if (first == -1) return;
    if (const auto row = TableManager::GetQuest(first); row && !MainOf(row->Index)) AddInitMainQuest(*row);
    return;
  }
  for (const Shared<QuestInfo>& info : QuestManager::Instance()->QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(info->QuestIndex);
    if (!row || !FLM_Extentions::IsStoryLine(row->QuestType)) continue;
    if (const Shared<QuestEntry> entry = MainOf(row->Index)) {
      Set(*entry, *row, info);
    } else {
      AddMainQuest(*row, info);
    }
    CheckCompleteQuest(*info, *row);
  }
}

// Works in whatever order the store is walked. Say quest 10 leads to 11 and 12 and only 11 is
// held: both are listed as not taken, and when the walk reaches 11, MainOf finds that entry and
// Set gives it its record. A quest with no next quests adds nothing.
void QuestEntryLists::CheckCompleteQuest(const QuestInfo& info, const QuestRow& row) {
  if (!info.CompletedState || !info.Reward) return;
  const bool anyMissing = std::ranges::any_of(row.NextQuestIndex, [&](uint32_t next) {
    return !QuestManager::Instance()->GetQuestInfo(static_cast<int32_t>(next));
  });
  if (!anyMissing) return;
  for (const uint32_t next : row.NextQuestIndex) {
    const auto nextRow = TableManager::GetQuest(next);
    // A next quest of another kind counts as missing above, but is not listed here.
    if (nextRow && nextRow->QuestType == TBL::QuestType_Main && !MainOf(next)) AddInitMainQuest(*nextRow);
  }
}

void QuestEntryLists::AddInitMainQuest(const QuestRow& row) { AddEntry(_Main, _MainShown, row); }

void QuestEntryLists::AddMainQuest(const QuestRow& row, const Shared<QuestInfo>& info) {
  Set(*AddEntry(_Main, _MainShown, row), row, info);
}

void QuestEntryLists::AddMain(const QuestRow& row, const Shared<QuestInfo>& info) {
  if (const Shared<QuestEntry> entry = MainOf(row.Index)) {
    Update(*entry, info);
    MainTouched.Emit(entry);
  } else {
    AddMainQuest(row, info);
  }
  SortQuest();
}

void QuestEntryLists::UpdateMain(const QuestRow& row, const Shared<QuestInfo>& info) {
  // Signals wait until the loop is over, since a subscriber that adds to the list would invalidate
  // the iteration.
  std::vector<Shared<QuestEntry>> touched;
  for (const Shared<QuestEntry>& entry : _Main) {
    if (entry->Row->Index != row.Index) continue;
    // Progress within rank 2 sends MainTouched alone; going from 2 to 3 on payment also sorts and
    // sends MainChanged. An earlier unsorted state is kept, never cleared here.
    const int32_t rank = entry->Rank;
    Update(*entry, info);
    // The kind and the quest, the other keys of the order, are the row's own.
    _MainSorted = _MainSorted && entry->Rank == rank;
    touched.push_back(entry);
  }
  for (const Shared<QuestEntry>& entry : touched) MainTouched.Emit(entry);
  if (!_MainSorted) SortQuest();
}

void QuestEntryLists::SortQuest() {
  _MainShown = _Main;
  std::ranges::stable_sort(_MainShown, {}, [](const Shared<QuestEntry>& entry) {
    // Negated to put later quests first: 101 and 102 give -101 and -102, so 102 leads. The index
    // is unsigned, hence the signed 64-bit cast before the minus.
    return std::tuple(entry->Rank, entry->Row->QuestType, -static_cast<int64_t>(entry->Row->Index));
  });
  _MainSorted = true;
  MainChanged.Emit();
}

// Expects the given-up quest to be the selection. The entry stays in both vectors, so readers must
// check Hidden. The search runs in arrival order, not screen order; the result is null when
// everything is hidden, and the caller has to select it.
Shared<QuestEntry> QuestEntryLists::HideGivenUp() {
  if (_Selected) _Selected->Hidden = true;
  MainChanged.Emit();
  if (_Selected) MainTouched.Emit(_Selected);
  AchievementsChanged.Emit();
  const auto shown = std::ranges::find_if(_Main, [](const Shared<QuestEntry>& entry) { return !entry->Hidden; });
  return shown != _Main.end() ? *shown : nullptr;
}

// Achievements.

void QuestEntryLists::MakeAchievementQuestList() {
  for (const Shared<QuestInfo>& info : QuestManager::Instance()->QuestDictionary().Values()) {
    const auto row = TableManager::GetQuest(info->QuestIndex);
    if (!row || row->QuestType != TBL::QuestType_Achievement) continue;
    if (const Shared<QuestEntry> entry = AchievementOf(row->Index)) {
      Set(*entry, *row, info);
    } else {
      AddAchievementQuest(*row, info);
    }
  }
  SortAchievement();
}

void QuestEntryLists::AddAchievementQuest(const QuestRow& row, const Shared<QuestInfo>& info) {
  const Shared<QuestEntry> entry = AddEntry(_Achievements, _AchievementsShown, row);
  Set(*entry, row, info);
  // The record may have changed after Set ranked the entry, so a true answer ranks it again.
  if (QuestManager::Instance()->TakeAchievementProgress(*info)) Update(*entry, info);
}

void QuestEntryLists::AddAchievement(const QuestRow& row, const Shared<QuestInfo>& info) {
  if (const Shared<QuestEntry> entry = AchievementOf(row.Index)) {
    Update(*entry, info);
  } else {
    AddAchievementQuest(row, info);
  }
  SortAchievement();
}

// An achievement that becomes claimable goes from rank 2 to 1 but keeps its place on screen until
// the next sort.
void QuestEntryLists::UpdateAchievement(const QuestRow& row, const Shared<QuestInfo>& info) {
  for (const Shared<QuestEntry>& entry : _Achievements) {
    if (entry->Row->Index == row.Index) Update(*entry, info);
  }
  AchievementsChanged.Emit();
}

void QuestEntryLists::UpdateAchievementQuest(const Shared<QuestInfo>& info) {
  if (!info) return;
  for (const Shared<QuestEntry>& entry : _Achievements) {
    if (entry->Info && entry->Info->QuestIndex == info->QuestIndex) Update(*entry, info);
  }
  SortAchievement();
}

void QuestEntryLists::RemoveAchievement(int32_t questIndex) {
  const auto holds = [questIndex](const Shared<QuestEntry>& entry) {
    return entry->Info && entry->Info->QuestIndex == questIndex;
  };
  // Must run before the erase, which would remove the entry this looks for. The list check keeps a
  // selected main entry that holds the same quest index.
  if (_Selected && holds(_Selected) && std::ranges::find(_Achievements, _Selected) != _Achievements.end()) {
    _Selected = nullptr;
  }
  if (std::erase_if(_Achievements, holds) == 0) return;
  std::erase_if(_AchievementsShown, holds);
  AchievementsChanged.Emit();
}

void QuestEntryLists::SortAchievement() {
  // Starting from arrival order, not the last screen order, makes ties fall the same way every
  // time.
  _AchievementsShown = _Achievements;
  std::ranges::stable_sort(_AchievementsShown, {},
                           [](const Shared<QuestEntry>& entry) { return std::tuple(entry->Rank, entry->Row->Order); });
  AchievementsChanged.Emit();
}

// Sends no signal; the caller gets the old entry back to redraw it. Unmarking comes first because
// the reverse order would leave an entry chosen twice unmarked.
Shared<QuestEntry> QuestEntryLists::Select(const Shared<QuestEntry>& entry) {
  Shared<QuestEntry> before = std::exchange(_Selected, entry);
  if (before) before->Selected = false;
  if (entry) entry->Selected = true;
  return before;
}

}  // namespace farland
