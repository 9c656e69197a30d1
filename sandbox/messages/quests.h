#pragma once

#include <cstdint>

#include <vector>
#include "data/tables/table_enums.h"

#include "data/tables/groups/quest_table.h"
#include "protocol/messages/item_records.h"
#include "sandbox/game/world.h"

namespace farland::sandbox {

// Counts `amount` towards each running quest of that challenge that `unitIndex` serves: a talk with the quest's NPC,
// a kill with a creature of the quest's kind. Tells the client of those that moved.
void AdvanceQuests(World& world, Character& character, TBL::ChallengeType challenge, int32_t unitIndex,
                   int32_t amount = 1);

// The class's first main quest, none for a class without one.
Checked<const TBL::FLM_Quest::Quest> FirstMainQuest(const World& world, const Character& character);
// Marks the tutorial finished: the guided quests that open the class's main chain (those with a step of their own).
// Gives the chain's first quest after them, which the client offers next, or none.
Checked<const TBL::FLM_Quest::Quest> FinishTutorial(World& world, Character& character);
// Marks the tutorial and the main quest after it as finished and the next one as taken, as for a character that has
// come that far: no opening talk is offered.
void SkipOpeningQuest(World& world, Character& character);
// Marks the main chain before `questIndex` as finished and that quest as taken, as for a character that has come that
// far.
void ReachMainQuest(World& world, Character& character, int32_t questIndex);
// Marks the class's whole main chain as finished: no talk, no quest target. For staged characters of tests about
// other things.
void FinishMainQuests(World& world, Character& character);
// One quest of a character's book, as the sandbox keeps it, so that a test can compare the client's with it.
struct QuestRecord {
  int32_t index = 0;
  int32_t progress = 0;
  bool finished = false;  // Rewarded.
  auto operator<=>(const QuestRecord&) const = default;
};
// Those it runs and those it has finished, in the order taken; then the stages of its achievements.
std::vector<QuestRecord> QuestRecords(Character& character);
std::vector<QuestRecord> AchievementRecords(Character& character);

// Puts a quest row's reward items in the bag, and gives each changed stack once, at its new total.
std::vector<ServerItemInfoT> GiveQuestItems(World& world, Character& character, const TBL::FLM_Quest::Quest& row);

}  // namespace farland::sandbox
