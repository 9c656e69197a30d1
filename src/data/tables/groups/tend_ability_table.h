#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_TendAbility {

// One tree of the tend abilities.
struct TendAbilityInfo {
  TBL::TendGroupType TendGroupType{};
  TBL::TendType TendType{};
  std::string SimbolImage;
  std::string NameLocale;
  std::string DesLocale;
  std::vector<uint32_t> KindnessGroupList;
  std::vector<uint32_t> WickedGroupList;
};

// One level of one node of a tree. Rates are out of 10,000,000.
struct TendAbility {
  uint32_t Index = 0;
  TBL::TendGroupType TendGroupType{};
  TBL::TendType TendType{};
  std::string LineColor;
  uint32_t Group = 0;  // The node.
  std::string LocaleGroup;
  uint32_t NextIndex = 0;  // 0 on the last level.
  uint32_t AbilityLevel = 0;
  uint32_t Rate = 0;
  bool IsUseCheatItem = false;
  uint32_t CheatItemIndex = 0;
  uint32_t CheatItemAddRate = 0;
  uint32_t BaseItem = 0;
  uint32_t Cost = 0;
  std::vector<std::string> SelectItemList;  // Item entries.
  TBL::AbilityType AbilityType{};
  uint32_t Value = 0;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_TendAbility";

  RowList<FLM_TendAbility::TendAbilityInfo> TendAbilityInfo;
  KeyedList<&FLM_TendAbility::TendAbility::Index> TendAbility;
};

}  // namespace farland::TBL::FLM_TendAbility
