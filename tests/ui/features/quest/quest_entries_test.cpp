#include "ui/features/quest/state/quest_entries.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/state/character_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "tests/data/state/store_test.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/state/quest_tracker_entries.h"

namespace farland {
namespace {

constexpr int32_t kPaid = 1, kNextA = 2, kNextB = 3, kStory = 10, kSub = 11, kStoryDone = 12, kSecret = 13;
constexpr int32_t kFirstStage = 20, kSecondStage = 21, kEarlier = 22, kLater = 23;

class QuestEntriesTest : public StoreTest {
 protected:
  QuestEntriesTest() {
    Table("FLM_Quest", R"({"Quest": [
        {"Index": 1, "QuestType": "QuestType_Main", "NextQuestIndex": [2, 3]},
        {"Index": 2, "QuestType": "QuestType_Main"},
        {"Index": 3, "QuestType": "QuestType_Main"},
        {"Index": 10, "QuestType": "QuestType_Story"},
        {"Index": 11, "QuestType": "QuestType_Sub"},
        {"Index": 12, "QuestType": "QuestType_Story"},
        {"Index": 13, "QuestType": "QuestType_Sub", "IsSecret": true, "ChallengeValue": 5},
        {"Index": 20, "QuestType": "QuestType_Achievement", "Order": 2, "ChallengeValue": 3},
        {"Index": 21, "QuestType": "QuestType_Achievement", "Order": 2, "ChallengeValue": 3},
        {"Index": 22, "QuestType": "QuestType_Achievement", "Order": 1, "ChallengeValue": 3},
        {"Index": 23, "QuestType": "QuestType_Achievement", "Order": 3, "ChallengeValue": 3}]})");
  }

  Shared<QuestInfo> Hold(int32_t index, int64_t progress = 0, bool done = false, bool paid = false) {
    const auto info =
        Share(QuestInfo{.QuestIndex = index, .ProgresValue = progress, .CompletedState = done, .Reward = paid});
    quests.AddQuestInfo(info);
    return quests.GetQuestInfo(index);
  }

  static std::vector<uint32_t> Order(const std::vector<Shared<QuestEntry>>& entries) {
    std::vector<uint32_t> order;
    for (const Shared<QuestEntry>& entry : entries) order.push_back(entry->Row->Index);
    return order;
  }

  CharacterInfo& character = Make<CharacterInfo>();
  QuestManager& quests = Make<QuestManager>();
  QuestEntryLists lists;
};

// Quests not taken come first, then those under way, then the finished; within a rank by kind, the later quest first.
// The order is taken at the moments that sort: a fill leaves new entries last until then.
TEST_F(QuestEntriesTest, TheMainListIsRankedByStateKindAndTheLaterQuestFirst) {
  Hold(kSub);
  Hold(kStoryDone, 1, true, true);
  Hold(kPaid, 1, true, true);
  Hold(kStory);
  Hold(kSecret);
  int told = 0;
  lists.MainChanged.Subscribe(&engine, [&] { ++told; });

  lists.MakeMainQuestList();
  EXPECT_EQ(Order(lists.Main()), (std::vector<uint32_t>{kSub, kStoryDone, kPaid, kNextA, kNextB, kStory, kSecret}));
  EXPECT_EQ(lists.MainOf(kNextA)->Rank, QuestEntry::kPlaceholder);
  EXPECT_FALSE(lists.MainOf(kNextA)->Info);
  EXPECT_TRUE(lists.MainOf(kSecret)->Hidden) << "a secret quest shows once reached";
  lists.SortQuest();
  EXPECT_EQ(Order(lists.Main()), (std::vector<uint32_t>{kNextB, kNextA, kStory, kSecret, kSub, kPaid, kStoryDone}));
  EXPECT_EQ(told, 2);

  // A change in place ranks the entry again and re-sorts; a fill again lists nothing twice.
  lists.UpdateMain(*lists.MainOf(kSub)->Row, Hold(kSub, 1, true, true));
  EXPECT_EQ(Order(lists.Main()), (std::vector<uint32_t>{kNextB, kNextA, kStory, kSecret, kPaid, kStoryDone, kSub}));
  lists.MakeMainQuestList();
  EXPECT_EQ(lists.MainByArrival().size(), 7u);
}

// A change in place tells the window which entry to show again; it is sorted again only when its rank moved.
TEST_F(QuestEntriesTest, AnUpdateInPlaceTouchesItsEntryAndSortsOnlyWhenItsRankMoves) {
  Hold(kSub);
  Hold(kStory);
  lists.MakeMainQuestList();
  lists.SortQuest();
  int sorted = 0;
  std::vector<uint32_t> touched;
  lists.MainChanged.Subscribe(&engine, [&] { ++sorted; });
  lists.MainTouched.Subscribe(&engine, [&](const Shared<QuestEntry>& entry) { touched.push_back(entry->Row->Index); });

  lists.UpdateMain(*lists.MainOf(kSub)->Row, Hold(kSub, 3));
  EXPECT_EQ(sorted, 0) << "progress alone moves nothing";
  EXPECT_EQ(touched, (std::vector<uint32_t>{kSub}));
  lists.UpdateMain(*lists.MainOf(kSub)->Row, Hold(kSub, 4, true, true));
  EXPECT_EQ(sorted, 1);
  EXPECT_EQ(Order(lists.Main()), (std::vector<uint32_t>{kStory, kSub}));

  // Listed afresh, every entry is shown again, and the next update sorts the list that the fill left unsorted.
  touched.clear();
  Hold(kStoryDone);
  lists.MakeMainQuestList();
  EXPECT_EQ(touched, (std::vector<uint32_t>{kSub, kStory}));
  EXPECT_EQ(Order(lists.Main()), (std::vector<uint32_t>{kStory, kSub, kStoryDone}));
  lists.UpdateMain(*lists.MainOf(kStory)->Row, Hold(kStory, 1));
  EXPECT_EQ(Order(lists.Main()), (std::vector<uint32_t>{kStoryDone, kStory, kSub}));
}

// The selection is one entry of either list and stays with it through every re-sort; a given-up entry keeps its place
// hidden, and the next selection is the first entry still shown in the order they were listed.
TEST_F(QuestEntriesTest, TheSelectionFollowsItsEntryAndAGivenUpEntryIsHidden) {
  Hold(kSub);
  Hold(kStory);
  Hold(kFirstStage);
  lists.MakeMainQuestList();
  lists.SortQuest();
  lists.MakeAchievementQuestList();
  const Shared<QuestEntry> sub = lists.MainOf(kSub);
  lists.Select(sub);
  EXPECT_TRUE(sub->Selected);

  lists.AddMain(*lists.MainOf(kStory)->Row, Hold(kStory, 1, true, true));
  EXPECT_EQ(lists.Selection(), sub);
  const Shared<QuestEntry> achievement = lists.AchievementHolding(kFirstStage);
  EXPECT_EQ(lists.Select(achievement), sub);
  EXPECT_FALSE(sub->Selected);
  EXPECT_TRUE(achievement->Selected);

  lists.Select(sub);
  EXPECT_EQ(lists.HideGivenUp(), lists.MainOf(kStory));
  EXPECT_TRUE(sub->Hidden);
  EXPECT_EQ(Order(lists.Main()), (std::vector<uint32_t>{kSub, kStory})) << "hidden, not removed";
  lists.MakeMainQuestList();
  EXPECT_FALSE(sub->Hidden) << "listed afresh, it shows again";
}

// Achievements to claim come first, then those under way, then the claimed; within a rank by the table's order, equal
// ones as listed. A change in place waits for the next sort; a stage that leaves the store takes its entry and the
// selection with it.
TEST_F(QuestEntriesTest, AchievementsAreRankedByClaimThenTableOrderAndReSortedOnlyWhenAsked) {
  Hold(kLater, 3, true, true);
  Hold(kFirstStage, 1);
  Hold(kEarlier, 1);
  Hold(kSecondStage, 3);
  lists.MakeAchievementQuestList();
  EXPECT_EQ(Order(lists.Achievements()), (std::vector<uint32_t>{kSecondStage, kEarlier, kFirstStage, kLater}));
  EXPECT_EQ(lists.AchievementHolding(kSecondStage)->Rank, QuestEntry::kClaimable);
  EXPECT_TRUE(quests.GetQuestInfo(kSecondStage)->CompletedState) << "a reached goal is settled as complete";
  EXPECT_EQ(lists.AchievementHolding(kFirstStage)->Progress, 1);

  const Shared<QuestEntry> first = lists.AchievementHolding(kFirstStage);
  lists.UpdateAchievement(*first->Row, Hold(kFirstStage, 3));
  EXPECT_EQ(first->Rank, QuestEntry::kClaimable);
  EXPECT_EQ(Order(lists.Achievements()), (std::vector<uint32_t>{kSecondStage, kEarlier, kFirstStage, kLater}));
  lists.UpdateAchievementQuest(quests.GetQuestInfo(kFirstStage));
  EXPECT_EQ(Order(lists.Achievements()), (std::vector<uint32_t>{kFirstStage, kSecondStage, kEarlier, kLater}));

  lists.Select(first);
  lists.RemoveAchievement(kFirstStage);
  EXPECT_FALSE(lists.Selection());
  EXPECT_EQ(Order(lists.Achievements()), (std::vector<uint32_t>{kSecondStage, kEarlier, kLater}));
}

// The tracker: quests to report first (sub before story before achievements), then those on offer, then those under
// way, by quest number within a rank. It sorts as an entry joins or an update completes one; any other update leaves
// the entry where it stands, and a finished quest gets no entry.
TEST_F(QuestEntriesTest, TheTrackerRanksByStateAndSortsAsEntriesJoinOrComplete) {
  QuestTrackerEntries tracked;
  const auto row = [](int32_t index) { return TableManager::GetQuest(index); };
  const auto order = [&tracked] {
    std::vector<uint32_t> indexes;
    for (const Shared<TrackedQuest>& entry : tracked.Shown()) indexes.push_back(entry->Row->Index);
    return indexes;
  };
  tracked.AddQuestHelperSlot(*row(kStory), Share(QuestInfo{.QuestIndex = kStory}), true);
  tracked.AddQuestHelperSlot(*row(kStoryDone), nullptr, true, 7);
  tracked.AddQuestHelperSlot(*row(kSub), Share(QuestInfo{.QuestIndex = kSub, .CompletedState = true}), true);
  tracked.AddQuestHelperSlot(*row(kSecret),
                             Share(QuestInfo{.QuestIndex = kSecret, .CompletedState = true, .Reward = true}), true);
  EXPECT_EQ(order(), (std::vector<uint32_t>{kSub, kStoryDone, kStory}));
  EXPECT_EQ(tracked.Of(kStoryDone)->Standing, TrackedQuest::Rank::STORY_RECEIVE);
  EXPECT_FALSE(tracked.Has(kSecret));
  EXPECT_FALSE(tracked.Of(kSub)->FlashDue) << "a goal met before the first display flashes nothing";

  // Given up: the entry stays, as on offer, where it stood.
  tracked.Update(kSub, nullptr, false);
  EXPECT_EQ(tracked.Of(kSub)->Standing, TrackedQuest::Rank::SUB_RECEIVE);
  EXPECT_EQ(order(), (std::vector<uint32_t>{kSub, kStoryDone, kStory}));
  tracked.Update(kStory, Share(QuestInfo{.QuestIndex = kStory, .CompletedState = true}), true);
  EXPECT_EQ(order(), (std::vector<uint32_t>{kStory, kSub, kStoryDone}));
  EXPECT_TRUE(tracked.Of(kStory)->FlashDue) << "a goal met by a change flashes its entry";
  EXPECT_EQ(tracked.Of(kStoryDone)->ReceiveNpcIndex, 7);
  tracked.RemoveSlot(kSub);
  EXPECT_EQ(order(), (std::vector<uint32_t>{kStory, kStoryDone}));
}

// Within a hold the tracker's list is told once, and each changed entry once, at its end. Each goal met by a change is
// due to flash, all of those met together too, and a met goal's later change is not.
TEST_F(QuestEntriesTest, AHeldBurstTellsTheTrackerOnceAndEachGoalMetFlashesOnce) {
  QuestTrackerEntries tracked;
  const auto row = [](int32_t index) { return TableManager::GetQuest(index); };
  tracked.AddQuestHelperSlot(*row(kStory), Share(QuestInfo{.QuestIndex = kStory}), true);
  tracked.AddQuestHelperSlot(*row(kSub), Share(QuestInfo{.QuestIndex = kSub}), true);
  int changed = 0;
  std::vector<uint32_t> touched;
  tracked.Changed.Subscribe(&engine, [&] { ++changed; });
  tracked.Touched.Subscribe(&engine, [&](const Shared<TrackedQuest>& entry) { touched.push_back(entry->Row->Index); });
  const auto met = [](int32_t index) { return Share(QuestInfo{.QuestIndex = index, .CompletedState = true}); };
  {
    const QuestTrackerEntries::Hold hold(tracked);
    tracked.Update(kStory, met(kStory), true);
    tracked.Update(kSub, met(kSub), true);
    tracked.Update(kStory, met(kStory), true);
    tracked.AddQuestHelperSlot(*row(kStoryDone), nullptr, true, 7);
    tracked.RemoveSlot(kStoryDone);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(touched.empty());
  }
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(touched, (std::vector<uint32_t>{kStory, kSub}));
  EXPECT_TRUE(tracked.Of(kStory)->FlashDue);
  EXPECT_TRUE(tracked.Of(kSub)->FlashDue);

  // Shown, the flashes are spent; the goals stay met through later changes, which flash nothing.
  tracked.Of(kStory)->FlashDue = tracked.Of(kSub)->FlashDue = false;
  tracked.Update(kStory, met(kStory), false);
  tracked.AddQuestHelperSlot(*row(kSub), met(kSub), false);
  EXPECT_FALSE(tracked.Of(kStory)->FlashDue);
  EXPECT_FALSE(tracked.Of(kSub)->FlashDue);
  EXPECT_EQ(changed, 2) << "outside a hold each change is told at once";
}

}  // namespace
}  // namespace farland
