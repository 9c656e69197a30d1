#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "data/state/ranking_records.h"
#include "data/state/session_store.h"
#include "data/tables/table_enums.h"
#include "engine/rx/observable.h"

namespace farland {

// The tabs of the ranking windows, each shown from one list; Max while none is shown.
enum class RankingTapType { LEVEL, PVP, WEALTH, COLOSSEUM, GUILD, WANTED, SHERIFF, SNAKETOWER, Max };

// The rankings as last listed. Asking for one empties its list first; the pages then add up, and the last one puts the
// list in order and announces it on Listed. A list stays until its ranking is recalculated (see rank_reset.h).
class RankingManager : public SessionSingleton<RankingManager> {
 public:
  // Empties the lists that a character asks for again; the per-class, wanted, sheriff and tower lists stay.
  void Init() override;

  // The level ranking of a class tab (1 to 6) or of all classes (31); the pages that answer go to that tab's list,
  // whichever tab is shown when they arrive. Any other tab empties nothing and asks all the same.
  void ReqLevelRanking(TBL::RankSubTabType tab, int32_t characterIndex);
  void ReqPvpRanking();
  void ReqWealthRanking();
  void ReqColosseumRanking();
  void ReqGuildRanking();
  void ReqSheriffRanking();
  void ReqSnakeTowerRanking();
  // The wanted list is answered at once and kept in the answer's order.
  void ReqWantedRanking();
  // Forgets a tab's list, so that the next visit asks again; the level tab forgets all seven.
  void ClearRanking(RankingTapType tab);

  // The level list of a class tab or of the all-class tab; none for any other.
  std::vector<LevelRankingInfo>* LevelList(TBL::RankSubTabType tab);
  // Where the level pages now arriving belong: the tab of the oldest request not yet answered whole. The server
  // answers in order, and its pages do not say which class they are of.
  TBL::RankSubTabType RequestedLevelTab() const;
  // The last page of that answer has been stored.
  void LevelRankingAnswered();

  std::vector<LevelRankingInfo> LevelRankingInfoList;
  std::vector<LevelRankingInfo> LevelRankingFighterInfoList;
  std::vector<LevelRankingInfo> LevelRankingGunnerInfoList;
  std::vector<LevelRankingInfo> LevelRankingDancerInfoList;
  std::vector<LevelRankingInfo> LevelRankingDoctorInfoList;
  std::vector<LevelRankingInfo> LevelRankingPoliceInfoList;
  std::vector<LevelRankingInfo> LevelRankingEngineerInfoList;
  std::vector<PvpRankingInfo> PvpRankingInfoList;
  std::vector<WantedRankingInfo> WantedRankingInfoList;
  std::vector<SheriffRankingInfo> SheriffRankingInfoList;
  std::vector<WealthRankingInfo> WealthRankingInfoList;
  std::vector<ColosseumRankingInfo> ColosseumRankingInfoList;
  std::vector<GuildRankingInfo> GuildRankingInfoList;
  std::vector<SnakeTowerRankingInfo> SnakeTowerRankingInfoList;

  // The player's own place in the level ranking of its class tab, and in the colosseum's.
  Observable<int32_t> RankingLevel;
  Observable<int32_t> RankingColosseum;

  // The list of a tab is whole.
  Subject<RankingTapType> Listed;

 private:
  std::deque<TBL::RankSubTabType> _RequestedLevelTabs;
};

}  // namespace farland
