#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"

namespace farland::TBL::FLM_Ceiling {

// After how many polymorph summons the player may pick a reward. The first row switched on is in force.
struct PolyCeiling {
  uint32_t Index = 0;
  std::vector<uint32_t> ShopIndex;
  uint32_t RequireCount = 0;
  std::vector<uint32_t> RewardIndex;
  bool UseSwitch = false;
};

// The same for pet summons.
struct PetCeiling {
  uint32_t Index = 0;
  std::vector<uint32_t> ShopIndex;
  uint32_t RequireCount = 0;
  std::vector<uint32_t> RewardIndex;
  bool UseSwitch = false;
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Ceiling";

  KeyedList<&FLM_Ceiling::PolyCeiling::Index> PolyCeiling;
  KeyedList<&FLM_Ceiling::PetCeiling::Index> PetCeiling;
};

}  // namespace farland::TBL::FLM_Ceiling
