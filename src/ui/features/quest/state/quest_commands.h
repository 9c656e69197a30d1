#pragma once

#include <cstdint>
#include <functional>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/table_fwd.h"
#include "support/checked_ptr.h"

namespace farland {

// The requests that change quests and achievements. Each writes its answer into the quest store, the character's
// experience and the bag itself, whoever asked and whether or not a window is still open; a refusal shows its line.
// What the quest requests tell the screens that follow them; each answer is said after the store has taken it.
struct QuestStarted {
  int32_t questIndex = 0;
};
struct QuestRewardTaken {
  int32_t questIndex = 0;
};
// A trigger finished the quest (`fromMap`: a trigger of the map, not a sequence); its record waits in the store's
// `HeldTriggerReward`.
struct QuestTriggerFinished {
  int32_t questIndex = 0;
  bool fromMap = false;
};

namespace quest {

void ReqStartQuest(int32_t questIndex);
// Sends nothing when the rewards do not fit, or name an item that this client does not know.
void ReqRewardQuest(int32_t questIndex);
// A quest that a trigger of the map completes; and the talk's current quest, when a sequence completes it (nothing
// is sent without one).
void ReqRewardQuestByTrigger(int32_t questIndex, int32_t triggerIndex);
void ReqComplteQuestByTrigger(Checked<const TBL::FLM_Quest::Quest> nowQuest);
void ReqGiveUpQuest(int32_t questIndex);
void ReqQuestSkip(int32_t questIndex);
// Tells the server that the player talks to an NPC; a quest that this completes arrives as an update.
void ReqEntityInteraction(int32_t entityId, int32_t entityType);
void ReqRewardAchievement(int32_t achievementIndex);
// `answered` runs once, whatever the answer.
void ReqAchievementList(std::function<void()> answered = {});

// Whether the rewards of that quest row may be claimed now; tells the player why not.
bool CanTakeRewards(int32_t questIndex);

// Writes a reward's answer, which holds totals: the character's whole experience, and each stack of the reward list
// at its count after the reward. The quest, achievement and mission answers share this shape.
template <class Answer>
void TakeRewards(const Answer& answer) {
  if (const auto character = CharacterInfo::Instance()) {
    character->CharInfo.CharExp.Set(static_cast<uint64_t>(answer.CharacterTotalExp()));
  }
  if (const auto items = ItemManager::Instance()) items->ApplyAll(answer.RewardItemList());
}

}  // namespace quest
}  // namespace farland
