#pragma once

#include <cstdint>
#include <string>

namespace farland {

struct LevelRankingInfo {
  std::string CharacterNick;
  int32_t Characterindex = 0;  // The unit index of its class.
  int32_t Ranking = 0;
  std::string GuildName;
  int32_t GuildEmblem = 0;
  int32_t PreRanking = 0;
};

struct WealthRankingInfo {
  LevelRankingInfo BaseRankingData;
};

struct ColosseumRankingInfo {
  LevelRankingInfo BaseRankingData;
};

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

struct WantedRankingInfo {
  int32_t Ranking = 0;
  std::string CharacterNick;
  int32_t Characterindex = 0;
  int32_t Prize = 0;
  int32_t PreRanking = 0;
};

struct SheriffRankingInfo {
  int32_t Ranking = 0;
  std::string CharacterNick;
  int32_t Characterindex = 0;
  int32_t Honor = 0;
  int32_t PreRanking = 0;
};

struct GuildRankingInfo {
  int32_t Ranking = 0;
  std::string GuildName;
  int32_t GuildEmblem = 0;
  int32_t GuildLevel = 0;
  int16_t MaxCount = 0;
  int16_t CurCount = 0;
  int32_t PreRanking = 0;
};

}  // namespace farland
