#include "data/state/character_info.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/quest/quest_commands.h"
#include "ui/features/quest/quest_manager.h"
#include "ui/features/quest/quest_ui.h"

namespace farland {
namespace {

constexpr int32_t kElder = 30002, kMeetTheElder = 1001, kSlimes = 1002, kMirasCart = 2001;

QuestManager& Quests() { return *QuestManager::Instance(); }

class QuestScenario : public ItemScenario {
 protected:
  void WaitFor(int32_t questIndex, bool finished) {
    ui.WaitUntil(
        [=] {
          const auto quest = Quests().GetQuestInfo(questIndex);
          return quest && quest->IsFinished() == finished;
        },
        "the quest store");
  }
  static int32_t Elder() {
    const auto elder = EntityManager::Instance()->GetEntityByUnitIndex(kElder);
    return elder ? elder->EntityId : 0;
  }
};

TEST_F(QuestScenario, TheElderSendsANewcomerOutAndPaysInTheBag) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  quest::ReqStartQuest(kMeetTheElder);
  WaitFor(kMeetTheElder, false);
  EXPECT_EQ(Quests().GetNowMainQuestIndex(), kMeetTheElder);

  quest::ReqEntityInteraction(Elder(), kElder);
  ui.WaitUntil([] { return Quests().IsQuestClear(kMeetTheElder); }, "the talk");
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  quest::ReqRewardQuest(kMeetTheElder);
  WaitFor(kMeetTheElder, true);
  EXPECT_EQ(CharacterInfo::Instance()->CharInfo.CharExp.Get(), static_cast<uint64_t>(anna.exp));
  EXPECT_EQ(Items().GetItemCountByIndex(kPotion), potions + 3);
  ExpectSameItems(anna);

  quest::ReqStartQuest(kSlimes);
  WaitFor(kSlimes, false);
  quest::ReqQuestSkip(kSlimes);
  WaitFor(kSlimes, true);
  EXPECT_EQ(Quests().GetQuestInfo(kSlimes)->CompletedType, QuestInfo::kRewarded);
  ExpectSameItems(anna);

  quest::ReqStartQuest(kMirasCart);
  WaitFor(kMirasCart, false);
  quest::ReqGiveUpQuest(kMirasCart);
  ui.WaitUntil([] { return !Quests().GetQuestInfo(kMirasCart); }, "the give-up");
}

// The window lists what the store holds, offers the claim once the goal is met, and pays into the bag.
TEST_F(QuestScenario, TheQuestWindowShowsTheChainAndClaimsAReward) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ASSERT_TRUE(QuestUI::IsOpen());
  ASSERT_EQ(QuestUI::Instance()->MainEntries().size(), 1u);  // The class's first quest, not yet taken.
  EXPECT_TRUE(ui.Shows("A Word with the Elder"));
  EXPECT_FALSE(ui.IsShown("RewardBtn"));
  EXPECT_FALSE(ui.IsShown("GiveUpBtn"));

  quest::ReqStartQuest(kMeetTheElder);
  WaitFor(kMeetTheElder, false);
  quest::ReqEntityInteraction(Elder(), kElder);
  ui.WaitUntil([] { return Quests().IsQuestClear(kMeetTheElder); }, "the talk");
  ui.Tap("Toggle_Story");
  ui.Run(0.3);
  ui.Tap("Toggle_Main");
  ui.Run(0.3);
  ASSERT_EQ(QuestUI::Instance()->MainEntries().size(), 1u);  // Filled again, not listed twice.
  ui.WaitForShown("RewardBtn");
  ui.Screenshot("quest_window");
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  ui.Tap("RewardBtn");
  WaitFor(kMeetTheElder, true);
  EXPECT_EQ(Items().GetItemCountByIndex(kPotion), potions + 3);
  ExpectSameItems(anna);
  ui.Run(2.5);
  ui.WaitForHidden("RewardBtn");
  // The next quest of the chain waits as a placeholder.
  ui.Tap("Toggle_Story");
  ui.Run(0.2);
  ui.Tap("Toggle_Main");
  ui.Run(0.2);
  EXPECT_TRUE(QuestUI::Instance()->MainEntryOf(kSlimes));
}

TEST_F(QuestScenario, AQuestTakenOutOfTurnIsRefusedAndNothingWaits) {
  PlayAs(kFighter);
  WaitUntilFree();
  quest::ReqStartQuest(kSlimes);
  quest::ReqRewardQuest(kMeetTheElder);
  ui.Run(0.5);
  EXPECT_FALSE(Quests().GetQuestInfo(kSlimes));
  EXPECT_FALSE(Quests().GetQuestInfo(kMeetTheElder));
  ui.Screenshot("quest_refused");
}

}  // namespace
}  // namespace farland
