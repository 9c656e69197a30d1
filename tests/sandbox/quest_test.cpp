// The sandbox's keeping of a character's quests, over the sample main chain.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_text.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/quest.h"
#include "protocol/messages/targeting.h"
#include "sandbox/field/loot.h"
#include "sandbox/field/staging.h"
#include "sandbox/messages/quests.h"
#include "support/enum_names.h"
#include "tests/harness/paths.h"
#include "tests/sandbox/lockstep.h"
#include "tests/scenarios/other_player.h"

namespace farland {
namespace {

using sandbox::Staging;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The class tests below walk every number from kFighter to kEngineer, so these two are the ends of
// a range. kTown is a map and kMeetTheElder a quest; that both are 1001 means nothing.
constexpr int kFighter = 10001, kEngineer = 10006, kSlime = 20001, kGoblin = 20002, kElder = 30002, kTown = 1001;
constexpr int32_t kMeetTheElder = 1001, kSlimes = 1002, kRaiders = 1003, kMirasCart = 2001;
constexpr int32_t kHealingPotion = 11010101;

// Puts a fighter in town with the tutorial behind her, so that the elder's quest is the next she
// can start. Requests go through her connection, while kills are credited directly in the
// sandbox's world.
class SandboxQuestTest : public testing::Test {
 protected:
  SandboxQuestTest() {
    // Both changes are made before she enters, so the world she logs into already has the finished
    // tutorial and the town.
    sandbox::FinishTutorial(sandbox.World(), ann.Character());
    Staging(sandbox.World(), ann.Character()).MoveToMap(kTown);
    ann.EnterWorld();
  }

  Staging Stage() { return {sandbox.World(), ann.Character()}; }
  // Finds the id the elder has on her present map, which is not his unit index. It is 0 if he does
  // not stand there.
  int32_t Elder() {
    for (const auto& npc : Stage().Here().npcs) {
      if (npc.unitIndex == kElder) return npc.id;
    }
    return 0;
  }
  void TalkToTheElder() { ann.Send(CTS_ENTITY_INTERACTION_REQT{.EntityID = Elder(), .EntityType = kElder}); }
  // Credits the kills without a fight. What they send arrives with later frames, so a test runs
  // the ui before it reads Progress.
  void Kill(int32_t unitIndex, int times) {
    for (int each = 0; each < times; ++each) sandbox::RewardKill(Stage().Self(), unitIndex, {});
  }
  void Start(int32_t quest) {
    ann.Send(CTS_QUEST_START_REQT{.QuestIndex = quest});
    EXPECT_EQ(ann.Await<STC_QUEST_START_ACK>().QuestIndex, quest);
  }
  // Waits for the acceptance and hands it back, so that a caller can look at what was paid.
  STC_QUEST_FINISH_ACKT Finish(int32_t quest) {
    ann.Send(CTS_QUEST_FINISH_REQT{.QuestIndex = quest});
    return ann.Await<STC_QUEST_FINISH_ACK>();
  }
  // Gathers the values of the updates received so far, in order and across quests. Reading does
  // not use them up: a second call gives the old values again, followed by any new ones.
  std::vector<int32_t> Progress() {
    std::vector<int32_t> progress;
    for (const auto& update : ann.Received<STC_QUEST_UPDATE_NTF>()) {
      for (const auto& entry : update.QuestUpdateInfo) progress.push_back(entry->ProgresValue);
    }
    return progress;
  }

  UiDriver ui;
  Sandbox sandbox{{.content = BuildFolder() / "content"}};
  Lockstep lockstep{sandbox};
  // Last, because it is built from the ui and the sandbox and connects through sockets that
  // Lockstep settles.
  OtherPlayer ann{ui, sandbox, kFighter, "Anna"};
};

TEST_F(SandboxQuestTest, TheChainOpensStepByStepAndPaysInTotals) {
  ann.Send(CTS_QUEST_START_REQT{.QuestIndex = kSlimes});
  EXPECT_EQ(ann.Await<STC_QUEST_START_NAK>().Code, ErrorCode::State_Error) << "its predecessor is not finished";
  Start(kMeetTheElder);
  ann.Send(CTS_QUEST_FINISH_REQT{.QuestIndex = kMeetTheElder});
  EXPECT_EQ(ann.Await<STC_QUEST_FINISH_NAK>().Code, ErrorCode::State_Error) << "not yet met";

  // The slime quest is not running yet, so this kill must leave no progress behind.
  Kill(kSlime, 1);
  TalkToTheElder();
  ann.Await<STC_ENTITY_INTERACTION_ACK>();
  ui.Run(0.3, 0.1);
  EXPECT_THAT(Progress(), ElementsAre(1)) << "only the talk counts, once";
  TalkToTheElder();
  ui.Run(0.3, 0.1);
  EXPECT_THAT(Progress(), ElementsAre(1));

  // Read after the kill above and just before the finish, so that only the quest's own 40 lies
  // between the two totals.
  const int64_t before = ann.Character().exp;
  const STC_QUEST_FINISH_ACKT paid = Finish(kMeetTheElder);
  EXPECT_EQ(paid.RewardAddExp, 40);
  EXPECT_EQ(paid.CharacterTotalExp, before + 40);
  ASSERT_EQ(paid.RewardItemList.size(), 1U);
  EXPECT_EQ(paid.RewardItemList[0]->ItemIndex, kHealingPotion);
  EXPECT_EQ(paid.RewardItemList[0]->ItemCount, ann.Character().inventory.CountOf(kHealingPotion)) << "a total";
  // A finished quest must not pay twice.
  ann.Send(CTS_QUEST_FINISH_REQT{.QuestIndex = kMeetTheElder});
  ann.Await<STC_QUEST_FINISH_NAK>();

  Start(kSlimes);
  Kill(kGoblin, 1);
  Kill(kSlime, 6);
  ui.Run(0.3, 0.1);
  // The first 1 is still the elder's talk. The goblin adds nothing, five slimes give 1 to 5, and
  // the sixth sends no update.
  EXPECT_THAT(Progress(), ElementsAre(1, 1, 2, 3, 4, 5)) << "only slimes, and never past the goal";
  Finish(kSlimes);
}

TEST_F(SandboxQuestTest, AGivenUpSubQuestCanBeTakenAgainButAMainQuestIsKept) {
  Start(kMeetTheElder);
  ann.Send(CTS_QUEST_GIVE_UP_REQT{.QuestIndex = kMeetTheElder});
  ann.Await<STC_QUEST_GIVE_UP_NAK>();
  // The refusal has to leave the quest running, or the talk would not count and the finish would
  // not be accepted.
  TalkToTheElder();
  Finish(kMeetTheElder);
  Start(kSlimes);
  // Too early, as the slime quest is only running; the same request is accepted once that is
  // finished.
  ann.Send(CTS_QUEST_START_REQT{.QuestIndex = kMirasCart});
  ann.Await<STC_QUEST_START_NAK>();
  Kill(kSlime, 5);
  Finish(kSlimes);
  Start(kMirasCart);
  Kill(kGoblin, 2);
  ann.Send(CTS_QUEST_GIVE_UP_REQT{.QuestIndex = kMirasCart});
  EXPECT_EQ(ann.Await<STC_QUEST_GIVE_UP_ACK>().QuestIndex, kMirasCart);
  Start(kMirasCart);
  Kill(kGoblin, 1);
  ui.Run(0.3, 0.1);
  // Two goblins before giving up and one after: a kept count would end at 3. Only the last value
  // is looked at, since the earlier ones are still in the list.
  EXPECT_EQ(Progress().back(), 1) << "from the start";
}

TEST_F(SandboxQuestTest, TheListsBeforeTheEndOfLoginTellRunningFromFinished) {
  Start(kMeetTheElder);
  TalkToTheElder();
  Finish(kMeetTheElder);
  Start(kSlimes);
  Kill(kSlime, 2);
  ui.Run(0.3, 0.1);
  ann.Leave();
  ann.EnterWorld();
  // The last list received is the one that belongs to this second entry.
  const auto running = ann.Received<STC_QUEST_RUN_LIST_NTF>().back().QuestRunList;
  ASSERT_EQ(running.size(), 1U);
  EXPECT_EQ(running[0]->QuestIndex, kSlimes);
  EXPECT_EQ(running[0]->ProgresValue, 2);
  EXPECT_FALSE(running[0]->CompletedState);
  const auto finished = ann.Received<STC_QUEST_COM_LIST_NTF>().back();
  ASSERT_EQ(finished.QuestComList.size(), 7U) << "the tutorial's six, and the elder's";
  EXPECT_EQ(finished.QuestComList.back()->QuestIndex, kMeetTheElder);
  EXPECT_TRUE(finished.End);
  // With two of the five slimes killed, kSlimes is unfinished and the quest after it stays shut,
  // even after a new login.
  ann.Send(CTS_QUEST_START_REQT{.QuestIndex = kRaiders});
  ann.Await<STC_QUEST_START_NAK>();
}

// Every class begins at a tutorial of its own start, whose guided quests ask only for what it holds or is given on
// the way, and which leads into the elder's chain.
TEST_F(SandboxQuestTest, EachClassWalksATutorialOfWhatItHoldsIntoTheMainChain) {
  const auto& quests = sandbox.World().Table<TBL::FLM_Quest::RootObject>().Quest;
  for (int unit = kFighter; unit <= kEngineer; ++unit) {
    SCOPED_TRACE(unit);
    // The unit number makes each nickname different, because nicknames are shared by all accounts.
    sandbox::Character& newcomer =
        sandbox.World().CreateCharacter(ann.Character().account, unit, "Newcomer" + std::to_string(unit));
    std::vector<ItemEntry> given;
    int steps = 0;
    auto row = sandbox::FirstMainQuest(sandbox.World(), newcomer);
    // A nonzero SubGuideIndex marks a guided quest. The sixth step leads to a row with 0 there,
    // which ends the loop with steps at 6; the bound of 10 stops a table whose quests lead round
    // in a circle.
    for (; row && row->SubGuideIndex != 0 && steps < 10; ++steps) {
      const uint32_t item = row->ItemIndex;
      // Looks only at the rewards of earlier quests, as this row's own are added after the check:
      // a quest may not ask for what it gives at its end.
      const bool gotten = std::ranges::any_of(given, [&](const auto& entry) { return entry.Index == item; });
      if (item != 0)
        EXPECT_TRUE(newcomer.inventory.CountOf(static_cast<int32_t>(item)) > 0 || gotten)
            << row->Index << " names " << item;
      for (const auto& entry : ParseItemEntries(row->RewardItem)) given.push_back(entry);
      row = quests.Find(row->NextQuestIndex.front());
    }
    EXPECT_EQ(steps, 6);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Index, static_cast<uint32_t>(kMeetTheElder));
    EXPECT_THAT(row->IssueQuestIndex, ElementsAre(905U)) << "the tutorial's last";
  }
}

// The quest window lists finished quests from the highest number down, so every class's chain is numbered in the
// order it is played: the last one done comes first. And a menu that waits for a quest waits for one that every class
// reaches.
TEST_F(SandboxQuestTest, EachClassesChainIsNumberedInTheOrderItIsPlayed) {
  const auto& quests = sandbox.World().Table<TBL::FLM_Quest::RootObject>().Quest;
  const auto& buttons = sandbox.World().Table<TBL::FLM_System::RootObject>().BtnControl;
  for (int unit = kFighter; unit <= kEngineer; ++unit) {
    SCOPED_TRACE(unit);
    sandbox::Character& newcomer =
        sandbox.World().CreateCharacter(ann.Character().account, unit, "Newcomer" + std::to_string(unit));
    std::vector<uint32_t> chain;
    // Follows the first successor alone, so quests that branch off are left out. An empty
    // successor list ends the chain, and the bound of 50 ends one that runs in a circle.
    for (auto row = sandbox::FirstMainQuest(sandbox.World(), newcomer); row && chain.size() < 50;
         row = row->NextQuestIndex.empty() ? nullptr : quests.Find(row->NextQuestIndex.front())) {
      chain.push_back(row->Index);
    }
    ASSERT_GT(chain.size(), 6U);
    // Finds the first neighbours that do not rise: 801, 905, 1001 passes, while 905, 905 or 1001,
    // 905 is caught.
    EXPECT_TRUE(std::ranges::adjacent_find(chain, std::greater_equal<>{}) == chain.end())
        << testing::PrintToString(chain);
    for (const auto& button : buttons) {
      if (!button.IsBtnUseQuest) continue;
      // One quest on the chain is enough for a button that names several. Their numbers are text
      // in the table, and std::stoul throws on one that is not a number.
      EXPECT_TRUE(std::ranges::any_of(button.QuestIndex,
                                      [&](const std::string& quest) {
                                        return std::ranges::find(chain, static_cast<uint32_t>(std::stoul(quest))) !=
                                               chain.end();
                                      }))
          << EnumName(button.MenuBtnType) << " waits for a quest off the chain";
    }
  }
}

// One who starts past the first level has had the tutorial: its quests are done, and the elder's chain comes next.
TEST_F(SandboxQuestTest, ACharacterStartedAtALaterLevelHasDoneTheTutorial) {
  // Read as a character is made, so it touches only those created from here on, not the fixture's
  // own.
  sandbox.World().startLevel = 16;
  sandbox::Character& later = sandbox.World().CreateCharacter(ann.Character().account, kFighter, "Later");
  const std::vector<sandbox::QuestRecord> book = sandbox::QuestRecords(later);
  ASSERT_EQ(book.size(), 6U);
  EXPECT_TRUE(std::ranges::all_of(book, &sandbox::QuestRecord::finished));
  EXPECT_EQ(book.front().index, 801);
  EXPECT_EQ(book.back().index, 905);
  // Back at the first level, a new character's book must be empty, which shows that the six
  // records came from the later start.
  sandbox.World().startLevel = 1;
  EXPECT_THAT(sandbox::QuestRecords(sandbox.World().CreateCharacter(ann.Character().account, kFighter, "Sooner")),
              IsEmpty());
}

}  // namespace
}  // namespace farland
