/*
 * Describes what crafting consumes and what it yields, as plain rows under one root. A normal
 * recipe names no result itself: its `ReseultBonusIndex` leads to the `RandomProductionReward`
 * rows with that `GroupIndex`. A guild recipe carries its result item and count in its own row.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Production {

// A recipe. Each `NeedItemInfo` holds one item entry, "0:0:0" when the slot is unused.
struct NormalProduction {
  uint32_t Index = 0;
  uint32_t ReseultBonusIndex = 0;  // A RandomProductionReward group.
  TBL::TabType TabType{};
  bool IsUseClassFighter = false;
  bool IsUseClassPolice = false;
  bool IsUseClassDancer = false;
  bool IsUseClassDoctor = false;
  bool IsUseClassGunner = false;
  bool IsUseClassEngineer = false;
  // The same enum as `TabType`, so swapping the two compiles without an error.
  TBL::TabType SubTabType{};
  TBL::ItemType ItemType{};
  uint32_t Order = 0;
  bool IsHide = false;
  // An unused slot still holds the "0:0:0" entry, so testing for an empty list does not find it.
  std::vector<std::string> NeedItemInfo1;
  std::vector<std::string> NeedItemInfo2;
  std::vector<std::string> NeedItemInfo3;
  std::vector<std::string> NeedItemInfo4;
  std::vector<std::string> NeedItemInfo5;
  std::vector<std::string> NeedItemInfo6;
  std::vector<std::string> NeedItemInfo7;
  std::vector<std::string> NeedItemInfo8;
  uint32_t TaxItemIndex = 0;
  uint32_t Price = 0;
  bool IsWorldMsg = false;
};

// A guild recipe.
struct SpecialProduction {
  uint32_t Index = 0;
  uint32_t ProductionItem = 0;
  uint32_t ProductionCount = 0;
  uint32_t RandomEnchant = 0;
  TBL::TabType TabType{};
  TBL::TabType SubTabType{};
  TBL::ItemType ItemType{};
  uint32_t Order = 0;
  uint32_t BasePoint = 0;
  bool IsHide = false;
  std::vector<std::string> NeedItemInfo1;
  std::vector<std::string> NeedItemInfo2;
  std::vector<std::string> NeedItemInfo3;
  std::vector<std::string> NeedItemInfo4;
  std::vector<std::string> NeedItemInfo5;
  uint32_t TaxItemIndex = 0;
  uint32_t Price = 0;
};

// One possible result of a recipe.
struct RandomProductionReward {
  uint32_t GroupIndex = 0;
  uint32_t Percent = 0;
  uint32_t RewardItemIndex = 0;
  uint32_t RewardCnt = 0;
  bool IsSuccessView = false;
  bool IsViewProb = false;
  bool IsMainViewItem = false;  // The result that stands for the recipe in lists.
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Production";

  // The `FLM_Production::` prefix is needed because the member takes the name of its row type, and
  // C++ does not let a plain name change meaning within a class.
  KeyedList<&FLM_Production::NormalProduction::Index> NormalProduction;
  KeyedList<&FLM_Production::SpecialProduction::Index> SpecialProduction;
  // Not keyed, because the results of one recipe share a `GroupIndex`; a recipe with three results
  // has three rows here.
  RowList<FLM_Production::RandomProductionReward> RandomProductionReward;
};

}  // namespace farland::TBL::FLM_Production
