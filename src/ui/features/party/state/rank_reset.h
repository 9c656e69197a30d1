#pragma once

#include "data/tables/table_enums.h"
#include "support/date_time.h"

namespace farland {

// Seconds from `now` to the next recalculation of a ranking, by its row of the reset schedule: daily at an hour,
// weekly on a weekday at an hour (weeks begin on Sunday; a day outside Sunday to Saturday is Friday), or monthly on the
// first at an hour. 0 without a row, or for any other kind of schedule: such a ranking is never kept.
double GetRefreshRemainTime(TBL::RankCondtionType condition, DateTime now);
// The same from the server's local time.
double GetRefreshRemainTime(TBL::RankCondtionType condition);

// A ranking's countdown to its recalculation on the start-up clock, for the windows that keep a ranking until then:
//   RankResetCountdown pvp{TBL::RankCondtionType_PvPKill};
//   pvp.Start();                                   // once, when the window starts
//   if (pvp.Check()) RankingManager::Instance()->ClearRanking(RankingTapType::PVP);   // every second
//   text->SetText(Helpers::DrawRemainTime(pvp.RemainTime()));
class RankResetCountdown {
 public:
  explicit RankResetCountdown(TBL::RankCondtionType condition) : _Condition(condition) {}

  void Start();
  bool IsStarted() const { return _Started; }
  // Counts the time left again. Once it has run out, the ranking has been recalculated: the next period begins and the
  // answer is true. Nothing happens before Start.
  bool Check();
  // As the last Check found it, before the next period began.
  double RemainTime() const { return _RemainTime; }
  TBL::RankCondtionType Condition() const { return _Condition; }

 private:
  TBL::RankCondtionType _Condition;
  double _EndRemainTime = 0;  // On the start-up clock.
  double _RemainTime = 0;
  bool _Started = false;
};

}  // namespace farland
