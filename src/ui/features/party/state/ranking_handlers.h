#pragma once

#include "data/tables/table_enums.h"
#include "protocol/packet_id.h"

namespace farland {

// A page of the level ranking does not say which class it is of: that is the ranking window's present tab.
void StoreLevelRankingPage(const STC_LEVEL_RANKING_LIST_NTF& packet, TBL::RankSubTabType tab);

}  // namespace farland
