#include "rules/classifications.h"

namespace farland::FLM_Extentions {

using namespace TBL;

AbilityType ConvertAssociateAbility(CharFactorType factor) {
  switch (factor) {
    case CharFactorType_NearFinalDmg:
    case CharFactorType_TargetNearFinalDmg: return AbilityType_NearDmg;
    case CharFactorType_RangeFinalDmg:
    case CharFactorType_TargetRangeFinalDmg: return AbilityType_RangeDmg;
    case CharFactorType_MagicFinalDmg:
    case CharFactorType_TargetMagicFinalDmg: return AbilityType_MagicDmg;
    case CharFactorType_WeaponDmg:
    case CharFactorType_TargetWeaponDmg: return AbilityType_WeaponDmg;
    case CharFactorType_Atkrange:
    case CharFactorType_TargetAtkrange: return AbilityType_AtkRange;
    case CharFactorType_Defence:
    case CharFactorType_TargetDefence: return AbilityType_Defence;
    case CharFactorType_MagicDefence:
    case CharFactorType_TargetMagicDefence: return AbilityType_MagicDefence;
    case CharFactorType_MaxHp:
    case CharFactorType_TargetMaxHp: return AbilityType_Hp;
    case CharFactorType_MaxMp:
    case CharFactorType_TargetMaxMp: return AbilityType_Mp;
    case CharFactorType_CharSp: return AbilityType_Sp;
    default: return AbilityType_None;
  }
}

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
    default: return GainType_None;
  }
}

}  // namespace farland::FLM_Extentions
