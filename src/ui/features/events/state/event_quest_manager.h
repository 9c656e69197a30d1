#pragma once

#include <cstdint>
#include <vector>

#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/rx/observable.h"
#include "engine/rx/observable_map.h"
#include "engine/rx/subject.h"
#include "support/checked_ptr.h"

namespace farland {

struct QuestInfo;

// What the row of an event quest shows: its stage, the progress it counts and its bar from 0 to 1.
struct EventQuestProgress {
  enum class Stage { NotHeld, Running, Claimable, Claimed };
  Stage stage = Stage::NotHeld;
  int64_t value = 0;
  float share = 0;
};

// The running events of the event-quest kinds, and under each the quest store's own records of its quests, in the
// order they were filed. It asks the server to start an event's missing quests, and claims their rewards.
class EventQuestManager : public SessionSingleton<EventQuestManager> {
 public:
  using EventRow = Checked<const TBL::FLM_Event::EventControl>;

  void Init() override;

  const ObservableMap<uint32_t, EventRow>& eventQuestDictionary() const { return _eventQuestDictionary; }
  const ObservableMap<uint32_t, std::vector<Shared<QuestInfo>>>& eventQuestListDictionary() const {
    return _eventQuestListDictionary;
  }

  // Registering twice changes nothing but the stored row.
  void AddEventQuestControl(EventRow eventControl);
  void CheckRequestEventQuest(EventRow eventControl);
  static void ReqStartQuestList(const std::vector<int32_t>& questIndexList);
  // Each files the record, then pushes the marks; within a burst of the quest store's changes the marks are pushed
  // once, at its end, as they read the whole store.
  void AddQuest(const Shared<QuestInfo>& questInfo);
  void UpdateQuest(const Shared<QuestInfo>& questInfo);
  void DeleteQuest(const Shared<QuestInfo>& questInfo);
  // Tells each event whether one of its quests can be claimed, and whether any can.
  void CheckAlram();
  const Subject<uint32_t, bool>& EventQuestAlarm() const { return _EventQuestAlarm; }
  Observable<bool> IsEventQuestAlram;
  // Some quest of the first event row of that kind, which its fixed board shows, waits to be claimed, whether this
  // store registered the event or not.
  static bool RewardWaitsOnFirstOf(TBL::EventSubType kind);
  // The same for the first event of the event-quest kind, after each change of the quest store.
  const Observable<bool>& IsGetRewardOk() const { return _IsGetRewardOk; }
  // Forgets an ended event and removes its quests from the quest store.
  void DeleteEventQuestInfo(uint32_t eventIndex);
  // Removes the event-type quests of that event from the quest store, and keeps the event registered.
  void DeleteEventQuests(EventRow eventControl);
  EventRow GetEventQuestControl(uint32_t eventIndex) const;
  bool IsQuestOfEvent(int32_t questIndex, const TBL::FLM_Event::EventControl& event) const;
  // Whether a quest is one of that event's, and the event of an event-quest kind; event 0 stands for the first event
  // row of each event-quest kind.
  bool IsQuestOfEventQuestKind(int32_t questIndex, uint32_t eventIndex) const;
  // How far a quest has come: a level quest not yet done counts the character's level. A held quest whose bar is full
  // is marked complete in the quest store's own record, so that every reader of the record sees it.
  static EventQuestProgress CheckProgress(const TBL::FLM_Quest::Quest& quest, const Shared<QuestInfo>& info);

  // Claims a quest's reward after the bag tests. The answer always marks the quest claimed, and starts its follow-up.
  void ReqRewardQuest(int32_t questIndex);
  // The first claimable event quest of the quest store, whatever event it belongs to.
  void RewardFirstClaimable();

 private:
  void OnCreate() override;
  Shared<QuestInfo> FirstClaimable() const;
  // Files a record under each registered event that it belongs to, once.
  void File(const Shared<QuestInfo>& questInfo);
  // The marks at once, or at the end of the quest store's burst.
  void TellAlarms();

  ObservableMap<uint32_t, EventRow> _eventQuestDictionary;
  ObservableMap<uint32_t, std::vector<Shared<QuestInfo>>> _eventQuestListDictionary;
  Subject<uint32_t, bool> _EventQuestAlarm;
  Observable<bool> _IsGetRewardOk;
  bool _Subscribed = false;
  bool _AlarmsDue = false;
};

}  // namespace farland
