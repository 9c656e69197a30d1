/*
 * Empties five ranking lists in place; the player's own ranks are left as they were.
 */
#include "ui/features/party/ranking_manager.h"

namespace farland {

void RankingManager::Init() {
  LevelRankingInfoList.clear();
  PvpRankingInfoList.clear();
  WealthRankingInfoList.clear();
  ColosseumRankingInfoList.clear();
  GuildRankingInfoList.clear();
}

}  // namespace farland
