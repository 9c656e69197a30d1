#include "ui/features/events/state/event_quest_board.h"

#include <algorithm>
#include <utility>

#include "data/tables/groups/event_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "ui/features/events/state/event_quest_manager.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {

void EventQuestBoardEntries::Follow(Owner owner, std::function<EventRow()> event) {
  _event = std::move(event);
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  quests->QuestDictionary().Added.Subscribe(owner,
                                            [this](int32_t, const Shared<QuestInfo>& info) { Take(info, true); });
  quests->QuestDictionary().Removed.Subscribe(owner, [this](int32_t, const Shared<QuestInfo>& info) { Drop(info); });
  quests->QuestSubject().Subscribe(std::move(owner), [this](const Shared<QuestInfo>& info) { Take(info, false); });
}

bool EventQuestBoardEntries::Fill(uint32_t eventIndex) {
  _shown = true;
  _eventIndex = eventIndex;
  const EventRow event = _event ? _event() : nullptr;
  if (!event) return false;
  for (EventQuestEntry& entry : _made) entry.EventIndex = eventIndex;
  for (const auto& row : TableManager::GetEventQuest(event)) {
    const auto quest = TableManager::GetQuest(row->QuestIndex);
    if (quest && !Has(quest->Index)) AddEventQuest(quest);
  }
  Changed.Emit();
  return true;
}

void EventQuestBoardEntries::Clear() {
  _made.clear();
  Changed.Emit();
}

std::vector<EventQuestEntry> EventQuestBoardEntries::Entries(bool inQuestOrder) const {
  std::vector<EventQuestEntry> entries = _made;
  if (inQuestOrder)
    std::ranges::stable_sort(entries, {}, [](const EventQuestEntry& entry) { return entry.Quest->Index; });
  return entries;
}

int EventQuestBoardEntries::FirstUnclaimed() const {
  const auto quests = QuestManager::Instance();
  const auto found = std::ranges::find_if(_made, [&](const EventQuestEntry& entry) {
    const auto info = quests ? quests->GetQuestInfo(static_cast<int32_t>(entry.Quest->Index)) : nullptr;
    return info && !info->Reward;
  });
  return found == _made.end() ? -1 : static_cast<int>(found - _made.begin());
}

void EventQuestBoardEntries::Take(const Shared<QuestInfo>& info, bool added) {
  const EventRow event = _event ? _event() : nullptr;
  const auto eventQuests = EventQuestManager::Instance();
  if (!info || !event || !eventQuests || !eventQuests->IsQuestOfEvent(info->QuestIndex, *event)) return;
  if (Has(static_cast<uint32_t>(info->QuestIndex))) return Updated.Emit();
  const auto quest = TableManager::GetQuest(info->QuestIndex);
  if (!quest || !added || !_shown) return;
  AddEventQuest(quest);
  Changed.Emit();
}

void EventQuestBoardEntries::AddEventQuest(Checked<const TBL::FLM_Quest::Quest> quest) {
  _made.push_back({quest, _eventIndex});
}

void EventQuestBoardEntries::Drop(const Shared<QuestInfo>& info) {
  if (!info) return;
  const auto questIndex = static_cast<uint32_t>(info->QuestIndex);
  if (std::erase_if(_made, [&](const EventQuestEntry& entry) { return entry.Quest->Index == questIndex; }) > 0)
    Changed.Emit();
}

bool EventQuestBoardEntries::Has(uint32_t questIndex) const {
  return std::ranges::any_of(_made, [&](const EventQuestEntry& entry) { return entry.Quest->Index == questIndex; });
}

}  // namespace farland
