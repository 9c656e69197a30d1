#pragma once

#include <cstdint>

#include "protocol/messages/ranking_records.h"

namespace farland {

// The rows of the ranking lists, as the server sends them; the client adds only what it derives.
using LevelRankingInfo = FarlandProtocol::BaseRankingInfoT;

struct WealthRankingInfo {
  LevelRankingInfo BaseRankingData;
};

struct ColosseumRankingInfo {
  LevelRankingInfo BaseRankingData;
};

// The tower's row has no base part on the wire; the client gathers it into one, so that a row shows as the others do.
struct SnakeTowerRankingInfo {
  LevelRankingInfo BaseRankingData;
  int16_t Floor = 0;
  int32_t PlayTime = 0;
};

struct PvpRankingInfo {
  LevelRankingInfo BaseRankingData;
  int32_t KillCount = 0;
  int32_t PrisonCount = 0;
};

using WantedRankingInfo = FarlandProtocol::WantedRankingInfoT;
using SheriffRankingInfo = FarlandProtocol::HonorRankingInfoT;

struct GuildRankingInfo : FarlandProtocol::GuildRankingInfoT {
  int16_t MaxCount = 0;  // The member limit of its level.
};

}  // namespace farland
