// The mission rules that the tabs and the tracker share: the countdowns to the resets and the texts of progress.

#include "ui/features/mission/state/mission_helper.h"

#include <gtest/gtest.h>

#include "tests/data/state/store_test.h"

namespace farland {
namespace {

class MissionHelperTest : public StoreTest {
 protected:
  MissionHelperTest() { Table("FLM_Vars", R"({"System_ResetTime": 6})"); }
};

// 2024-07-01 is a Monday and the first of a 31-day month; 2024-06-30 a Sunday and the last of a 30-day one.
TEST_F(MissionHelperTest, TheDaysLeftCountToTheResetHourOfMondayAndOfTheFirst) {
  struct Case {
    DateTime now;
    int32_t week, month;
  };
  const Case cases[] = {
      {DateTime(2024, 7, 1, 10), 6, 30},  // Monday the 1st after the reset: a whole week and month ahead
      {DateTime(2024, 7, 1, 5), 0, 0},    // before it, the reset is hours away, not a week or a month
      {DateTime(2024, 6, 30, 10), 0, 0},  // Sunday the last: what is left is hours
      {DateTime(2024, 6, 30, 5), 1, 1},  {DateTime(2024, 7, 3, 12), 4, 28},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(MissionHelper::GetRemainDayOfWeekCount(each.now), each.week) << each.now.Format("yyyy-MM-dd HH");
    EXPECT_EQ(MissionHelper::GetRemainDay(each.now), each.month) << each.now.Format("yyyy-MM-dd HH");
  }
}

TEST_F(MissionHelperTest, TheDailyCountdownRunsToTodaysResetOrTomorrows) {
  const DateTime resetToday(2024, 7, 3, 6);
  EXPECT_DOUBLE_EQ(MissionHelper::GetTotalSeconds(DateTime(2024, 7, 3, 5, 59), resetToday), 60);
  EXPECT_DOUBLE_EQ(MissionHelper::GetTotalSeconds(DateTime(2024, 7, 3, 6, 30), resetToday), 84600);
}

TEST_F(MissionHelperTest, APercentageIsOfAHundredAndAGoalOfNoneShowsNone) {
  EXPECT_EQ(MissionHelper::CountText(true, 57, 100), " (57%)");
  EXPECT_EQ(MissionHelper::CountText(true, 57, 0), " (0%)");
  EXPECT_EQ(MissionHelper::CountText(true, 1, 3), " (33%)");
  EXPECT_EQ(MissionHelper::CountText(false, 1500, 2000), "(1,500/2,000)");
  EXPECT_EQ(MissionHelper::CountText(false, 0, 5), "(0/5)");
}

TEST_F(MissionHelperTest, RowsRankRewardWaitingRunningOfferedRewarded) {
  EXPECT_LT(MissionHelper::Order(2), MissionHelper::Order(1));
  EXPECT_LT(MissionHelper::Order(1), MissionHelper::Order(0));
  EXPECT_LT(MissionHelper::Order(0), MissionHelper::Order(3));
}

}  // namespace
}  // namespace farland
