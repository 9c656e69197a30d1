#include "ui/features/quest/state/quest_manager.h"

#include "data/state/character_info.h"
#include "data/state/session_store.h"
#include "data/state/user_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "field/npc_taps.h"
#include "foundation/facts.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

using enum TBL::QuestType;

constexpr int32_t kDaily = 30, kBonus = 31, kFixed = 32, kRepeatA = 40, kRepeatB = 41, kNpc = 7;

class QuestManagerTest : public StoreTest {
 protected:
  QuestManagerTest() {
    Table("FLM_Quest", R"({
        "Quest": [
          {"Index": 1, "QuestType": "QuestType_Main"},
          {"Index": 2, "QuestType": "QuestType_Main"},
          {"Index": 30, "QuestType": "QuestType_Mission_Random_Day", "ResetTimeType": 1, "Group": 3},
          {"Index": 31, "QuestType": "QuestType_Mission_Day", "ResetTimeType": 1, "ChallengeValue": 1},
          {"Index": 32, "QuestType": "QuestType_Mission_Day", "ResetTimeType": 1},
          {"Index": 40, "QuestType": "QuestType_Mission_Repeat", "Group": 4},
          {"Index": 41, "QuestType": "QuestType_Mission_Repeat", "Group": 4}],
        "Mission": [{"Index": 1, "QuestGroupId": 3, "CompleteQuestId": 31, "IsUse": true},
                    {"Index": 2, "QuestGroupId": 4, "LimitCheckCnt": 1, "IsUse": true}],
        "QuestMainDes": [{"Index": 1, "OpenQuestIndex": [1]}, {"Index": 2, "OpenQuestIndex": [2, 9]}]})");
  }

  void Mission(int32_t index, int32_t state) {
    quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = index, .ProgresValue = 5, .CompletedType = state}));
  }
  void Finish(int32_t index) {
    quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = index, .CompletedState = true, .Reward = true}));
  }

  UserInfo& user = Make<UserInfo>();
  QuestManager& quests = Make<QuestManager>();
};

TEST_F(QuestManagerTest, AKnownQuestIsUpdatedInPlace) {
  const auto shown = Share(QuestInfo{.QuestIndex = 1});
  int updates = 0;
  quests.QuestSubject().Subscribe(&engine, [&](const auto& quest) { updates += quest == shown; });
  quests.AddQuestInfo(shown);
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 2}));
  EXPECT_EQ(quests.GetNowMainQuestIndex(), 1);

  Finish(1);
  EXPECT_TRUE(shown->IsFinished());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(quests.GetNowMainQuestIndex(), 2);
}

// A trigger's record waits for the talk while the reward shows; with nobody to wait for, or when a second trigger
// comes, nothing is lost and no trigger is left pending.
TEST_F(QuestManagerTest, ATriggersRecordWaitsForTheTalkButIsNeverLost) {
  const auto finished = [](int32_t index) {
    return Share(QuestInfo{.QuestIndex = index, .CompletedState = true, .Reward = true});
  };
  quests.HoldTriggerReward(finished(1));
  EXPECT_TRUE(quests.GetQuestInfo(1)->IsFinished());
  EXPECT_FALSE(quests.IsTriggerQuest());

  std::vector<int32_t> followed;
  quests.HeldTriggerReward.Changed().Subscribe(&engine, [&](const Shared<QuestInfo>& held) {
    if (held) followed.push_back(held->QuestIndex);
  });
  quests.HoldTriggerReward(finished(2));
  EXPECT_TRUE(quests.IsTriggerQuest());
  EXPECT_FALSE(quests.GetQuestInfo(2));
  quests.HoldTriggerReward(finished(30));
  EXPECT_TRUE(quests.GetQuestInfo(2)->IsFinished());
  EXPECT_EQ(quests.TakeHeldTriggerReward()->QuestIndex, 30);
  EXPECT_TRUE(quests.GetQuestInfo(30)->IsFinished());
  EXPECT_FALSE(quests.IsTriggerQuest());
  EXPECT_FALSE(quests.TakeHeldTriggerReward());
  EXPECT_EQ(followed, (std::vector<int32_t>{2, 30}));
}

// A follower with nothing to show takes the record while it is being told of it.
TEST_F(QuestManagerTest, ATriggersRecordCanBeTakenAsItArrives) {
  quests.HeldTriggerReward.Changed().Subscribe(&engine, [&](const Shared<QuestInfo>& held) {
    if (held) quests.TakeHeldTriggerReward();
  });
  quests.HoldTriggerReward(Share(QuestInfo{.QuestIndex = 1, .CompletedState = true, .Reward = true}));
  EXPECT_TRUE(quests.GetQuestInfo(1)->IsFinished());
  EXPECT_FALSE(quests.IsTriggerQuest());
}

TEST_F(QuestManagerTest, ANewCharacterIsAtTheFirstQuestOfItsClass) {
  Table("FLM_Unit", R"({"DefaultClassStat": [{"UnitIndex": 10004, "ClassType": "ClassType_Gunner"}]})");
  Table("FLM_Item", R"({"DefaultUnitItem": [{"ClassIndex": 4, "StartMainQuest": 2}]})");
  EXPECT_EQ(quests.GetNowMainQuestIndex(), -1);
  user.SelectCharType = 10004;
  EXPECT_EQ(quests.GetNowMainQuestIndex(), 2);
}

// A talk that played before the field's first fetch had ended frees the quest helper's taps as it ends.
TEST_F(QuestManagerTest, AnEndedTalkCountsTheCharactersDataAsComplete) {
  ASSERT_FALSE(user.IsGetDataFinish);
  quests.TalkEnded();
  EXPECT_TRUE(user.IsGetDataFinish);
}

TEST_F(QuestManagerTest, EachClassHasItsOwnTutorial) {
  Table("FLM_Vars", R"({"Tutorial_Last_Gunner_QuestIndex": 1, "Tutorial_Last_Dancer_QuestIndex": 2})");
  Table("FLM_Unit", R"({"DefaultClassStat": [{"UnitIndex": 1, "ClassType": "ClassType_Gunner"},
      {"UnitIndex": 2, "ClassType": "ClassType_Dancer"}, {"UnitIndex": 3, "ClassType": "ClassType_All"},
      {"UnitIndex": 5, "ClassType": "ClassType_Fighter"}]})");
  Finish(1);
  // The fighter has no tutorial in these tables, so nothing stands in its way.
  for (const int32_t charType : {1, 2, 3, 4, 5}) {
    user.SelectCharType = charType;
    EXPECT_EQ(quests.IsTutorialClear(), charType == 1 || charType == 5) << charType;
  }
}

TEST_F(QuestManagerTest, TheMenuMarkStaysWhileAnyRewardWaits) {
  quests.AddCompleteQuestList(1);
  quests.AddCompleteAchievementList(5);
  Mission(kBonus, QuestInfo::kSucceeded);
  quests.CheckSuccessMission();
  EXPECT_FALSE(quests.IsNewSuccessMission.Get());

  quests.DeleteCompleteQuestList(1);
  EXPECT_TRUE(quests.IsNewSuccessHelper.Get());
  quests.DeleteCompleteAchievementList(5);
  EXPECT_FALSE(quests.IsNewSuccessHelper.Get());
  EXPECT_TRUE(quests.IsNewSuccessUI.Get());

  Mission(kBonus, QuestInfo::kRewarded);
  quests.CheckSuccessMission();
  EXPECT_FALSE(quests.IsNewSuccessUI.Get());
}

// A done mission marks its tab; a bonus, a running mission and a record without a row mark none.
TEST_F(QuestManagerTest, ARewardWaitsInTheTabOfEachDoneMission) {
  Mission(kBonus, QuestInfo::kSucceeded);
  Mission(kRepeatB, QuestInfo::kRunning);
  Mission(999, QuestInfo::kSucceeded);
  EXPECT_EQ(quests.MissionTabsWithRewardWaiting(), (std::array{false, false, false, false}));
  Mission(kDaily, QuestInfo::kSucceeded);
  Mission(kRepeatA, QuestInfo::kSucceeded);
  Mission(kFixed, QuestInfo::kSucceeded);
  EXPECT_EQ(quests.MissionTabsWithRewardWaiting(), (std::array{true, false, true, true}));
  Mission(kRepeatA, QuestInfo::kRewarded);
  EXPECT_EQ(quests.MissionTabsWithRewardWaiting(), (std::array{true, false, false, true}));
}

// The period tab's own rule: a bonus counted up to its goal lights the mark while it is still running, which the
// store's check of finished missions would not, and a claim's refusal to light it leaves the mark as it was.
TEST_F(QuestManagerTest, APeriodsBonusMayBeClaimedOnceItsCountReachesItsGoalUntilItIsRewarded) {
  EXPECT_FALSE(quests.CheckCompleteMissionReward(kBonus)) << "no record";
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = kBonus, .CompletedType = QuestInfo::kRunning}));
  EXPECT_FALSE(quests.CheckCompleteMissionReward(kBonus)) << "below the goal";
  Mission(999, QuestInfo::kRunning);
  EXPECT_FALSE(quests.CheckCompleteMissionReward(999)) << "no row";
  EXPECT_FALSE(quests.IsNewSuccessCompleteMission.Get());

  Mission(kBonus, QuestInfo::kRunning);
  EXPECT_TRUE(quests.CheckCompleteMissionReward(kBonus));
  EXPECT_TRUE(quests.IsNewSuccessCompleteMission.Get());
  quests.CheckSuccessMission();
  EXPECT_FALSE(quests.IsNewSuccessCompleteMission.Get()) << "the store's own check sees no finished bonus";

  quests.SetNewSuccessCompleteMission(true);
  Mission(kBonus, QuestInfo::kRewarded);
  EXPECT_FALSE(quests.IsCompleteMissionRewardReady(kBonus));
  EXPECT_FALSE(quests.CheckCompleteMissionReward(kBonus));
  EXPECT_TRUE(quests.IsNewSuccessCompleteMission.Get());
}

TEST_F(QuestManagerTest, TheAlarmIsForMissionsThatCanBeAccepted) {
  quests.RepeatMissionCount.Set(3);
  Mission(999, QuestInfo::kOffered);  // Has no row.
  Mission(kRepeatA, QuestInfo::kOffered);
  Mission(kRepeatB, QuestInfo::kOffered);
  quests.CheckAlramMission();
  EXPECT_TRUE(quests.IsAlramMission.Get());
  EXPECT_EQ(quests.GetAlramMissionList(), std::vector{QuestType_Mission_Repeat});

  Mission(kRepeatA, QuestInfo::kRunning);
  quests.CheckAlramMission();
  EXPECT_FALSE(quests.IsAlramMission.Get());
  EXPECT_TRUE(quests.GetAlramMissionList().empty());
}

// Missions open at the level that the tables name; the marks of those on offer go once the player has seen them, and
// come back at the next check that finds them.
TEST_F(QuestManagerTest, MissionsOpenAtTheirLevelAndTheirOfferMarksGoOnceSeen) {
  Table("FLM_Vars", R"({"IssueQuest_Level": 10})");
  CharacterInfo& character = Make<CharacterInfo>();
  character.CharInfo.CharLv.Set(9);
  EXPECT_FALSE(QuestManager::MissionsOpen());
  character.CharInfo.CharLv.Set(10);
  EXPECT_TRUE(QuestManager::MissionsOpen());
  EXPECT_EQ(QuestManager::MissionsOpenLevel(), 10);

  quests.RepeatMissionCount.Set(3);
  Mission(kRepeatA, QuestInfo::kOffered);
  quests.CheckAlramMission();
  ASSERT_TRUE(quests.IsAlramMission.Get());
  quests.ClearAlramMissionList();
  EXPECT_FALSE(quests.IsAlramMission.Get());
  EXPECT_TRUE(quests.GetAlramMissionList().empty());
  quests.CheckAlramMission();
  EXPECT_TRUE(quests.IsAlramMission.Get());
  EXPECT_EQ(quests.GetAlramMissionList(), std::vector{QuestType_Mission_Repeat});
}

TEST_F(QuestManagerTest, ANewDayDealsRandomMissionsAnewAndResetsFixedOnes) {
  Mission(kBonus, QuestInfo::kRunning);
  Mission(kFixed, QuestInfo::kRewarded);
  EXPECT_FALSE(quests.CheckAlramRewardMission(kDaily));
  Finish(kDaily);
  EXPECT_TRUE(quests.CheckAlramRewardMission(kDaily));

  quests.QuestMissionReset(TBL::ResetTimeType_Day);
  EXPECT_EQ(quests.GetQuestInfo(kFixed)->CompletedType, QuestInfo::kOffered);
  EXPECT_EQ(quests.GetQuestInfo(kFixed)->ProgresValue, 0);
  EXPECT_EQ(quests.GetQuestInfo(kBonus)->ProgresValue, 5);

  quests.QuestRandomMissionReset(TBL::ResetTimeType_Day);
  EXPECT_EQ(quests.QuestDictionary().Keys(), std::vector{kFixed});
}

TEST_F(QuestManagerTest, AnNpcShowsItsMostPressingMark) {
  quests.Progress().AddLockQuest(kNpc, 1);
  EXPECT_EQ(quests.Progress().GetQuestMark(kNpc), (QuestMark{true, QuestType_Story, false, false}));
  quests.Progress().AddReceiveQuest(QuestType_Sub, kNpc, 2);
  quests.Progress().AddReceiveQuest(QuestType_Story, kNpc, 3);
  quests.Progress().AddReceiveQuest(QuestType_Main, kNpc, 4);
  EXPECT_EQ(quests.GetReceiveQuest(kNpc), (std::vector{3, 2}));
  quests.Progress().AddCompleteQuest(QuestType_Sub, kNpc, 5);
  EXPECT_EQ(quests.Progress().GetQuestMark(kNpc), (QuestMark{true, QuestType_Sub, true, true}));
}

// The world and the field read the records that the live store holds, and none once it is gone.
TEST_F(QuestManagerTest, TheBaseReadsTheRecordsOfTheLiveStoreOnly) {
  EXPECT_EQ(QuestProgress::Kept(), &quests.Progress());
  Make<QuestManager>();
  EXPECT_EQ(QuestProgress::Kept(), &quests.Progress()) << "a second store is not the game's";
  quests.Object().DestroyNow();
  EXPECT_EQ(QuestProgress::Kept(), nullptr);
}

TEST_F(QuestManagerTest, AStoryPageOpensOnce) {
  quests.MakeCloseQuestMainDesDic();
  quests.CheckCloseQuestMainDesDic(1);
  EXPECT_FALSE(quests.IsNewMainQuestDes.Get());
  quests.CheckCloseQuestMainDesDic(2);
  EXPECT_TRUE(quests.IsNewMainQuestDes.Get());
  quests.SetIsNewMainQuestDes(false);
  EXPECT_FALSE(quests.IsNewMainQuestDes.Get());
  quests.CheckCloseQuestMainDesDic(9);
  EXPECT_FALSE(quests.IsNewMainQuestDes.Get()) << "its page is open already";
}

// The store settles what progress means, whichever window lists the quest: a story quest that meets its goal waits
// for its reward, and finishing one opens the story pages that wait for it.
TEST_F(QuestManagerTest, ProgressSettlesTheRewardsAndPagesThatWait) {
  Table("FLM_Quest", R"({
      "Quest": [{"Index": 1, "QuestType": "QuestType_Main", "ChallengeValue": 3},
                {"Index": 2, "QuestType": "QuestType_Story", "ChallengeValue": 1},
                {"Index": 3, "QuestType": "QuestType_Achievement", "ChallengeValue": 1}],
      "QuestMainDes": [{"Index": 2, "OpenQuestIndex": [1, 9]}]})");
  quests.MakeCloseQuestMainDesDic();
  const auto main = Share(QuestInfo{.QuestIndex = 1, .ProgresValue = 1});
  quests.AddQuestInfo(main);
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 3, .ProgresValue = 1}));
  EXPECT_FALSE(quests.IsNewSuccessQuest.Get()) << "short of its goal, and an achievement is no story quest";

  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 2, .ProgresValue = 1}));
  EXPECT_TRUE(quests.IsNewSuccessQuest.Get()) << "a story quest that arrives at its goal";
  quests.DeleteCompleteQuestList(2);

  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 1, .ProgresValue = 3}));
  EXPECT_TRUE(quests.IsNewSuccessQuest.Get()) << "the main quest has met its goal as it is updated";
  EXPECT_FALSE(quests.IsNewMainQuestDes.Get()) << "but its page waits until it is finished";
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 1, .ProgresValue = 3, .CompletedState = true, .Reward = true}));
  EXPECT_TRUE(quests.IsNewMainQuestDes.Get());
}

// A goal of a level counts the character's level until it is met, whatever the record says; an achievement that its
// list takes reached and unclaimed marks the achievements.
TEST_F(QuestManagerTest, ALevelGoalCountsTheCharactersLevelUntilItIsMet) {
  Table("FLM_Quest", R"({
      "Quest": [{"Index": 1, "QuestType": "QuestType_Achievement", "ChallengeType": "ChallengeType_Level",
                 "ChallengeValue": 10},
                {"Index": 2, "QuestType": "QuestType_Achievement", "ChallengeValue": 5},
                {"Index": 3, "QuestType": "QuestType_Main", "ChallengeType": "ChallengeType_Level",
                 "ChallengeValue": 20},
                {"Index": 4, "QuestType": "QuestType_Achievement", "ChallengeType": "ChallengeType_Level",
                 "ChallengeValue": 10}]})");
  Make<CharacterInfo>().CharInfo.CharLv.Set(12);
  const auto level = Share(QuestInfo{.QuestIndex = 1, .ProgresValue = 3});
  const auto kills = Share(QuestInfo{.QuestIndex = 2, .ProgresValue = 4});
  const auto main = Share(QuestInfo{.QuestIndex = 3, .ProgresValue = 1});
  const auto met = Share(QuestInfo{.QuestIndex = 4, .ProgresValue = 3, .CompletedState = true, .Reward = true});
  for (const auto& info : {kills, main, met}) quests.AddQuestInfo(info);

  EXPECT_FALSE(quests.TakeAchievementProgress(*kills));
  EXPECT_EQ(kills->ProgresValue, 4);
  EXPECT_FALSE(quests.CountLevelProgress(*met));
  EXPECT_EQ(met->ProgresValue, 3) << "a met goal keeps its progress";
  EXPECT_TRUE(quests.CountLevelProgress(*main));
  EXPECT_EQ(main->ProgresValue, 12);
  EXPECT_FALSE(quests.IsNewSuccessAchievement.Get()) << "no achievement is reached";

  quests.AddQuestInfo(level);
  quests.SetNewSuccessAchievement(false);
  EXPECT_TRUE(quests.TakeAchievementProgress(*level));
  EXPECT_EQ(level->ProgresValue, 12);
  EXPECT_TRUE(quests.IsNewSuccessAchievement.Get()) << "reached and not claimed";
}

// An achievement shown is complete once its progress reaches its goal, a level goal counting the character's level.
TEST_F(QuestManagerTest, AnAchievementShownIsCompleteOnceItsProgressReachesItsGoal) {
  Table("FLM_Quest", R"({
      "Quest": [{"Index": 1, "QuestType": "QuestType_Achievement", "ChallengeType": "ChallengeType_Level",
                 "ChallengeValue": 10},
                {"Index": 2, "QuestType": "QuestType_Achievement", "ChallengeValue": 5}]})");
  CharacterInfo& character = Make<CharacterInfo>();
  character.CharInfo.CharLv.Set(9);
  QuestInfo level{.QuestIndex = 1, .ProgresValue = 3};
  QuestInfo kills{.QuestIndex = 2, .ProgresValue = 4};
  EXPECT_EQ(quests.SettleAchievement(level), 9);
  EXPECT_FALSE(level.CompletedState);
  EXPECT_EQ(quests.SettleAchievement(kills), 4);
  EXPECT_FALSE(kills.CompletedState);

  character.CharInfo.CharLv.Set(10);
  kills.ProgresValue = 5;
  EXPECT_EQ(quests.SettleAchievement(level), 10);
  EXPECT_TRUE(level.CompletedState);
  EXPECT_EQ(level.ProgresValue, 3) << "only shown, not counted into the record";
  EXPECT_EQ(quests.SettleAchievement(kills), 5);
  EXPECT_TRUE(kills.CompletedState);
}

TEST_F(QuestManagerTest, StoryAndSubQuestsInProgressAreCapped) {
  Table("FLM_Vars", R"({"Quest_MaxIssueCnt_Sub": 1, "Quest_MaxIssueCnt_Story": 2})");
  Table("FLM_Quest", R"({"Quest": [{"Index": 1, "QuestType": "QuestType_Sub"},
      {"Index": 2, "QuestType": "QuestType_Sub"}, {"Index": 3, "QuestType": "QuestType_Story"}]})");
  EXPECT_TRUE(quests.MayTakeQuest(TBL::QuestType_Sub));
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 1, .CompletedState = true, .Reward = true}));
  EXPECT_TRUE(quests.MayTakeQuest(TBL::QuestType_Sub)) << "a rewarded quest is no longer in progress";
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 2}));
  EXPECT_FALSE(quests.MayTakeQuest(TBL::QuestType_Sub));
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 3}));
  EXPECT_TRUE(quests.MayTakeQuest(TBL::QuestType_Story)) << "each type has its own cap";
  EXPECT_TRUE(quests.MayTakeQuest(TBL::QuestType_Main)) << "and the main quest none";
}

// The character before had a reward waiting, an offer and a new story page: the next one chosen sees none of them.
TEST_F(QuestManagerTest, NothingCarriesOverToTheNextCharacter) {
  quests.AddCompleteQuestList(1);
  quests.SetIsNewMainQuestDes(true);
  quests.Progress().AddLockQuest(kNpc, 1);
  quests.MakeCloseQuestMainDesDic();
  Mission(kDaily, QuestInfo::kOffered);
  quests.CheckAlramMission();
  SessionStore::InitAll();

  quests.AddCompleteQuestList(2);
  quests.DeleteCompleteQuestList(2);
  quests.CheckCloseQuestMainDesDic(2);
  EXPECT_FALSE(quests.IsNewSuccessUI.Get());
  EXPECT_FALSE(quests.IsNewMainQuestDes.Get());
  EXPECT_FALSE(quests.Progress().GetQuestMark(kNpc).Show);
  EXPECT_TRUE(quests.GetAlramMissionList().empty());
}

TEST_F(QuestManagerTest, TheServerClockDoesNotDrift) {
  quests.ServerTime = DateTime(2024, 1, 1);
  for (int frame = 0; frame < 600; ++frame) engine.Tick(1.0 / 60);
  EXPECT_NEAR(TotalSeconds(quests.ServerTime - DateTime(2024, 1, 1)), 10, 0.02);
}

// The talk starts a quest the store allows, and leads on to the main quests that a quest names, skipping the others.
TEST_F(QuestManagerTest, ATalkLeadsOnToTheMainQuestsThatFollowAndNeverRestartsARunningMainQuest) {
  Table("FLM_Quest", R"({"Quest": [
      {"Index": 1, "QuestType": "QuestType_Main", "NextQuestIndex": [0, 5, 2, 9, 3]},
      {"Index": 2, "QuestType": "QuestType_Main"},
      {"Index": 3, "QuestType": "QuestType_Main"},
      {"Index": 5, "QuestType": "QuestType_Sub"}]})");
  const auto& first = *TableManager::GetQuest(1);
  EXPECT_EQ(QuestManager::NextMainQuests(first), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(quests.NextUntakenMainQuest(first), 2);
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 2}));
  EXPECT_EQ(quests.NextUntakenMainQuest(first), 3);
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 3, .CompletedState = true}));
  EXPECT_EQ(quests.NextUntakenMainQuest(first), 0);

  EXPECT_FALSE(quests.MayStartQuestTalk(2));  // held and running
  EXPECT_TRUE(quests.MayStartQuestTalk(3));   // done, waiting for its reward
  EXPECT_TRUE(quests.MayStartQuestTalk(1));   // not held
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 5}));
  EXPECT_TRUE(quests.MayStartQuestTalk(5));  // a running sub quest talks again
}

// A tap on the NPC that gave a main quest whose goal is met hands that quest back; a tap on another NPC, or on the
// giver of a main quest under way or rewarded, or of a sub quest done, hands nothing back.
TEST_F(QuestManagerTest, ATapHandsAMainQuestDoneBackToItsGiver) {
  Table("FLM_Quest", R"({"Quest": [
      {"Index": 1, "QuestType": "QuestType_Main", "UnitIndex": 7},
      {"Index": 2, "QuestType": "QuestType_Main", "UnitIndex": 8},
      {"Index": 3, "QuestType": "QuestType_Main", "UnitIndex": 9},
      {"Index": 4, "QuestType": "QuestType_Sub", "UnitIndex": 10}]})");
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 1, .CompletedState = true}));
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 2}));
  Finish(3);
  quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = 4, .CompletedState = true}));
  std::vector<int32_t> handedBack;
  quests.HandBackAsked.Subscribe(&engine, [&](int32_t quest) { handedBack.push_back(quest); });
  for (const int32_t npc : {7, 8, 9, 10, 11}) {
    Publish(NpcTapBegun{.entityId = 100 + npc, .npcIndex = npc, .mainQuestMarked = false});
  }
  EXPECT_EQ(handedBack, std::vector<int32_t>{1});
}

}  // namespace
}  // namespace farland
