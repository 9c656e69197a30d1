/*
 * Checks calendar arithmetic, formatting, parsing and the splitting of time spans against fixed
 * dates, with leap days, times before 1970 and UTC offsets among them.
 */
#include "support/date_time.h"

namespace farland {
namespace {

TEST(DateTime, KnowsTheCalendar) {
  const DateTime leapDay = DateTime::FromUnixSeconds(1709210096);
  EXPECT_EQ(leapDay, DateTime(2024, 2, 29, 12, 34, 56));
  // Sunday counts as 0, so Thursday is 4; the day of the year starts at 1, so 31 + 29 gives 60.
  EXPECT_EQ(leapDay.DayOfWeek(), 4);
  EXPECT_EQ(leapDay.DayOfYear(), 60);
  // A day the target month lacks falls back to its last day.
  EXPECT_EQ(leapDay.AddMonths(12), DateTime(2025, 2, 28, 12, 34, 56));
  EXPECT_EQ(leapDay.AddMonths(-3).Date(), DateTime(2023, 11, 29));
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
  EXPECT_EQ(DateTime::FromUnixSeconds(-1), DateTime(1969, 12, 31, 23, 59, 59));
  EXPECT_THROW(DateTime(2100, 2, 29), std::out_of_range);
}

TEST(DateTime, FormatsAndParses) {
  const DateTime time(2021, 3, 4, 0, 6, 7, 80);
  EXPECT_EQ(time.Format("yyyy-MM-dd HH:mm:ss.fff"), "2021-03-04 00:06:07.080");
  EXPECT_EQ(time.Format("yy/M/d h tt 'day' \\d"), "21/3/4 12 AM day d");
  EXPECT_EQ(DateTime::ParseExact("20210304", "yyyyMMdd"), time.Date());
  EXPECT_EQ(DateTime::Parse("2021/3/4 5:06"), DateTime(2021, 3, 4, 5, 6));
  // The offset is taken off: 09:06 at +09:00 is 00:06 in UTC.
  EXPECT_EQ(DateTime::Parse("2021-03-04T09:06:07.08+09:00"), time);
  for (const char* bad : {"", "2021-02-30", "2021-03-04 25:00", "soon"}) EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(TimeSpan, EveryPartOfANegativeSpanIsNegative) {
  // 90061.5 seconds are 86400 + 3600 + 60 + 1 + 0.5.
  const SpanParts parts = SplitSpan(SpanFromSeconds(-90061.5));
  EXPECT_THAT(parts, testing::FieldsAre(-1, -1, -1, -1, -500));
}

}  // namespace
}  // namespace farland
