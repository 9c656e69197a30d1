/*
 * Turns a ranking's reset schedule into seconds left, and counts them down against the unscaled
 * clock. Start fixes the end of the period; each later Check compares the clock with it and, once
 * it is passed, sets the next end.
 */
#include "ui/features/party/state/rank_reset.h"

#include "data/tables/groups/rank_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/clock.h"
#include "rules/server_clock.h"

namespace farland {
namespace {

// The weekday that the schedule names, Sunday 0.
int WeekdayOf(TBL::DayType day) {
  const int value = static_cast<int>(day);
  return value >= 0 && value <= 6 ? value : static_cast<int>(TBL::DayType::Fri);
}

double Until(DateTime target, DateTime now) { return TotalSeconds(target - now); }

}  // namespace

double GetRefreshRemainTime(TBL::RankCondtionType condition, DateTime now) {
  const auto row = TableManager::GetRankResetInfo(condition);
  if (!row) return 0;
  const TimeSpan hour = std::chrono::hours(row->ResetTime);
  const DateTime today = now.Date();
  switch (row->ResetTimeType) {
    case TBL::ResetTimeType_Day: {
      DateTime target = today + hour;
      // For hour 5, at 04:00 this leaves 3600 seconds, at 06:00 it moves to tomorrow and leaves
      // 82800.
      if (target < now) target = target.AddDays(1);
      return Until(target, now);
    }
    case TBL::ResetTimeType_Week: {
      // May lie in the past: on Wednesday (3) a Monday (1) reset gives -2 days, and the week added
      // below makes it 5 ahead.
      DateTime target = today.AddDays(WeekdayOf(row->ResetDay) - now.DayOfWeek()) + hour;
      if (target < now) target = target.AddDays(7);
      return Until(target, now);
    }
    case TBL::ResetTimeType_Month: {
      DateTime target = DateTime(now.Year(), now.Month(), 1) + hour;
      if (target < now) target = target.AddMonths(1);
      return Until(target, now);
    }
    default: return 0;
  }
}

double GetRefreshRemainTime(TBL::RankCondtionType condition) {
  return GetRefreshRemainTime(condition, Helpers::GetNowLocalTime());
}

void RankResetCountdown::Start() {
  _EndRemainTime = static_cast<float>(Clock::UnscaledNow()) + GetRefreshRemainTime(_Condition);
  _Started = true;
}

bool RankResetCountdown::Check() {
  if (!_Started) return false;
  _RemainTime = _EndRemainTime - Clock::UnscaledNow();
  // Exactly 0 still counts as running. RemainTime keeps the negative value until the next Check.
  if (_RemainTime >= 0) return false;
  _EndRemainTime = Clock::UnscaledNow() + GetRefreshRemainTime(_Condition);
  return true;
}

}  // namespace farland
