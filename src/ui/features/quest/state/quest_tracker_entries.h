#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/rx/subject.h"
#include "support/shared_record.h"

namespace farland {

struct QuestInfo;

// One quest of the tracker's list, below the main quest line: a story or sub quest under way or offered by an NPC
// nearby, or an achievement to claim.
struct TrackedQuest {
  // Smaller ranks are listed first.
  enum class Rank : int32_t {
    NONE = -1,
    SUB_COMPLETE,
    STORY_COMPLETE,
    GUIDE_COMPLETE,
    ACHIEVEMENT_COMPLETE,
    SUB_RECEIVE,
    STORY_RECEIVE,
    GUIDE_RECEIVE,
    SUB_PROGRESS,
    STORY_PROGRESS,
    GUIDE_PROGRESS
  };

  const TBL::FLM_Quest::Quest* Row = nullptr;
  // None for a quest on offer.
  Shared<QuestInfo> Info;
  Rank Standing = Rank::NONE;
  // The NPC that offers a quest on offer, or -1.
  int32_t ReceiveNpcIndex = -1;
  // A travel to it is under way from its entry.
  bool Travelling = false;
  // Its goal was met by a change rather than on the first display: its entry flashes once, as it next shows it.
  bool FlashDue = false;
  // Its goal was met when it last took a record, so that a later change of a met goal does not flash it again.
  bool Met = false;
};

// The tracker's entries, one per quest. They are ordered by rank, then by quest number, when one is added (and when
// an update completes one); in between an entry keeps its place, whatever its rank becomes.
class QuestTrackerEntries {
 public:
  using QuestRow = TBL::FLM_Quest::Quest;

  // The rank that a record (none for a quest on offer) gives an entry of that row; a main quest or an achievement
  // under way keeps the rank it had.
  static TrackedQuest::Rank RankOf(const QuestRow& row, const QuestInfo* info, TrackedQuest::Rank before);

  void Clear();
  // The quest's entry takes the record, or a new one is made (for a quest on offer, offered by `receiveNpcIndex`);
  // then the list is re-sorted. A finished quest gets none. `isFirst` for the first display after an entry.
  void AddQuestHelperSlot(const QuestRow& row, Shared<QuestInfo> info, bool isFirst, int32_t receiveNpcIndex = -1);
  // The quest's entry takes the record in its place, as a change; re-sorted when `sort`.
  void Update(uint32_t questIndex, Shared<QuestInfo> info, bool sort);
  void RemoveSlot(uint32_t questIndex);
  // Every entry's travel is over.
  void StopTravels();

  bool Has(uint32_t questIndex) const { return questSlotDic.contains(questIndex); }
  Shared<TrackedQuest> Of(uint32_t questIndex) const;
  // By quest number.
  const std::map<uint32_t, Shared<TrackedQuest>>& ByQuest() const { return questSlotDic; }
  // In the order shown.
  const std::vector<Shared<TrackedQuest>>& Shown() const { return _Shown; }

  // While one lives, the notices wait: at its end Changed is told once, then Touched once for each entry still listed
  // that changed meanwhile. A burst of changes so costs the list one pass.
  class Hold {
   public:
    explicit Hold(QuestTrackerEntries& entries) : _Entries(entries) { ++_Entries._Holds; }
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    QuestTrackerEntries& _Entries;
  };

  // The entries or their order changed.
  Subject<> Changed;
  // What that entry shows changed, in its place.
  Subject<Shared<TrackedQuest>> Touched;

 private:
  void Sort();
  // The entry takes the record, and a goal newly met is due to flash unless `isFirst`.
  static void Take(TrackedQuest& entry, Shared<QuestInfo> info, bool isFirst);
  void TellChanged();
  void TellTouched(const Shared<TrackedQuest>& entry);

  std::map<uint32_t, Shared<TrackedQuest>> questSlotDic;
  std::vector<Shared<TrackedQuest>> _Shown;
  int _Holds = 0;
  bool _ChangedDue = false;
  std::vector<Shared<TrackedQuest>> _TouchedDue;
};

}  // namespace farland
