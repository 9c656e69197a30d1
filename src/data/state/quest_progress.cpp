/*
 * Answers questions about the character's quests from two sources: the records by quest index, and
 * lists of quest indexes by NPC. The Add methods fill the NPC lists, and the getters and the mark
 * read them through a copy. Quests tied to a class are found through the selected character's
 * class type and the vars table. The progress object itself is reached through an engine-local
 * slot that holds only a pointer.
 */
#include "data/state/quest_progress.h"

#include <algorithm>
#include <array>

#include "data/state/user_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/engine.h"
#include "foundation/offered.h"

namespace farland {
namespace {

using TBL::FLM_Vars;

struct KeptProgress : Offered<QuestProgress*> {};

// One constant for each class, in the order of TBL::ClassType.
using ClassQuests = std::array<uint32_t FLM_Vars::*, 6>;

// Entries are pointers to members of the vars row, not quest indexes, so the index is read from
// the table at each call. A new class needs an entry in all three arrays, at the same position.
constexpr ClassQuests kLastTutorialQuest = {
    &FLM_Vars::Tutorial_Last_Fighter_QuestIndex, &FLM_Vars::Tutorial_Last_Dancer_QuestIndex,
    &FLM_Vars::Tutorial_Last_Doctor_QuestIndex,  &FLM_Vars::Tutorial_Last_Gunner_QuestIndex,
    &FLM_Vars::Tutorial_Last_Police_QuestIndex,  &FLM_Vars::Tutorial_Last_Engineer_QuestIndex};
constexpr ClassQuests kLastGuideQuest = {
    &FLM_Vars::Focus_Last_Fighter_QuestIndex, &FLM_Vars::Focus_Last_Dancer_QuestIndex,
    &FLM_Vars::Focus_Last_Doctor_QuestIndex,  &FLM_Vars::Focus_Last_Gunner_QuestIndex,
    &FLM_Vars::Focus_Last_Police_QuestIndex,  &FLM_Vars::Focus_Last_Engineer_QuestIndex};
constexpr ClassQuests kAttackGuideQuest = {
    &FLM_Vars::Focus_AttackButton_Fighter_QuestIndex, &FLM_Vars::Focus_AttackButton_Dancer_QuestIndex,
    &FLM_Vars::Focus_AttackButton_Doctor_QuestIndex,  &FLM_Vars::Focus_AttackButton_Gunner_QuestIndex,
    &FLM_Vars::Focus_AttackButton_Police_QuestIndex,  &FLM_Vars::Focus_AttackButton_Engineer_QuestIndex};

const ClassQuests& QuestsOf(ClassQuest quest) {
  switch (quest) {
    case ClassQuest::LastTutorial: return kLastTutorialQuest;
    case ClassQuest::LastGuide: return kLastGuideQuest;
    // Leaves the switch for the last return, so that a path without a case also returns a valid
    // table.
    case ClassQuest::AttackGuide: break;
  }
  return kAttackGuideQuest;
}

// Keeps the order of first arrival, which decides what GetCompleteQuest returns when several
// quests wait.
void AddOnce(std::vector<int32_t>& list, int32_t index) {
  if (std::ranges::find(list, index) == list.end()) list.push_back(index);
}

}  // namespace

QuestProgress* QuestProgress::Kept() {
  // Get yields a pointer to the stored pointer, or null when nothing is offered, so it is tested
  // before the second step.
  QuestProgress* const* kept = EngineLocal<KeptProgress>().Get();
  return kept ? *kept : nullptr;
}

void QuestProgress::Keep(Owner store, QuestProgress& progress) {
  EngineLocal<KeptProgress>().Set(std::move(store), &progress);
}

void QuestProgress::Clear() {
  _records.Clear();
  _NpcQuests.clear();
}

bool QuestProgress::IsQuestClear(int32_t questIndex) const {
  const auto quest = GetQuestInfo(questIndex);
  return quest && quest->CompletedState;
}

// Not the opposite of IsQuestClear: for a quest without a record both return false.
bool QuestProgress::IsQuestRun(int32_t questIndex) const {
  const auto quest = GetQuestInfo(questIndex);
  return quest && !quest->CompletedState;
}

int32_t QuestProgress::GetCurrentMainQuestTeleportIndex() const {
  for (const auto& quest : _records.Values()) {
    const auto row = TableManager::GetQuest(quest->QuestIndex);
    // Tests the reward and not the goal, so a main quest that is met but unpaid still counts.
    // Quests without a table row are passed over.
    if (row && row->QuestType == TBL::QuestType_Main && !quest->Reward) return static_cast<int32_t>(row->SaveTeleport);
  }
  return 0;
}

int32_t QuestProgress::OfMyClass(ClassQuest quest) {
  const auto stats = TableManager::GetDefaultClassStat(UserInfo::Instance()->SelectCharType);
  // This range check guards the array access below: a class type outside it would index past the
  // six entries.
  if (!stats || stats->ClassType < TBL::ClassType_Fighter || stats->ClassType > TBL::ClassType_Engineer) return -1;
  // The arrays start with the fighter, hence the minus one: class type 3 reads element 2, the
  // doctor's quest.
  return static_cast<int32_t>((*TableManager::Vars()).*QuestsOf(quest)[static_cast<size_t>(stats->ClassType) - 1]);
}

bool QuestProgress::IsClassQuestClear(ClassQuest quest) const {
  const int32_t index = OfMyClass(quest);
  // An unknown class gives -1, for which the record lookup finds nothing, so the answer is false.
  // Only 0 counts as cleared without a record.
  return index == 0 || IsQuestClear(index);
}

// Types other than story and sub are ignored and create no entry for the NPC; for those two, the
// first quest creates it.
void QuestProgress::AddReceiveQuest(TBL::QuestType questType, int32_t entityID, int32_t questID) {
  if (questType == TBL::QuestType_Story) AddOnce(_NpcQuests[entityID].receiveStory, questID);
  if (questType == TBL::QuestType_Sub) AddOnce(_NpcQuests[entityID].receiveSub, questID);
}

void QuestProgress::AddCompleteQuest(TBL::QuestType questType, int32_t entityID, int32_t questID) {
  if (questType == TBL::QuestType_Story) AddOnce(_NpcQuests[entityID].completeStory, questID);
  if (questType == TBL::QuestType_Sub) AddOnce(_NpcQuests[entityID].completeSub, questID);
}

void QuestProgress::AddLockQuest(int32_t entityID, int32_t questID) { AddOnce(_NpcQuests[entityID].locked, questID); }

QuestProgress::NpcQuests QuestProgress::QuestsOfNpc(int32_t entityID) const {
  // Uses find because indexing would insert an empty entry, which a const method cannot do. An
  // unknown NPC gets empty lists.
  const auto found = _NpcQuests.find(entityID);
  return found == _NpcQuests.end() ? NpcQuests{} : found->second;
}

std::vector<int32_t> QuestProgress::GetReceiveQuest(int32_t entityID) const {
  const NpcQuests npc = QuestsOfNpc(entityID);
  std::vector<int32_t> quests = npc.receiveStory;
  quests.insert(quests.end(), npc.receiveSub.begin(), npc.receiveSub.end());
  return quests;
}

int32_t QuestProgress::GetCompleteQuest(int32_t entityID) const {
  const NpcQuests npc = QuestsOfNpc(entityID);
  if (!npc.completeStory.empty()) return npc.completeStory.front();
  // 0 stands for no quest to hand in.
  return npc.completeSub.empty() ? 0 : npc.completeSub.front();
}

// The first list that is not empty decides, and completion outranks type: an NPC with a sub quest
// to hand in and a story quest to give shows the completed sub mark. Locked quests alone give a
// mark that is shown but not enabled.
QuestMark QuestProgress::GetQuestMark(int32_t entityID) const {
  const auto mark = [](TBL::QuestType type, bool isComplete) {
    return QuestMark{.Show = true, .QuestType = type, .IsComplete = isComplete, .IsEnable = true};
  };
  const NpcQuests npc = QuestsOfNpc(entityID);
  if (!npc.completeStory.empty()) return mark(TBL::QuestType_Story, true);
  if (!npc.completeSub.empty()) return mark(TBL::QuestType_Sub, true);
  if (!npc.receiveStory.empty()) return mark(TBL::QuestType_Story, false);
  if (!npc.receiveSub.empty()) return mark(TBL::QuestType_Sub, false);
  return {.Show = !npc.locked.empty()};
}

}  // namespace farland
