/*
 * Checks how long it is until a ranking is reset, and the countdown built on that.
 * GetRefreshRemainTime looks up the schedule of a ranking in FLM_Rank and gives the seconds from a
 * given moment to the next reset. RankResetCountdown has to be started before Check can report
 * that the time has run out. The last test is apart from these and covers the clear time of a
 * ranking row, which needs no table.
 */
#include "ui/features/party/state/rank_reset.h"

#include <gmock/gmock.h>

#include "tests/data/state/store_test.h"
#include "ui/features/party/view/ranking_item_view.h"

namespace farland {
namespace {

constexpr double kHour = 3600, kDay = 24 * kHour;

class RankResetTest : public StoreTest {
 protected:
  RankResetTest() {
    // PvP weekly on Tuesdays at 10, wealth daily at 5, guilds monthly at 6, the colosseum on a day that is no weekday,
    // and the sheriffs at once.
    Table("FLM_Rank", R"({"RankResetInfo": [
      {"RankConditionType": "RankCondtionType_PvPKill", "ResetTimeType": "ResetTimeType_Week", "ResetDay": "Tue",
       "ResetTime": 10},
      {"RankConditionType": "RankCondtionType_CharacterWealthStatus", "ResetTimeType": "ResetTimeType_Day",
       "ResetTime": 5},
      {"RankConditionType": "RankCondtionType_GuildExp", "ResetTimeType": "ResetTimeType_Month", "ResetTime": 6},
      {"RankConditionType": "RankCondtionType_Contents_Colosseum", "ResetTimeType": "ResetTimeType_Week",
       "ResetDay": "Max", "ResetTime": 0},
      {"RankConditionType": "RankCondtionType_Police", "ResetTimeType": "ResetTimeType_Immediately"}]})");
  }
};

// 2026-12-28 is a Monday.
TEST_F(RankResetTest, TheNextResetOfEachSchedule) {
  // Traced by hand: on the 30th, a Wednesday, at 12:00 the next Tuesday at 10:00 is 5 days and 22
  // hours off. The monthly reset falls on the first, so from 1 December at 7:00 it is 31 days less
  // one hour. At the very moment of a reset the answer is 0 and not a whole day.
  struct Case {
    TBL::RankCondtionType condition;
    DateTime now;
    double expected;
  } cases[] = {
      {TBL::RankCondtionType_CharacterWealthStatus, {2026, 12, 28, 4, 30}, 0.5 * kHour},
      {TBL::RankCondtionType_CharacterWealthStatus, {2026, 12, 28, 5, 30}, 23.5 * kHour},
      {TBL::RankCondtionType_CharacterWealthStatus, {2026, 12, 28, 5, 0}, 0},
      {TBL::RankCondtionType_PvPKill, {2026, 12, 28, 12, 0}, 22 * kHour},
      {TBL::RankCondtionType_PvPKill, {2026, 12, 30, 12, 0}, 5 * kDay + 22 * kHour},
      {TBL::RankCondtionType_PvPKill, {2027, 1, 3, 9, 0}, 2 * kDay + kHour},  // a Sunday: the week has begun
      {TBL::RankCondtionType_GuildExp, {2026, 12, 1, 7, 0}, 31 * kDay - kHour},
      {TBL::RankCondtionType_GuildExp, {2027, 2, 1, 5, 0}, kHour},
      {TBL::RankCondtionType_Contents_Colosseum, {2026, 12, 28, 12, 0}, 3 * kDay + 12 * kHour},  // as a Friday
      {TBL::RankCondtionType_Police, {2026, 12, 28, 12, 0}, 0},
      {TBL::RankCondtionType_Wanted, {2026, 12, 28, 12, 0}, 0},  // no row
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(GetRefreshRemainTime(c.condition, c.now), c.expected) << c.now.Format("yyyy-MM-dd HH:mm");
  }
}

TEST_F(RankResetTest, EachWeekdayIsItsOwnNumber) {
  // A Sunday at noon with the reset at 13:00 leaves one hour on day 0, and each later weekday adds
  // exactly one day. Day 6 therefore gives 6 days and 1 hour, which shows that the numbers start
  // with Sunday.
  const DateTime sunday(2026, 12, 27, 12, 0);
  for (int day = 0; day < 7; ++day) {
    // Each round loads the table anew with one row, whose day is given as a number and not as a
    // name. The doubled braces are those that fmt::format is to leave in the text as single ones.
    Table("FLM_Rank", fmt::format(R"({{"RankResetInfo": [{{"RankConditionType": "RankCondtionType_PvPKill",
        "ResetTimeType": "ResetTimeType_Week", "ResetDay": {}, "ResetTime": 13}}]}})",
                                  day));
    EXPECT_DOUBLE_EQ(GetRefreshRemainTime(TBL::RankCondtionType_PvPKill, sunday), day * kDay + kHour) << day;
  }
}

TEST_F(RankResetTest, ARankingWithoutAScheduleRunsOutAtEveryCheck) {
  RankResetCountdown police{TBL::RankCondtionType_Police};
  EXPECT_FALSE(police.Check());  // not started
  police.Start();
  Pass(1);
  // Nothing was left at the start, so after one Pass the rest is below zero and the check is true.
  // The second check is true as well: having run out once does not silence the countdown.
  EXPECT_TRUE(police.Check());
  EXPECT_LT(police.RemainTime(), 0);
  Pass(1);
  EXPECT_TRUE(police.Check());

  RankResetCountdown wealth{TBL::RankCondtionType_CharacterWealthStatus};
  wealth.Start();
  Pass(1);
  EXPECT_FALSE(wealth.Check());
  EXPECT_GT(wealth.RemainTime(), 0);
}

TEST(RankClearTime, IsTheFloorsLimitLessWhatWasLeftNeverBelowNothing) {
  // The limit is in seconds and the time left in thousandths: 125'000 is 125 seconds, and 300 -
  // 125 gives 175. With more left than the limit, as with 301 seconds, the result stops at 0.
  EXPECT_EQ(RankingItemView::ClearSeconds(300, 125'000), 175);
  EXPECT_EQ(RankingItemView::ClearSeconds(300, 300'000), 0);
  EXPECT_EQ(RankingItemView::ClearSeconds(300, 301'000), 0);  // wrapped round to days before
  EXPECT_EQ(RankingItemView::ClearSeconds(300, 0), 300);
}

}  // namespace
}  // namespace farland
