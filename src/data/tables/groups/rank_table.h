#pragma once

#include <cstdint>
#include <string_view>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Rank {

// When a ranking starts anew.
struct RankResetInfo {
  TBL::RankCondtionType RankConditionType{};
  TBL::ResetTimeType ResetTimeType{};
  TBL::DayType ResetDay{};
  uint32_t ResetTime = 0;  // Hour of the day.
};

// One sub-tab of a ranking window.
struct RankInfo {
  uint32_t Index = 0;
  TBL::RankMainTabType MainTabType{};
  TBL::RankSubTabType SubTabType{};
  bool IsView = false;
  TBL::RankCondtionType RankConditionType{};
  uint32_t RankMin = 0;
  uint32_t RankMax = 0;
};

// The reward of a band of ranks.
struct RankReward {
  uint32_t Index = 0;
  TBL::RankCondtionType RankConditionType{};
  uint32_t RankMin = 0;
  int32_t RankMax = 0;
  uint32_t RewardApplyAbilityList = 0;
  uint32_t RewardMail = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Rank";

  RowList<FLM_Rank::RankResetInfo> RankResetInfo;
  KeyedList<&FLM_Rank::RankInfo::Index> RankInfo;
  KeyedList<&FLM_Rank::RankReward::Index> RankReward;
};

}  // namespace farland::TBL::FLM_Rank
