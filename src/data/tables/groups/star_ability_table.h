/*
 * Describes star abilities level by level: a StarAbility row holds one level's ability, value and
 * needed items, and NextId leads on to another row. StarAbilityGroup holds what a whole group
 * shares, such as its images and MaxLevel. Both row types carry Group, which is separate from the
 * Index that keys them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_StarAbility {

struct StarAbility {
  uint32_t Index = 0;
  uint32_t Group = 0;
  uint32_t Level = 0;
  uint32_t NextId = 0;
  uint32_t Rate = 0;
  std::vector<std::string> LevelupNeedItem;
  TBL::AbilityType AbilityType{};
  uint32_t Value = 0;
};

struct StarAbilityGroup {
  uint32_t Index = 0;
  std::string Locale;
  uint32_t Group = 0;
  uint32_t DisableGroup = 0;
  uint32_t MaxLevel = 0;
  uint32_t AwakenLevel = 0;
  std::vector<std::string> AwakenNeedItem;
  std::string SimbolImage;
  std::string ButtonImage;
  std::string BigImage;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_StarAbility";

  KeyedList<&FLM_StarAbility::StarAbility::Index> StarAbility;
  KeyedList<&FLM_StarAbility::StarAbilityGroup::Index> StarAbilityGroup;
};

}  // namespace farland::TBL::FLM_StarAbility
