/*
 * Sends quest, achievement and mission messages through the registered packet handlers and checks
 * what they leave in QuestManager. A message is built into a packet, its handler is looked up by
 * the packet's code and called, and the test then reads the records and the new-success flags. The
 * quest rows give the kinds, goals and reset periods that the expected results rest on.
 */
#include <gmock/gmock.h>

#include "data/state/character_info.h"
#include "net/dispatch/register.h"
#include "protocol/messages/mission.h"
#include "protocol/messages/quest.h"
#include "tests/data/state/store_test.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {
namespace {

using ::testing::ElementsAre;

constexpr int32_t kKill = 1, kLevel = 2, kGuild = 3, kDaily = 4, kUnknown = 99;

class QuestHandlersTest : public StoreTest {
 protected:
  QuestHandlersTest() {
    Table("FLM_Quest", R"({"Quest": [
      {"Index": 1, "QuestType": "QuestType_Main", "ChallengeValue": 5},
      {"Index": 2, "QuestType": "QuestType_Achievement", "ChallengeType": "ChallengeType_Level", "ChallengeValue": 7},
      {"Index": 3, "QuestType": "QuestType_Mission_Random_Guild"},
      {"Index": 4, "QuestType": "QuestType_Mission_Day", "ResetTimeType": 1}]})");
  }

  template <class Value>
  static void Receive(const Value& message) {
    const Packet packet = Helper::BUILD(message);
    Register::GETINSTANCE().Find(packet->GetCode())(*packet);
  }

  static Boxed<MissionInfoT> Mission(int32_t index, Q_COMPLETED_STATE_TYPE state) {
    return MissionInfoT{.MissionIndex = index, .CompletedState = state, .ProgresValue = 3};
  }

  // Default member initializers run before the constructor's body, so both stores exist before the
  // quest table is set.
  CharacterInfo& character = Make<CharacterInfo>();
  QuestManager& quests = Make<QuestManager>();
};

TEST_F(QuestHandlersTest, ProgressIsCopiedIntoTheRecordThatScreensHoldAndUnknownQuestsArePassedOver) {
  Receive(STC_QUEST_START_VAR_NTFT{.QuestIndex = kKill});
  const Shared<QuestInfo> shown = quests.GetQuestInfo(kKill);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->ProgresValue, 0);

  // The unknown quest stands first in the list, so this also shows that passing it over does not
  // stop the update of the next one.
  Receive(STC_QUEST_UPDATE_NTFT{
      .QuestUpdateInfo = {QuestRunInfoT{.QuestIndex = kUnknown, .ProgresValue = 1},
                          QuestRunInfoT{.QuestIndex = kKill, .CompletedState = true, .ProgresValue = 5}}});
  EXPECT_EQ(quests.GetQuestInfo(kKill), shown);
  EXPECT_EQ(shown->ProgresValue, 5);
  EXPECT_TRUE(shown->CompletedState);
  EXPECT_FALSE(shown->Reward);
  EXPECT_EQ(shown->CompletedType, QuestInfo::kNoMission);
  EXPECT_FALSE(quests.GetQuestInfo(kUnknown));
}

TEST_F(QuestHandlersTest, ALevelAchievementCountsTheCharactersLevelUntilItIsMet) {
  character.CharInfo.CharLv.Set(6);
  Receive(STC_ACHIEVEMENT_UPDATE_NTFT{.AchievementUpdateInfo = {AchievementInfoT{.AchievementIndex = kLevel}}});
  EXPECT_FALSE(quests.IsNewSuccessAchievement.Get());
  character.CharInfo.CharLv.Set(7);
  // The same message again, with no progress in it; only the level has changed, from 6 to the
  // row's goal of 7. The stored progress stays 0, so the flag comes from the character's level.
  Receive(STC_ACHIEVEMENT_UPDATE_NTFT{.AchievementUpdateInfo = {AchievementInfoT{.AchievementIndex = kLevel}}});
  EXPECT_TRUE(quests.IsNewSuccessAchievement.Get());
  EXPECT_EQ(quests.GetQuestInfo(kLevel)->ProgresValue, 0);
}

TEST_F(QuestHandlersTest, MissionsKeepTheirStateAsTheirTypeAndAreResetOrRemovedByPeriod) {
  Receive(STC_MISSION_ADD_NTFT{.MissionInfoList = {Mission(kGuild, Q_COMPLETED_STATE_TYPE::REWARD_GET),
                                                   Mission(kDaily, Q_COMPLETED_STATE_TYPE::SUCCESS)}});
  EXPECT_EQ(quests.GetQuestInfo(kGuild)->CompletedType, QuestInfo::kRewarded);
  // A mission's state is read from CompletedType; CompletedState stays false even when the reward
  // was taken.
  EXPECT_FALSE(quests.GetQuestInfo(kGuild)->CompletedState);
  EXPECT_TRUE(quests.IsNewSuccessMission.Get()) << "a finished mission waits for its reward";

  // The daily row has ResetTimeType 1, so a reset of type 4 passes it by, while one of type 1 puts
  // it back to offered and so clears the flag.
  Receive(STC_MISSION_RESET_NTFT{.ResetType = 4});
  EXPECT_EQ(quests.GetQuestInfo(kDaily)->CompletedType, QuestInfo::kSucceeded);
  EXPECT_TRUE(quests.IsNewSuccessMission.Get());
  Receive(STC_MISSION_RESET_NTFT{.ResetType = 1});
  EXPECT_EQ(quests.GetQuestInfo(kDaily)->CompletedType, QuestInfo::kOffered);
  EXPECT_FALSE(quests.IsNewSuccessMission.Get());
  Receive(STC_MISSION_UPDATE_NTFT{.MissionUpdateInfo = {Mission(kDaily, Q_COMPLETED_STATE_TYPE::SUCCESS)}});
  EXPECT_TRUE(quests.IsNewSuccessMission.Get()) << "its progress finished it";
  Receive(STC_MISSION_RESET_NTFT{.ResetType = 1});

  Receive(STC_GUILD_MISSION_CHANGE_NTFT{.NewMissionList = {Mission(kGuild, Q_COMPLETED_STATE_TYPE::RUN)}});
  EXPECT_EQ(quests.GetQuestInfo(kGuild)->CompletedType, QuestInfo::kRunning);
  // The list replaces the guild missions held: an empty one removes the guild's mission, while the
  // daily mission, of another kind, stays.
  Receive(STC_GUILD_MISSION_CHANGE_NTFT{});
  EXPECT_THAT(quests.QuestDictionary().Keys(), ElementsAre(kDaily));
}

}  // namespace
}  // namespace farland
