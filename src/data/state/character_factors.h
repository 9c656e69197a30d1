#pragma once

#include "data/tables/table_enums.h"

namespace farland::FLM_Extentions {

// The ability that a factor, the character's own or its target's, reflects; AbilityType_None when there is none.
TBL::AbilityType ConvertAssociateAbility(TBL::CharFactorType factor);
inline bool IsAssociageFactor(TBL::AbilityType type, TBL::CharFactorType factor) {
  return type != TBL::AbilityType_None && ConvertAssociateAbility(factor) == type;
}

}  // namespace farland::FLM_Extentions
