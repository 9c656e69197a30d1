// The quests, achievements and missions that follow a login. They add and update, and never remove.

#include "data/state/user_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/register.h"
#include "net/dispatch/skipped.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "rules/classifications.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {
namespace {

using QuestRow = QuestManager::QuestRow;

// Goes by the progress number, not by a completed flag: with a ChallengeValue of 10, a story line
// quest at 9 is still running, while at 10 or 12 it awaits hand-in.
bool AwaitsHandIn(const QuestRow& row, int64_t progress) {
  return FLM_Extentions::IsStoryLine(row.QuestType) && progress >= row.ChallengeValue;
}

// The completed lists give just an index, so the record is rebuilt from the row with its progress
// at the goal. Reward being true keeps it from being listed as waiting for a reward.
Shared<QuestInfo> Finished(const QuestRow& row) {
  return Share(QuestInfo{.QuestIndex = static_cast<int32_t>(row.Index),
                         .ProgresValue = row.ChallengeValue,
                         .CompletedState = true,
                         .Reward = true});
}

// The emptiness test must come first, since front() on an empty vector is undefined. Lists such as
// {} and {0} end the chain, {205} does not.
bool EndsItsChain(const QuestRow& row) { return row.NextQuestIndex.empty() || row.NextQuestIndex.front() == 0; }

}  // namespace

FARLAND_HANDLER(STC_QUEST_RUN_LIST_NTF, packet) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  const QuestManager::Burst burst(*quests);
  for (const auto& entry : packet.QuestRunList()) {
    quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = entry.QuestIndex(),
                                         .ProgresValue = entry.ProgresValue(),
                                         .CompletedState = entry.CompletedState()}));
    const auto row = TableManager::GetQuest(entry.QuestIndex());
    if (row && AwaitsHandIn(*row, entry.ProgresValue())) quests->AddCompleteQuestList(entry.QuestIndex());
  }
}

FARLAND_HANDLER(STC_QUEST_COM_LIST_NTF, packet) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  {
    // The inner scope ends the burst before the tutorial flag is read below.
    const QuestManager::Burst burst(*quests);
    for (const auto& entry : packet.QuestComList()) {
      if (const auto row = KnownRow(TableManager::GetQuest, "quest", entry.QuestIndex())) {
        quests->AddQuestInfo(Finished(*row));
      }
    }
  }
  // Has to follow the loop, because the class's last tutorial quest may itself be in this list.
  UserInfo::Instance()->IsEndTutorial = quests->IsTutorialClear();
}

// An achievement whose chain goes on is represented by its running successor.
FARLAND_HANDLER(STC_ACHIEVEMENT_COM_LIST_NTF, packet) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  const QuestManager::Burst burst(*quests);
  for (const int32_t index : packet.AchievementComList()) {
    // A record already held stays as it is and is not overwritten by a finished one.
    if (quests->GetQuestInfo(index)) continue;
    const auto row = KnownRow(TableManager::GetQuest, "achievement", index);
    if (row && EndsItsChain(*row)) quests->AddQuestInfo(Finished(*row));
  }
}

// These matter only to the request that they answer.
FARLAND_EMPTY_HANDLER(STC_ACHIEVEMENT_LIST_NAK);
FARLAND_EMPTY_HANDLER(STC_MISSION_LIST_NAK);

}  // namespace farland
