#include "data/state/character_info.h"
#include "sandbox/messages/quests.h"
#include "solo/directing_pauses.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/quest/quest_commands.h"
#include "ui/features/quest/quest_event_ui.h"
#include "ui/features/quest/quest_item_slot.h"
#include "ui/features/quest/quest_manager.h"
#include "ui/features/quest/quest_ui.h"
#include "ui/framework/reward_displayer.h"

namespace farland {
namespace {

constexpr int32_t kElder = 30002, kMeetTheElder = 1001, kSlimes = 1002, kRaiders = 1003, kMirasCart = 2001;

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
  // Waits for the line to be typed out, then taps on.
  void Talk(std::string_view line) {
    ui.WaitForText(line);
    ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
    ui.Tap(ui.IsShown("MyNext") ? "MyNext" : "YouNext");
    ui.Run(0.2);
  }
  // The reward window of a talk's end: the bag must hold it once the window has gone.
  void TakeReward(int32_t questIndex) {
    ui.WaitUntil([] { return RewardDisplayer::IsOpen(); }, "the reward window");
    ui.Run(2.5);  // It closes by itself.
    WaitFor(questIndex, true);
  }
  // A character who has met the elder and is on the slime hunt.
  sandbox::Character& PlayOnTheChain() {
    sandbox::Character& anna = Stage(kFighter, "Anna", true);
    sandbox::SkipOpeningQuest(World(), anna);
    EnterWorld(anna);
    return anna;
  }
  static int32_t Elder() {
    const auto elder = EntityManager::Instance()->GetEntityByUnitIndex(kElder);
    return elder ? elder->EntityId : 0;
  }
};

// A main quest may be skipped, paid as if done; a side quest given up from the quest window.
TEST_F(QuestScenario, AMainQuestIsSkippedAndASideQuestGivenUp) {
  sandbox::Character& anna = PlayOnTheChain();
  WaitUntilFree();
  WaitFor(kSlimes, false);
  quest::ReqQuestSkip(kSlimes);
  WaitFor(kSlimes, true);
  EXPECT_EQ(Quests().GetQuestInfo(kSlimes)->CompletedType, QuestInfo::kRewarded);
  EXPECT_EQ(CharacterInfo::Instance()->CharInfo.CharExp.Get(), static_cast<uint64_t>(anna.exp));
  ExpectSameItems(anna);

  quest::ReqStartQuest(kMirasCart);
  WaitFor(kMirasCart, false);
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ui.Tap(QuestUI::Instance()->MainEntryOf(kMirasCart)->Object());
  ui.Run(0.2);
  ui.Tap("GiveUpBtn");
  ui.WaitForText("Give up this quest?");
  ui.Run(0.3);
  ui.Tap("Button_OK");
  ui.WaitUntil([] { return !Quests().GetQuestInfo(kMirasCart); }, "the give-up");
  // The detail shows a quest that is still listed, never the one given up.
  ASSERT_TRUE(QuestUI::Instance()->Selected());
  EXPECT_TRUE(QuestUI::Instance()->Selected()->Object().ActiveSelf());
  EXPECT_FALSE(ui.IsShown("GiveUpBtn"));
}

// A newcomer is met by the opening scene and the elder's first talk, and the first quest is taken at its end.
TEST_F(QuestScenario, ANewcomerIsGreetedAndTakesTheFirstQuest) {
  sandbox::Character& anna = PlayAs(kFighter, "Anna", true);
  ui.WaitForText("Emberfall wakes");
  EXPECT_TRUE(DirectingPauses::Get().LogicPause);
  Talk("Emberfall wakes");
  Talk("Another traveller");
  ui.WaitForText("So you are the newcomer. Welcome to Emberfall, Anna.");
  ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
  ui.Screenshot("quest_talk");
  Talk("So you are the newcomer.");
  Talk("I heard you need a strong arm, elder.");  // The fighter's own line.
  Talk("I am Osric.");
  WaitFor(kMeetTheElder, false);
  ui.WaitForHidden("BaseYou");
  EXPECT_FALSE(DirectingPauses::Get().LogicPause);
  EXPECT_FALSE(DirectingPauses::Get().InputPause);

  // The helper walks the newcomer to the elder, whose talk ends the quest.
  ui.WaitForShown("QuestTitle");
  ui.Screenshot("quest_helper");
  ui.Tap("BgBtn");
  Talk("You found me.");
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  ui.WaitUntil([] { return RewardDisplayer::IsOpen(); }, "the reward window");
  ui.Run(0.8);
  ui.Screenshot("quest_reward");
  ui.Run(1.7);
  WaitFor(kMeetTheElder, true);
  EXPECT_EQ(Items().GetItemCountByIndex(kPotion), potions + 3);
  ExpectSameItems(anna);
  // And the chain goes on at once.
  Talk("Bog slimes have crept out");
  Talk("Drive five of them back, Anna");
  Talk("Leave it to me.");
  WaitFor(kSlimes, false);
}

// The window lists what the store holds, offers the claim once the goal is met, and pays into the bag.
TEST_F(QuestScenario, TheQuestWindowShowsTheChainAndClaimsAReward) {
  sandbox::Character& anna = PlayOnTheChain();
  WaitUntilFree();
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ASSERT_TRUE(QuestUI::IsOpen());
  // The first quest is done and the second under way.
  ASSERT_EQ(QuestUI::Instance()->MainEntries().size(), 2u);
  ASSERT_TRUE(QuestUI::Instance()->MainEntryOf(kSlimes));
  EXPECT_TRUE(ui.Shows("(0/5)"));
  EXPECT_FALSE(ui.IsShown("RewardBtn"));
  EXPECT_FALSE(ui.IsShown("GiveUpBtn"));
  ui.Tap("CloseBtn");
  ui.Run(0.5);

  // A main quest whose goal is met is reported in its talk at once.
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kSlime, 5);
  Talk("The fields are quiet again.");
  TakeReward(kSlimes);
  Talk("The slimes were fleeing something.");
  Talk("Then I will break their camp.");
  WaitFor(kRaiders, false);

  // A side quest is claimed in the window.
  quest::ReqStartQuest(kMirasCart);
  WaitFor(kMirasCart, false);
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kGoblin, 4);
  ui.WaitUntil([] { return Quests().IsQuestClear(kMirasCart); }, "the hunt");
  Talk("A map? Taken from a goblin?");  // The raiders fell too.
  TakeReward(kRaiders);
  Talk("The goblins marked a door");
  ui.WaitForHidden("BaseYou");
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ASSERT_EQ(QuestUI::Instance()->MainEntries().size(), 5u);  // Filled again, never listed twice.
  ui.Tap(QuestUI::Instance()->MainEntryOf(kMirasCart)->Object());
  ui.WaitForShown("RewardBtn");
  EXPECT_TRUE(ui.Shows("(4/4)"));
  ui.Screenshot("quest_window");
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  ui.Tap("RewardBtn");
  WaitFor(kMirasCart, true);
  EXPECT_EQ(Items().GetItemCountByIndex(kPotion), potions + 2);
  ExpectSameItems(anna);
  ui.Run(2.5);
  ui.WaitForHidden("RewardBtn");
}

TEST_F(QuestScenario, AQuestTakenOutOfTurnIsRefusedAndNothingWaits) {
  PlayOnTheChain();
  WaitUntilFree();
  quest::ReqStartQuest(kRaiders);
  quest::ReqRewardQuest(kSlimes);
  ui.Run(0.5);
  EXPECT_FALSE(Quests().GetQuestInfo(kRaiders));
  EXPECT_FALSE(Quests().GetQuestInfo(kSlimes)->Reward);
  ui.Screenshot("quest_refused");
}

}  // namespace
}  // namespace farland
