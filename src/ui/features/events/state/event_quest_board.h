#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/rx/subject.h"
#include "engine/scene/ref.h"
#include "support/checked_ptr.h"
#include "support/shared_record.h"

namespace farland {

struct QuestInfo;

// A quest of an event's board, and the event that its row claims for (0: the first of its quest's kind).
struct EventQuestEntry {
  Checked<const TBL::FLM_Quest::Quest> Quest;
  uint32_t EventIndex = 0;
  bool operator==(const EventQuestEntry&) const = default;
};

// The quests of an event's board in the order their rows were made, kept in step with the quest store. Each filling
// keeps the entries made before and adds the event's quests that have none, in the table's order. While the board is
// shown, a quest of its event that the store gains joins at the end; one that the store loses leaves at once, and
// comes back at the end of the next filling.
class EventQuestBoardEntries {
 public:
  using EventRow = Checked<const TBL::FLM_Event::EventControl>;

  // Follows the quest store while `owner` lives; `event` names the board's event at each change (none: no entries).
  void Follow(Owner owner, std::function<EventRow()> event);
  // The board is shown, its entries claiming for `eventIndex`. False, and nothing changes, without an event.
  bool Fill(uint32_t eventIndex);
  void Hide() { _shown = false; }
  void Clear();

  // In the order they were made, or in ascending quest order.
  std::vector<EventQuestEntry> Entries(bool inQuestOrder) const;
  // The place, in the order they were made, of the first entry whose quest is held and not claimed; -1 for none.
  int FirstUnclaimed() const;

  // The entries changed.
  Subject<> Changed;
  // The store changed a quest that has an entry.
  Subject<> Updated;

 private:
  void Take(const Shared<QuestInfo>& info, bool added);
  void Drop(const Shared<QuestInfo>& info);
  // One more entry, after the others, claiming for the board's event.
  void AddEventQuest(Checked<const TBL::FLM_Quest::Quest> quest);
  bool Has(uint32_t questIndex) const;

  std::function<EventRow()> _event;
  std::vector<EventQuestEntry> _made;
  uint32_t _eventIndex = 0;
  bool _shown = false;
};

}  // namespace farland
