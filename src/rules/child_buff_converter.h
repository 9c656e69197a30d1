#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/tables/table_fwd.h"
#include "support/checked_ptr.h"

namespace farland {

// A buff that is active as a part of another.
struct ChildBuffData {
  explicit ChildBuffData(const TBL::FLM_ApplyAbility::Ability& row);

  Checked<const TBL::FLM_ApplyAbility::Ability> abilityData;
  uint8_t childOrderNumber;  // Its place among its root's children in the table, from 1.
};

// What ends a buff, besides its time.
struct BuffRemoveInfo {
  bool giverDeath = false;
  bool ownerDeath = true;
  bool coolTime = false;
};

// A buff's children travel as a mask with one bit for each order number. Bit 0 is always set and means nothing.
namespace FLM_ChildBuffConverter {

int32_t ConvertToInt(std::span<const ChildBuffData> buffList);
// The children's apply-ability indexes; 0 stands for one that the table lacks.
std::vector<int32_t> ConvertToList(uint32_t rootAbilityIndex, int32_t childBuffInfo);

}  // namespace FLM_ChildBuffConverter
}  // namespace farland
