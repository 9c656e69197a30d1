#pragma once

#include <cstdint>

#include "tests/scenarios/item_scenario.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {

// A scenario that follows the quest store.
class QuestStoreScenario : public ItemScenario {
 protected:
  static QuestManager& Quests() { return *QuestManager::Instance(); }
  // Until the store holds the quest, finished or not as asked.
  void WaitFor(int32_t questIndex, bool finished) {
    ui.WaitUntil(
        [=] {
          const auto quest = Quests().GetQuestInfo(questIndex);
          return quest && quest->IsFinished() == finished;
        },
        "the quest store");
  }
};

}  // namespace farland
