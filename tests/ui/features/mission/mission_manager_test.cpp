// The store of mission records: updates land on the stored record and are told; a reset clears the daily ones.

#include "ui/features/mission/state/mission_manager.h"

#include <gtest/gtest.h>

#include "tests/data/state/store_test.h"

namespace farland {
namespace {

// Member initialisers run before the constructor's body, so the manager here exists before
// FLM_Quest is filled.
class MissionManagerTest : public StoreTest {
 protected:
  MissionManagerTest() {
    // The three rows differ so that one condition decides at a time: 5001 has both the daily
    // random type and the daily reset, 5002 fails on the reset time alone and 5003 on the type
    // alone.
    Table("FLM_Quest", R"({"Quest": [
      {"Index": 5001, "QuestType": "QuestType_Mission_Random_Day", "ResetTimeType": "ResetTimeType_Day"},
      {"Index": 5002, "QuestType": "QuestType_Mission_Random_Day", "ResetTimeType": "ResetTimeType_Week"},
      {"Index": 5003, "QuestType": "QuestType_Main", "ResetTimeType": "ResetTimeType_Day"}]})");
  }
  // The fields are filled by position, so a change in the order of MissionInfo's members changes
  // what this builds.
  static std::shared_ptr<MissionInfo> Done(int32_t index) {
    return std::make_shared<MissionInfo>(MissionInfo{index, 5, true, 2, true});
  }
  MissionManager& missions = MissionManager::MakeInstance();
};

TEST_F(MissionManagerTest, AStoredRecordTakesTheUpdateInPlaceAndTellsOfIt) {
  std::vector<int32_t> told;
  missions.QuestSubject().Subscribe(
      &missions, [&](const std::shared_ptr<MissionInfo>& info) { told.push_back(info->MissionIndex); });
  missions.AddQuestInfo(std::make_shared<MissionInfo>(MissionInfo{5001}));
  // The pointer is held so that the check after the update can tell a record changed in place from
  // a new one put under the same index.
  const std::shared_ptr<MissionInfo> first = missions.GetQuestInfo(5001);
  EXPECT_TRUE(told.empty()) << "a new record is stored, not told";
  missions.AddQuestInfo(Done(5001));
  EXPECT_EQ(missions.GetQuestInfo(5001), first);
  EXPECT_EQ(first->ProgresValue, 5);
  EXPECT_EQ(told, std::vector<int32_t>{5001});
  EXPECT_FALSE(missions.GetQuestInfo(-1));
  missions.DeleteMissionInfo(5001);
  EXPECT_FALSE(missions.GetQuestInfo(5001));
}

TEST_F(MissionManagerTest, AResetClearsOnlyTheDailyRandomMissionsOfItsTime) {
  // 9999 has no row in FLM_Quest, so the reset must pass over a record whose quest cannot be
  // looked up.
  for (const int32_t index : {5001, 5002, 5003, 9999}) missions.AddQuestInfo(Done(index));
  missions.MissionReset(TBL::ResetTimeType_Day);
  EXPECT_EQ(missions.GetQuestInfo(5001)->ProgresValue, 0);
  EXPECT_FALSE(missions.GetQuestInfo(5001)->Reward);
  EXPECT_EQ(missions.GetQuestInfo(5001)->CompletedType, 0);
  for (const int32_t kept : {5002, 5003, 9999}) EXPECT_TRUE(missions.GetQuestInfo(kept)->Reward) << kept;
}

}  // namespace
}  // namespace farland
