#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/state/record_store.h"
#include "data/tables/table_enums.h"
#include "engine/scene/ref.h"

namespace farland {

// The character's standing in one quest, achievement or mission.
struct QuestInfo {
  // The values of CompletedType. Those from 0 up are the server's Q_COMPLETED_STATE_TYPE.
  static constexpr int32_t kNoMission = -1, kOffered = 0, kRunning = 1, kSucceeded = 2, kRewarded = 3;

  int32_t QuestIndex = 0;
  int64_t ProgresValue = 0;
  bool CompletedState = false;  // The goal of a quest or achievement is met.
  int32_t CompletedType = kNoMission;
  bool Reward = false;  // Taken.

  bool IsFinished() const { return CompletedState && Reward; }
};

// What to draw over an NPC's head.
struct QuestMark {
  bool Show = false;
  TBL::QuestType QuestType = TBL::QuestType_Story;
  bool IsComplete = false;
  bool IsEnable = false;

  bool operator==(const QuestMark&) const = default;
};

// The quests that each class ends its tutorial, its guides and its attack lessons with.
enum class ClassQuest { LastTutorial, LastGuide, AttackGuide };

// The character's quest records, and what each NPC hands out, takes back and keeps locked: what the world's units and
// triggers and the field read. The quest store holds it, fills it from the server and clears it for the next
// character; the world reaches it while that store lives.
class QuestProgress {
 public:
  // That of the live quest store; null while there is none.
  static QuestProgress* Kept();
  // Offers `progress` as the one kept, until `store` is gone.
  static void Keep(Owner store, QuestProgress& progress);

  RecordStore<int32_t, QuestInfo>& Records() { return _records; }
  const RecordStore<int32_t, QuestInfo>& Records() const { return _records; }
  // Forgets the records and what the NPCs hand out.
  void Clear();

  Shared<QuestInfo> GetQuestInfo(int32_t questIndex) const { return _records.GetUnlessNegative(questIndex); }
  // Held, and its goal is met.
  bool IsQuestClear(int32_t questIndex) const;
  // Held, and its goal is not met yet.
  bool IsQuestRun(int32_t questIndex) const;
  // The teleport that the first main quest whose reward waits saves, or 0.
  int32_t GetCurrentMainQuestTeleportIndex() const;

  // The quest of the character's class, 0 for a class without one, -1 when the class is unknown.
  static int32_t OfMyClass(ClassQuest quest);
  // A class without such a quest has none to finish, or what it unlocks could never open.
  bool IsClassQuestClear(ClassQuest quest) const;

  // What each kind of NPC hands out, takes back and keeps locked. `entityID` is its unit index.
  void AddReceiveQuest(TBL::QuestType questType, int32_t entityID, int32_t questID);
  void AddCompleteQuest(TBL::QuestType questType, int32_t entityID, int32_t questID);
  void AddLockQuest(int32_t entityID, int32_t questID);
  void ClearReceiveAndCompleteList(int32_t entityID) { _NpcQuests.erase(entityID); }
  // Story quests come before sub quests.
  std::vector<int32_t> GetReceiveQuest(int32_t entityID) const;
  int32_t GetCompleteQuest(int32_t entityID) const;
  std::vector<int32_t> GetLockQuest(int32_t entityID) const { return QuestsOfNpc(entityID).locked; }
  QuestMark GetQuestMark(int32_t entityID) const;

 private:
  struct NpcQuests {
    std::vector<int32_t> receiveStory, receiveSub, completeStory, completeSub, locked;
  };

  NpcQuests QuestsOfNpc(int32_t entityID) const;

  RecordStore<int32_t, QuestInfo> _records;
  std::unordered_map<int32_t, NpcQuests> _NpcQuests;
};

}  // namespace farland
