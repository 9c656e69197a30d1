/*
 * Maps a combat factor to the ability it draws on through one stateless switch, which
 * IsAssociageFactor in the header compares with a given ability.
 */
#include "data/state/character_factors.h"

namespace farland::FLM_Extentions {

using namespace TBL;

// The own and the target variant of a factor share one result, so a caller can't tell from it
// whose value is meant. CharFactorType_CharSp has a single case, without a target variant. A
// factor without a case ends in AbilityType_None, which IsAssociageFactor refuses to match; a new
// factor therefore stays unassociated until it gets a case here.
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

}  // namespace farland::FLM_Extentions
