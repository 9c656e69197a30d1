#pragma once

#include <cstdint>
#include <vector>

#include "data/state/ranking_records.h"
#include "data/state/session_store.h"
#include "engine/rx/observable.h"

namespace farland {

// The tabs of the ranking window, each shown from one list.
enum class RankingTapType { LEVEL, PVP, WEALTH, SHERIFF, GUILD, COLOSSEUM, SNAKETOWER };

// The rankings as last listed. Whoever asks for one empties its list first; the pages then add up, and the last one
// puts the list in order and announces it on Listed.
class RankingManager : public SessionSingleton<RankingManager> {
 public:
  // Empties the lists that a character asks for again; the per-class, wanted, sheriff and tower lists stay.
  void Init() override;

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
};

}  // namespace farland
