#pragma once

#include <cstdint>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/rx/subject.h"
#include "support/shared_record.h"

namespace farland {

struct QuestInfo;

// One entry of the quest window's lists: a quest's table row, the record it was last set from (none for a main quest
// not taken yet) and what that record settled into when it was set.
struct QuestEntry {
  // Ranks: 0 a main quest not taken yet; 1 an achievement to claim; 2 in progress; 3 finished.
  static constexpr int32_t kPlaceholder = 0, kClaimable = 1, kInProgress = 2, kFinished = 3;

  const TBL::FLM_Quest::Quest* Row = nullptr;
  Shared<QuestInfo> Info;
  int32_t Rank = kPlaceholder;
  // An achievement's progress as it was settled, a level goal counting the character's level.
  int64_t Progress = 0;
  // A secret quest not reached yet, or one just given up: it keeps its place but is not shown.
  bool Hidden = false;
  bool Selected = false;
};

// The quest window's two lists, main (main, story and sub quests) and achievements. Entries stay once listed: a main
// quest that leaves the store keeps its entry (hidden once given up), and only an achievement stage that leaves the
// store loses its own. Each list is ordered by rank at the moments named below, and in between a new entry stands
// last; the selection is one entry of either list.
class QuestEntryLists {
 public:
  using QuestRow = TBL::FLM_Quest::Quest;

  // The rank that a record settles an entry of that row into; an achievement's progress is settled on the way.
  // Other kinds keep the rank they had.
  static int32_t RankOf(const QuestRow& row, QuestInfo& info, int32_t rank, int64_t& progress);

  void Clear();

  // The main list: the story line of the store, each entry set afresh (a secret quest shows once reached), and for a
  // finished and paid quest whose next main quests are not all held, those not listed yet, as quests not taken. With
  // nothing in the store, the class's first quest. Not re-sorted.
  void MakeMainQuestList();
  // A story-line record joined the store: its entry takes it, or a new one stands last; then the list is re-sorted.
  void AddMain(const QuestRow& row, const Shared<QuestInfo>& info);
  // A story-line record changed in place: the entries of that quest take it; then the list is re-sorted, when that
  // moves anything.
  void UpdateMain(const QuestRow& row, const Shared<QuestInfo>& info);
  // Rank, then kind, then the later quest first.
  void SortQuest();
  // The given-up entry is hidden; the first entry still shown is the next selection.
  Shared<QuestEntry> HideGivenUp();

  // The achievements of the store, each set afresh, the new ones last; then re-sorted.
  void MakeAchievementQuestList();
  // An achievement joined the store: its entry takes it, or a new one is made; then re-sorted.
  void AddAchievement(const QuestRow& row, const Shared<QuestInfo>& info);
  // An achievement changed in place: the entries of that quest take it, with no re-sort.
  void UpdateAchievement(const QuestRow& row, const Shared<QuestInfo>& info);
  // The entries that hold that record take it again; then re-sorted.
  void UpdateAchievementQuest(const Shared<QuestInfo>& info);
  // The entries that hold that quest leave the list, and the selection with them.
  void RemoveAchievement(int32_t questIndex);
  // Rank, then the table's order; equal ones in the order they were listed.
  void SortAchievement();

  // In the order on screen.
  const std::vector<Shared<QuestEntry>>& Main() const { return _MainShown; }
  const std::vector<Shared<QuestEntry>>& Achievements() const { return _AchievementsShown; }
  // In the order they were listed.
  const std::vector<Shared<QuestEntry>>& MainByArrival() const { return _Main; }
  const std::vector<Shared<QuestEntry>>& AchievementsByArrival() const { return _Achievements; }
  Shared<QuestEntry> MainOf(uint32_t questIndex) const;
  // The achievement entry whose record is that quest's.
  Shared<QuestEntry> AchievementHolding(int32_t questIndex) const;

  // Selects an entry of either list, or none; gives the one selected before.
  Shared<QuestEntry> Select(const Shared<QuestEntry>& entry);
  const Shared<QuestEntry>& Selection() const { return _Selected; }

  // A list changed: its entries, their order or what they show. The main list tells apart an entry whose order and
  // place stay and whose look changed: MainTouched.
  Subject<> MainChanged;
  Subject<Shared<QuestEntry>> MainTouched;
  Subject<> AchievementsChanged;

 private:
  // An entry takes a record as a whole (and shows or hides by it), or only its state.
  void Set(QuestEntry& entry, const QuestRow& row, Shared<QuestInfo> info) const;
  void Update(QuestEntry& entry, Shared<QuestInfo> info) const;
  Shared<QuestEntry> AddEntry(std::vector<Shared<QuestEntry>>& arrival, std::vector<Shared<QuestEntry>>& shown,
                              const QuestRow& row);
  void FillMainQuietly();
  // A finished and paid quest whose next main quests are not all held lists those not listed yet, as not taken.
  void CheckCompleteQuest(const QuestInfo& info, const QuestRow& row);
  // A main quest not taken yet, last.
  void AddInitMainQuest(const QuestRow& row);
  // A new entry set from that record, last.
  void AddMainQuest(const QuestRow& row, const Shared<QuestInfo>& info);
  // A new achievement entry set from that record, last, with a level goal's progress settled; the caller re-sorts.
  void AddAchievementQuest(const QuestRow& row, const Shared<QuestInfo>& info);
  Shared<QuestEntry> AchievementOf(uint32_t questIndex) const;

  std::vector<Shared<QuestEntry>> _Main, _MainShown, _Achievements, _AchievementsShown;
  // The main list is in its sorted order: no entry joined it, and no rank changed, since the last sort.
  bool _MainSorted = true;
  Shared<QuestEntry> _Selected;
};

}  // namespace farland
