/*
 * Maps the kinds of shop onto the ways of gaining an item, with numbered variants falling
 * together.
 */
#include "rules/classifications.h"

namespace farland::FLM_Extentions {

using namespace TBL;

GainType ToGainType(ShopType type) {
  switch (type) {
    case ShopType_Use:
    case ShopType_Use2:
    case ShopType_Use3:
    case ShopType_Equipment:
    case ShopType_Equipment2:
    case ShopType_Equipment3:
    case ShopType_SkillBook:
    case ShopType_SkillBook2:
    case ShopType_SkillBook3:
    case ShopType_Guild: return GainType_ShopNpc;
    case ShopType_Cash:
    case ShopType_Cash1:
    case ShopType_Cash2:
    case ShopType_Cash3:
    case ShopType_Mileage: return GainType_Cash;
    case ShopType_Secret: return GainType_Wander;
    case ShopType_Honor:
    case ShopType_Honor1: return GainType_Honor;
    case ShopType_Radioactivity: return GainType_Radioactivity;
    // Kinds without a case, such as the ShopType_Sell ones, end here; callers take GainType_None
    // as no way to name.
    default: return GainType_None;
  }
}

}  // namespace farland::FLM_Extentions
