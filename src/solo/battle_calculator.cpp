/*
 * Turns the ability figures of an attacker and a target into hit rolls, critical rolls and damage.
 * A basic attack runs wholly through CalculateDamage, which checks for death, rolls the hit, picks
 * near or ranged damage and adds the player's share to a running total. A skill is split: the
 * caller asks IsHitSucceed with the ability row and CalculateSkillDamage separately. Balance
 * constants come from the Vars table and all chance from Random(). Fractions are cut to whole
 * numbers after most steps, so changing the order of steps changes results.
 */
#include "solo/battle_calculator.h"

#include <algorithm>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/random.h"
#include "rules/damage_types.h"
#include "solo/tiny_net_entity.h"
#include "support/numeric.h"
#include "world/entities/entity_manager.h"

namespace farland::solo {
namespace {

using namespace TBL;

// Sums the basic-attack damage of the player's own entity, kept through EngineLocal; skill damage
// is not added to it in CalculateSkillDamage.
struct RunningTotal {
  int64_t totalMyEntityDamage = 0;
};

// One figure that reads one ability in PvP and another against monsters.
struct AbilityPair {
  AbilityType pvp;
  AbilityType pve;
};
// The evade pairs and the reduction pair are read from the target, the others from the attacker.
constexpr AbilityPair kNearDmg{AbilityType_PVPNearDmg, AbilityType_PvENearDmg};
constexpr AbilityPair kRangeDmg{AbilityType_PVPRangeDmg, AbilityType_PvERangeDmg};
constexpr AbilityPair kMagicDmg{AbilityType_PVPMagicDmg, AbilityType_PvEMagicDmg};
constexpr AbilityPair kNearHit{AbilityType_PVPNearHit, AbilityType_PvENearHit};
constexpr AbilityPair kRangeHit{AbilityType_PVPRangeHit, AbilityType_PvERangeHit};
constexpr AbilityPair kMagicHit{AbilityType_PVPMagicHit, AbilityType_PvEMagicHit};
constexpr AbilityPair kEvadeNear{AbilityType_PVPEvadeNear, AbilityType_PvEEvadeNear};
constexpr AbilityPair kEvadeRange{AbilityType_PVPEvadeRange, AbilityType_PvEEvadeRange};
constexpr AbilityPair kReduceDmg{AbilityType_PVPReduceDmg, AbilityType_PvEReduceDmg};

// The ability of an entity that may be none.
int32_t Ab(const tiny_net_entity* entity, AbilityType type) { return entity ? entity->GetAbility(type) : 0; }

// `who`'s figure of the pair, chosen by whether attacker and target fight as players.
int32_t Ab(const tiny_net_entity* who, AbilityPair pair, tiny_net_entity* attacker, tiny_net_entity* target) {
  // Without a target the fight does not count as PvP, so the monster figure is read.
  return Ab(who, BattleCalculator::IsPvPMode(attacker, target) ? pair.pvp : pair.pve);
}

// The table is dereferenced unchecked, so it has to be loaded before the first calculation.
const FLM_Vars& Vars() { return *TableManager::Vars(); }

// Unlike std::clamp this is defined even when high lies below low: a value under low gives low,
// any other gives high.
int32_t ClampBetween(int32_t value, int32_t low, int32_t high) {
  if (value < low) return low;
  return value > high ? high : value;
}

int32_t CriticalScaled(tiny_net_entity* attacker, tiny_net_entity* target, int32_t finalDamage) {
  // The critical percentage applies to the whole damage, not to a bonus on top. With a constant of
  // 150, critical damage of 30 and a reduction of 20 it is 160, so 33 damage becomes 52 (52.8
  // cut). The result never falls below Dmg_Min.
  const int32_t percent = Vars().CriticalDmg_DefenceVariable + Ab(attacker, AbilityType_CriticalDmg) -
                          (target ? Ab(target, AbilityType_CriticalDmgReduce) : 0);
  return std::max(Vars().Dmg_Min, TruncateToInt(static_cast<float>(percent) * 0.01f * static_cast<float>(finalDamage)));
}

// value - int(res / float(variable + res) * value): a resistance's share of a value.
int32_t Resisted(int32_t value, int32_t res) {
  // With a constant of 100, a resistance of 50 takes a third: 100 becomes 67. A resistance of 300
  // takes three quarters and leaves 25. While both are positive, the share approaches the whole
  // value without reaching it.
  return value - TruncateToInt(static_cast<float>(res) / static_cast<float>(Vars().Resist_DefenceVariable + res) *
                               static_cast<float>(value));
}

// None means that no resistance applies, and CalculateSkillElementalDamage then adds the elemental
// value in full.
AbilityType ResistanceOf(ElementalType type) {
  switch (type) {
    case ElementalType_Fire: return AbilityType_FireResist;
    case ElementalType_Water: return AbilityType_WaterResist;
    case ElementalType_Wind: return AbilityType_WindResist;
    case ElementalType_Earth: return AbilityType_EarthResist;
    case ElementalType_Poison: return AbilityType_PoisonResist;
    default: return AbilityType_None;
  }
}

AbilityType SpeciesBonusOf(SpeciesType species) {
  switch (species) {
    case SpeciesType_Human: return AbilityType_HumanDmg;
    case SpeciesType_Undead: return AbilityType_UndeadDmg;
    case SpeciesType_Animal: return AbilityType_AnimalDmg;
    case SpeciesType_Machine: return AbilityType_MachineDmg;
    case SpeciesType_Mutant: return AbilityType_MutantDmg;
    case SpeciesType_Cyborg: return AbilityType_CyborgDmg;
    default: return AbilityType_None;
  }
}

// What sets near and ranged basic attacks apart. The two attack enums serve different calls:
// attackType goes to the target's stiffness check, kind selects the critical bonus and its cap.
struct BasicKind {
  AbilityType damage;
  AbilityPair pair;
  EAttackType attackType;
  AttackType kind;
};
constexpr BasicKind kNearKind{AbilityType_NearDmg, kNearDmg, EAttackType::Near, AttackType::Near};
constexpr BasicKind kRangeKind{AbilityType_RangeDmg, kRangeDmg, EAttackType::Range, AttackType::Range};

// Shared body of both basic attacks: roll, grade, reductions, critical, then elemental damage. The
// target may be null, in which case nothing is reduced and finalDamage is the attacker's raw roll;
// FactorValue relies on that.
void BasicDamage(const BasicKind& kind, tiny_net_entity* attacker, tiny_net_entity* target, bool hasWeapon,
                 DamageInfo& dmgInfo) {
  const int32_t addDmg = Ab(attacker, AbilityType_AddDmg);
  const int32_t low = Vars().Weapon_Dmg_Min + addDmg;
  // The draw excludes its upper bound, hence the + 1. With Weapon_Dmg_Min 1, AddDmg 5, RandomDmg
  // 4, near damage 10, weapon damage 20 and nothing from the pair, low is 6 and bound is 40, so
  // rolls run from 6 to 39.
  const int32_t bound = addDmg + Ab(attacker, AbilityType_RandomDmg) + Ab(attacker, kind.damage) +
                        Ab(attacker, AbilityType_WeaponDmg) + Ab(attacker, kind.pair, attacker, target) + 1;
  int32_t roll = Random().Range(low, bound);
  // The grade is judged on the raw roll, before the target's reductions, so a well-armoured target
  // does not spoil it.
  BattleCalculator::GoodOrExcellent grade = BattleCalculator::CheckGoodOrExcellent(low, bound, roll);
  // An attack without a weapon does the minimum and earns no grade. The roll above has been drawn
  // all the same, so the random sequence advances equally in both cases.
  if (!hasWeapon) {
    roll = Vars().Dmg_Min;
    grade = {};
  }

  int32_t d = roll;
  if (target) {
    // Flat reductions come first, then the species bonus, then the percentage cut. A roll of 30
    // against a reduction of 12 leaves 18; a bonus of 25 makes it 22 (22.5 cut); a final reduction
    // of 10 percent takes 2 and leaves 20.
    roll -= Ab(target, AbilityType_ReduceDmg) + Ab(target, kReduceDmg, attacker, target);
    d = std::max(0, roll);
    const int32_t bonus = Ab(attacker, SpeciesBonusOf(target->UnitSpeciesType));
    if (bonus != 0) d = TruncateToInt((static_cast<float>(bonus) * 0.01f + 1) * static_cast<float>(d));
    d -= TruncateToInt(static_cast<float>(Ab(target, AbilityType_FinalReduceDmgPer)) * 0.01f * static_cast<float>(d));
  }

  dmgInfo.finalDamage = d;
  // This field is filled for ordinary hits too, because the total is built from it. A fully
  // absorbed hit keeps a finalDamage of 0 but still counts Dmg_Min here.
  dmgInfo.criticalDamage = std::max(Vars().Dmg_Min, dmgInfo.finalDamage);
  dmgInfo.dmgType = DamageType::Normal;
  if (target && target->CheckEnableDamageStiffness(attacker, false, kind.attackType)) {
    dmgInfo.dmgType = DamageType::NormalWithHarmDelay;
  }
  // A critical hit replaces both the amount and the type chosen above, and asks the stiffness
  // check again with its critical flag set, since the answer may differ.
  if (BattleCalculator::IsCritical(attacker, target, kind.kind)) {
    dmgInfo.criticalDamage = CriticalScaled(attacker, target, dmgInfo.finalDamage);
    dmgInfo.dmgType = target && target->CheckEnableDamageStiffness(attacker, true, kind.attackType)
                          ? DamageType::CriticalWithHarmDelay
                          : DamageType::Critical;
  }
  // Elemental damage joins after the critical step, so a critical hit does not multiply it, and
  // the flat and percentage reductions do not touch it.
  dmgInfo.totalDamage = dmgInfo.criticalDamage + BattleCalculator::CalculateElemental(attacker, target).Sum();
  // The grade is merged in last, because the critical branch assigns dmgType afresh and would lose
  // it.
  dmgInfo.dmgType = FLM_Extentions::ConvertToGoodOrExcellent(dmgInfo.dmgType, grade.isGood, grade.isExcellent);
}

// The cut itself is truncated, which favours the attacker: 15 percent of 250 is 37.5, so 37 comes
// off and 213 remains. Without a target the value passes unchanged, even a negative one.
int32_t FinalReduced(tiny_net_entity* target, int32_t d) {
  if (!target) return d;
  return std::max(
      d - TruncateToInt(static_cast<float>(Ab(target, AbilityType_FinalReduceDmgPer)) * 0.01f * static_cast<float>(d)),
      0);
}

// The minimum, the critical step and the flinch of a skill's damage, then its fixed part.
void FinishSkillDamage(tiny_net_entity* attacker, tiny_net_entity* target, BattleCalculator::AbilityRow kAbility,
                       ExecuteType eType, DamageInfo& dmgInfo) {
  dmgInfo.criticalDamage = std::max(Vars().Dmg_Min, dmgInfo.finalDamage);
  // An InvokeTick execution rolls no critical and makes no stiffness check, so it keeps the damage
  // type it came with.
  if (eType != ExecuteType::InvokeTick) {
    // Near and ranged skills, too, roll the magic critical.
    const bool critical = BattleCalculator::IsCritical(attacker, target, AttackType::Magic);
    if (critical) {
      dmgInfo.criticalDamage = CriticalScaled(attacker, target, dmgInfo.finalDamage);
      dmgInfo.dmgType = DamageType::Critical;
    }
    if (target && target->CheckEnableDamageStiffness(attacker, true, EAttackType::Magic)) {
      dmgInfo.dmgType = critical ? DamageType::CriticalWithHarmDelay : DamageType::NormalWithHarmDelay;
    }
  }
  // The fixed part is added after everything else: neither the critical nor any reduction scales
  // it.
  dmgInfo.totalDamage = dmgInfo.criticalDamage + kAbility->FixValue;
}

// Common path of near and ranged skills. They start from the summed ability figures instead of a
// weapon roll, so the character factor is the only thing that spreads the damage before the
// critical.
void SkillDamage(AbilityType damage, AbilityPair pair, tiny_net_entity* attacker, tiny_net_entity* target,
                 BattleCalculator::AbilityRow kAbility, ExecuteType eType, DamageInfo& dmgInfo) {
  int32_t base = Ab(attacker, damage) + Ab(attacker, pair, attacker, target);
  const int32_t factor = BattleCalculator::CalculateCharacterFactor(attacker, target, kAbility);
  // The factor widens the range in its own direction: base 100 with factor 30 draws from 100 to
  // 130, and with factor -20 from 80 to 100, as RandomRange sorts its ends.
  if (factor != 0) base = BattleCalculator::RandomRange(base, base + factor);
  // The skill's elemental value goes in before the percentage reduction and the critical, so both
  // scale it, unlike the elemental damage of a basic attack.
  dmgInfo.finalDamage =
      FinalReduced(target, BattleCalculator::CalculateSkillElementalDamage(attacker, target, base, kAbility));
  FinishSkillDamage(attacker, target, kAbility, eType, dmgInfo);
}

// Reads the figure that an ability scales with. CalculateCharacterFactor has already picked the
// attacker or the target as `entity`, which must not be null, so each attacker case shares its
// body with the matching target case.
int32_t FactorValue(CharFactorType type, tiny_net_entity* entity, BattleCalculator::AbilityRow kAbility) {
  int attackRange = 0;
  switch (type) {
    case CharFactorType_RangeFinalDmg:
    case CharFactorType_TargetRangeFinalDmg:
    case CharFactorType_NearFinalDmg:
    case CharFactorType_TargetNearFinalDmg: {
      // Runs a whole basic attack against nobody. The figure is therefore a fresh random roll on
      // each call, free of any target's reductions; a critical may be rolled along the way, but
      // finalDamage leaves it out.
      DamageInfo dmgInfo;
      const bool hasWeapon = entity->HasWeapon(attackRange);
      if (type == CharFactorType_RangeFinalDmg || type == CharFactorType_TargetRangeFinalDmg) {
        BattleCalculator::CalculateDamage_RangeAttack(entity, nullptr, hasWeapon, dmgInfo);
      } else {
        BattleCalculator::CalculateDamage_NearAttack(entity, nullptr, hasWeapon, dmgInfo);
      }
      return dmgInfo.finalDamage;
    }
    case CharFactorType_MagicFinalDmg:
    case CharFactorType_TargetMagicFinalDmg: {
      DamageInfo dmgInfo;
      // The `true` keeps the magic calculation from asking for the character factor again. With
      // MagicFinalDmg that would lead straight back here and recurse without end.
      BattleCalculator::CalculateSkillDmg_MagicAttack(entity, nullptr, kAbility, true, ExecuteType::Skill, dmgInfo);
      return dmgInfo.finalDamage;
    }
    case CharFactorType_CharLevel:
    case CharFactorType_TargetCharLevel: return entity->EntityLevel;
    case CharFactorType_MaxHp:
    case CharFactorType_TargetMaxHp: return Ab(entity, AbilityType_Hp);
    case CharFactorType_MaxMp:
    case CharFactorType_TargetMaxMp: return Ab(entity, AbilityType_Mp);
    case CharFactorType_Defence:
    case CharFactorType_TargetDefence: return Ab(entity, AbilityType_Defence);
    case CharFactorType_NowHp:
    case CharFactorType_TargetNowHp: return entity->CurHP;
    case CharFactorType_NowMp:
    case CharFactorType_TargetNowMp: return entity->CurMP;
    case CharFactorType_WeaponDmg:
    case CharFactorType_TargetWeaponDmg: return Ab(entity, AbilityType_WeaponDmg);
    case CharFactorType_Atkrange:
    case CharFactorType_TargetAtkrange: return entity->GetFindAttackRange(false);
    case CharFactorType_MagicDefence:
    case CharFactorType_TargetMagicDefence: return Ab(entity, AbilityType_MagicDefence);
    case CharFactorType_CharSp: return Ab(entity, AbilityType_Sp);
    default: return 0;
  }
}

bool IsPlayersEntity(const tiny_net_entity* entity) {
  // Without an EntityManager nobody counts as the player, so damage can be calculated but is not
  // totalled.
  return entity && EntityManager::InstanceExists() && EntityManager::Instance()->MyEntityId == entity->EntityId;
}

}  // namespace

// A null target is allowed: the hit check is skipped and the undiminished damage comes back with a
// targetId of 0. The attacker must exist.
DamageInfo BattleCalculator::CalculateDamage(Entity attacker, Entity target) {
  DamageInfo dmgInfo;
  dmgInfo.targetId = target ? target->EntityId : 0;
  dmgInfo.attackerId = attacker->EntityId;
  int attackRange = 0;
  const bool hasWeapon = attacker->HasWeapon(attackRange);
  // A dead or dying participant ends the calculation before anything is rolled; the result then
  // carries only the two ids.
  if (attacker->IsDieReservedOrDeath() || (target && target->IsDieReservedOrDeath())) return dmgInfo;
  if (target && !IsHitSucceed(attacker, target, hasWeapon, attackRange, nullptr)) {
    dmgInfo.dmgType = DamageType::Missed;
    return dmgInfo;
  }
  // The hit check parts near from ranged at 5 cells; the damage at the constant.
  if (attackRange < Vars().AtkRang_DefenceVariable) {
    CalculateDamage_NearAttack(attacker, target, hasWeapon, dmgInfo);
  } else {
    CalculateDamage_RangeAttack(attacker, target, hasWeapon, dmgInfo);
  }
  // Misses have already returned, so only landed hits of at least 1 reach the total.
  if (IsPlayersEntity(attacker) && dmgInfo.totalDamage >= 1)
    EngineLocal<RunningTotal>().totalMyEntityDamage += dmgInfo.totalDamage;
  return dmgInfo;
}

void BattleCalculator::CalculateDamage_NearAttack(Entity attacker, Entity target, bool hasWeapon, DamageInfo& dmgInfo) {
  BasicDamage(kNearKind, attacker, target, hasWeapon, dmgInfo);
}

void BattleCalculator::CalculateDamage_RangeAttack(Entity attacker, Entity target, bool hasWeapon,
                                                   DamageInfo& dmgInfo) {
  BasicDamage(kRangeKind, attacker, target, hasWeapon, dmgInfo);
}

// Rolls no hit, checks for no deaths and leaves the ids in the result unset, so callers must
// settle those themselves. An ability type other than the three attacks yields an untouched
// DamageInfo.
DamageInfo BattleCalculator::CalculateSkillDamage(Entity attacker, Entity target, bool hasWeapon, int attackRange,
                                                  AbilityRow kAbility, ExecuteType eType) {
  DamageInfo dmgInfo;
  switch (kAbility->ApplyAbilityType) {
    case ApplyAbilityType_RangeAttack:
      CalculateSkillDmg_RangeAttack(attacker, target, hasWeapon, attackRange, kAbility, eType, dmgInfo);
      break;
    case ApplyAbilityType_NearAttack:
      CalculateSkillDmg_NearAttack(attacker, target, hasWeapon, attackRange, kAbility, eType, dmgInfo);
      break;
    case ApplyAbilityType_MagicAttack:
      CalculateSkillDmg_MagicAttack(attacker, target, kAbility, false, eType, dmgInfo);
      break;
    default: break;
  }
  return dmgInfo;
}

void BattleCalculator::CalculateSkillDmg_NearAttack(Entity attacker, Entity target, bool /*hasWeapon*/,
                                                    int /*attackRange*/, AbilityRow kAbility, ExecuteType eType,
                                                    DamageInfo& dmgInfo) {
  // Weapon and range have no say here: a skill used without a weapon is not cut down to Dmg_Min as
  // a basic attack is.
  SkillDamage(AbilityType_NearDmg, kNearDmg, attacker, target, kAbility, eType, dmgInfo);
}

void BattleCalculator::CalculateSkillDmg_RangeAttack(Entity attacker, Entity target, bool /*hasWeapon*/,
                                                     int /*attackRange*/, AbilityRow kAbility, ExecuteType eType,
                                                     DamageInfo& dmgInfo) {
  SkillDamage(AbilityType_RangeDmg, kRangeDmg, attacker, target, kAbility, eType, dmgInfo);
}

// Magic damage takes the factor as a fixed addition, where near and ranged skills draw from it.
// With forCheckFinalDamage the factor is left out and only finalDamage is filled, for use by
// FactorValue.
void BattleCalculator::CalculateSkillDmg_MagicAttack(Entity attacker, Entity target, AbilityRow kAbility,
                                                     bool forCheckFinalDamage, ExecuteType eType, DamageInfo& dmgInfo) {
  const int32_t factor = forCheckFinalDamage ? 0 : CalculateCharacterFactor(attacker, target, kAbility);
  const int32_t magic = Ab(attacker, AbilityType_MagicDmg);
  // The magic figure varies over its top tenth: 205 gives a draw from 184 (184.5 cut) to 205.
  const int32_t low = TruncateToInt(static_cast<float>(magic) * 0.9f);
  const int32_t drawn = low == magic ? magic : RandomRange(low, magic);
  int32_t base = Ab(attacker, AbilityType_MagicBonus) + factor + drawn + Ab(attacker, kMagicDmg, attacker, target);
  if (target) {
    // Sp raises the upper end of a second draw and leaves the lower end in place. With a constant
    // of 2 and 25 Sp the multiplier is 1.5, so a base of 100 draws from 100 to 150.
    const int32_t boosted =
        TruncateToInt((static_cast<float>(Vars().Sp_DefenceVariable * Ab(attacker, AbilityType_Sp)) * 0.01f + 1) *
                      static_cast<float>(base));
    if (boosted != base) base = RandomRange(base, boosted);
    const int32_t md = Ab(target, AbilityType_MagicDefence);
    // Magic defence takes a growing share, never a flat amount: with a constant of 300, a defence
    // of 100 takes a quarter, and 120 becomes 90.
    base -= TruncateToInt(static_cast<float>(md) / static_cast<float>(Vars().MagicHit_DefenceVariable + md) *
                          static_cast<float>(base));
  }
  dmgInfo.finalDamage = FinalReduced(target, CalculateSkillElementalDamage(attacker, target, base, kAbility));
  // Stops before the critical roll, so a figure wanted only for scaling contains no critical and
  // triggers no stiffness check.
  if (forCheckFinalDamage) return;
  FinishSkillDamage(attacker, target, kAbility, eType, dmgInfo);
}

int32_t BattleCalculator::CalculateSkillElementalDamage(Entity /*attacker*/, Entity target, int32_t rangMagicDmg,
                                                        AbilityRow kAbility) {
  // Only the ability's own elemental value is resisted; the damage passed in is left whole. With a
  // constant of 100 and a resistance of 100, a value of 40 shrinks to 20, so 200 damage becomes
  // 220.
  int32_t value = kAbility->ElementalValue;
  const AbilityType resistance = ResistanceOf(kAbility->ElementalType);
  if (!target || resistance == AbilityType_None) return rangMagicDmg + value;
  value = Resisted(value, Ab(target, resistance));
  return rangMagicDmg + value;
}

ElementalDamage BattleCalculator::CalculateElemental(Entity attackerController, Entity targetController) {
  // Each element is resisted and floored at 0 by itself, so a negative element cannot eat into the
  // others.
  const auto part = [&](AbilityType damage, AbilityType resistance) {
    int32_t value = Ab(attackerController, damage);
    if (targetController) value = Resisted(value, Ab(targetController, resistance));
    return std::max(0, value);
  };
  return ElementalDamage(
      part(AbilityType_FireDmg, AbilityType_FireResist), part(AbilityType_WaterDmg, AbilityType_WaterResist),
      part(AbilityType_WindDmg, AbilityType_WindResist), part(AbilityType_EarthDmg, AbilityType_EarthResist),
      part(AbilityType_PoisonDmg, AbilityType_PoisonResist));
}

// Returns the extra damage an ability draws from one figure of the attacker or the target. It is 0
// without a row, for a type outside both groups, and for a target type when there is no target.
int32_t BattleCalculator::CalculateCharacterFactor(Entity attacker, Entity target, AbilityRow kAbility) {
  if (!kAbility) return 0;
  const CharFactorType type = kAbility->CharFactorType;
  const int32_t code = static_cast<int32_t>(type);
  const auto from = [](CharFactorType first) { return static_cast<int32_t>(first); };
  // The side is chosen by enum position, so these tests depend on the declaration order: a new
  // factor type has to lie within the run of its own side, and FactorValue needs a case for it.
  Entity entity = code >= from(CharFactorType_RangeFinalDmg) && code <= from(CharFactorType_CharSp) ? attacker
                  : code >= from(CharFactorType_TargetRangeFinalDmg) && code <= from(CharFactorType_TargetMagicDefence)
                      ? target
                      : nullptr;
  if (!entity) return 0;
  const int32_t per = CalculateAddCharacterFactorPer(entity, kAbility);
  // In 64 bits: a factor of 100000 would wrap a 32-bit product from a value of 21475 on.
  const int64_t product = int64_t{FactorValue(type, entity, kAbility)} * per;
  // The factor counts in thousandths of a percent, and the two divisions together take off 100000.
  // A figure of 500 with a factor of 20000 gives 10000000, then 10000, then 100, which is 20
  // percent of 500.
  return TruncateToInt(static_cast<float>(product) * 0.001f) / 100;
}

int32_t BattleCalculator::CalculateAddCharacterFactorPer(Entity attacker, AbilityRow kAbility) {
  // The entity's own addition is in the same unit as the row's factor, where 100000 stands for the
  // full figure. The row must not be null.
  return kAbility->CharFactorPer + (attacker ? attacker->GetAddFactor(kAbility) : 0);
}

bool BattleCalculator::IsCritical(Entity attacker, Entity target, AttackType atkType) {
  // This ability guarantees the critical: neither the cap nor the target's resistance is
  // considered, and no roll is drawn.
  if (attacker->HasApplyAbilityType(ApplyAbilityType_CriticalAttack)) return true;
  int32_t chance = Ab(attacker, AbilityType_Critical);
  int32_t cap = 0;
  bool capped = true;
  switch (atkType) {
    case AttackType::Magic:
      chance += Ab(attacker, AbilityType_MagicCritical);
      cap = Vars().MaxMagicCriticalPer;
      break;
    case AttackType::Range:
      chance += Ab(attacker, AbilityType_RangeCritical);
      cap = Vars().MaxRangeCriticalPer;
      break;
    case AttackType::Near:
      chance += Ab(attacker, AbilityType_NearCritical);
      cap = Vars().MaxNearCriticalPer;
      break;
    default: capped = false;
  }
  // Resistance comes off before the cap is applied, so a surplus absorbs it: with a cap of 50, a
  // chance of 70 against a resistance of 10 still ends at 50.
  if (target) chance -= Ab(target, AbilityType_CriticalResist);
  // A whole percent from 0 to 100, so that even a chance of 0 comes up on one draw in about a hundred.
  const int32_t roll = Random().Range(0, 1000000 + 1);
  // Cutting the fraction makes the test slightly generous: a chance of 30 succeeds on rolls below
  // 310000, about 31 percent. Only an uncapped chance can stay below 0 and so fail every time.
  const int32_t percent = TruncateToInt(static_cast<float>(roll) * 0.0001f);
  return (capped ? ClampBetween(chance, 0, cap) : chance) >= percent;
}

bool BattleCalculator::IsHitSucceed(Entity attacker, Entity target, AbilityRow kAbility) {
  int attackRange = 0;
  const bool hasWeapon = attacker->HasWeapon(attackRange);
  return IsHitSucceed(attacker, target, hasWeapon, attackRange, kAbility);
}

bool BattleCalculator::IsHitSucceed(Entity attacker, Entity target, bool hasWeapon, int attackRange,
                                    AbilityRow kAbility) {
  // An ability row decides the kind of check by itself, and the range is then ignored. Only basic
  // attacks are sorted by range, with 4 still near and 5 already ranged.
  if (kAbility) return IsSkillHitSucceed(attacker, target, hasWeapon, kAbility);
  return attackRange < 5 ? IsHitSucceed_NearWeapon(attacker, target, hasWeapon, nullptr)
                         : IsHitSucceed_RangeWeapon(attacker, target, hasWeapon, nullptr);
}

bool BattleCalculator::IsSkillHitSucceed(Entity attacker, Entity target, bool hasWeapon, AbilityRow kAbility) {
  switch (kAbility->HitCheckType) {
    case HitCheckType_NearAttack: return IsHitSucceed_NearWeapon(attacker, target, hasWeapon, kAbility);
    case HitCheckType_RangeAttack: return IsHitSucceed_RangeWeapon(attacker, target, hasWeapon, kAbility);
    // The magic check takes no account of a weapon, so the flag passed here has no effect.
    case HitCheckType_MagicAttack: return IsHitSucceed_MagicWeapon(attacker, target, false, kAbility);
    case HitCheckType_Stun:
      return IsHitSucceed_Extra(attacker, target, kAbility, AbilityType_StunHit, AbilityType_StunTolerance);
    case HitCheckType_Poison:
      return IsHitSucceed_Extra(attacker, target, kAbility, AbilityType_PoisonHit, AbilityType_PoisonTolerance);
    case HitCheckType_Sleep:
      return IsHitSucceed_Extra(attacker, target, kAbility, AbilityType_SleepHit, AbilityType_SleepTolerance);
    case HitCheckType_Frozen:
      return IsHitSucceed_Extra(attacker, target, kAbility, AbilityType_FrozenHit, AbilityType_FrozenTolerance);
    case HitCheckType_Hold:
      return IsHitSucceed_Extra(attacker, target, kAbility, AbilityType_HoldHit, AbilityType_HoldTolerance);
    case HitCheckType_Stone:
      return IsHitSucceed_Extra(attacker, target, kAbility, AbilityType_StoneHit, AbilityType_StoneTolerance);
    case HitCheckType_Dark:
      return IsHitSucceed_Extra(attacker, target, kAbility, AbilityType_DarkHit, AbilityType_DarkTolerance);
    case HitCheckType_Silence:
      return IsHitSucceed_Extra(attacker, target, kAbility, AbilityType_SilenceHit, AbilityType_SilenceTolerance);
    case HitCheckType_Paralysis:
      return IsHitSucceed_Extra(attacker, target, kAbility, AbilityType_ParalysisHit, AbilityType_ParalysisTolerance);
    // Any other check type rolls on the skill's success rate alone, without the target's defences.
    default: return IsHitSucceed_Default(attacker, target, hasWeapon, kAbility);
  }
}

namespace {

bool WeaponHit(AbilityType hit, AbilityPair pairHit, AbilityType evade, AbilityPair pairEvade,
               tiny_net_entity* attacker, tiny_net_entity* target, bool hasWeapon,
               BattleCalculator::AbilityRow kAbility) {
  int32_t h = Ab(attacker, AbilityType_Hit) +
              (hasWeapon ? Ab(attacker, AbilityType_WeaponHit) * Vars().WeaponHitFactor : 0) + Ab(attacker, hit) +
              Ab(attacker, pairHit, attacker, target);
  // The success rate is simply one more summand here. A row's -1 does not mean a certain hit, as
  // it does in the magic and status checks.
  if (kAbility) h += BattleCalculator::GetSkillSucceedPer(attacker, kAbility);
  const int32_t value = TruncateToInt(static_cast<float>(h) * static_cast<float>(Vars().Hit_Value) * 0.01f) +
                        Vars().Default_Hit -
                        (Ab(target, AbilityType_Defence) + Ab(target, evade) + Ab(target, pairEvade, attacker, target));
  return BattleCalculator::_IsHitSucceed(value, false);
}

}  // namespace

bool BattleCalculator::IsHitSucceed_NearWeapon(Entity attacker, Entity target, bool hasWeapon, AbilityRow kAbility) {
  return WeaponHit(AbilityType_NearHit, kNearHit, AbilityType_EvadeNear, kEvadeNear, attacker, target, hasWeapon,
                   kAbility);
}

bool BattleCalculator::IsHitSucceed_RangeWeapon(Entity attacker, Entity target, bool hasWeapon, AbilityRow kAbility) {
  return WeaponHit(AbilityType_RangeHit, kRangeHit, AbilityType_EvadeRange, kEvadeRange, attacker, target, hasWeapon,
                   kAbility);
}

bool BattleCalculator::IsHitSucceed_MagicWeapon(Entity attacker, Entity target, bool /*hasWeapon*/,
                                                AbilityRow kAbility) {
  const int32_t success = GetSkillSucceedPer(attacker, kAbility);
  // A rate of -1 marks a skill that cannot miss, so it returns before any defence is read.
  if (success == -1) return true;
  const int32_t m = Ab(attacker, AbilityType_MagicHit) + Ab(attacker, kMagicHit, attacker, target);
  const int32_t md = Ab(target, AbilityType_MagicDefence);
  // Both magic hit and magic defence run through a curve that flattens below 100. With success 60,
  // hit 50 on a constant of 50 adds 50, and defence 100 on a constant of 300 takes 25, which
  // leaves 85.
  const int32_t value =
      success +
      TruncateToInt(static_cast<float>(m) / static_cast<float>(Vars().MagicHit_DefenceVariable + m) * 100.0f) -
      TruncateToInt(static_cast<float>(md) / static_cast<float>(Vars().MagicDefenceVariable + md) * 100.0f);
  return _IsHitSucceed(value, true);
}

bool BattleCalculator::IsHitSucceed_Extra(Entity attacker, Entity target, AbilityRow kAbility, AbilityType attackerType,
                                          AbilityType targetType) {
  const int32_t success = GetSkillSucceedPer(attacker, kAbility);
  // Only the ability's own -1 means always: a sum that happens to come to -1 rolls like any other.
  if (kAbility && success == -1) return true;
  int32_t value = success + Ab(attacker, attackerType);
  if (target) value -= Ab(target, targetType);
  // The draw has 101 outcomes, 0 to 100. A value of 100 is certain, 0 still succeeds on one of
  // them, and a negative value never does. No minimum such as Hit_Min applies.
  return value >= Random().Range(0, 100 + 1);
}

bool BattleCalculator::IsHitSucceed_Default(Entity attacker, Entity /*target*/, bool /*hasWeapon*/,
                                            AbilityRow kAbility) {
  const int32_t success = GetSkillSucceedPer(attacker, kAbility);
  if (kAbility && success == -1) return true;
  // Without a row the rate is 0, which succeeds only when the draw is 0.
  return success >= Random().Range(0, 100 + 1);
}

bool BattleCalculator::_IsHitSucceed(int32_t value, bool /*isMagicType*/) {
  // The roll starts at 1, so a value of 65 hits in exactly 65 cases of 100. The clamp keeps even a
  // hopeless attack at Hit_Min percent, and a value of 100 or more always hits.
  const int32_t roll = Random().Range(1, 100 + 1);
  return ClampBetween(value, Vars().Hit_Min, 100) >= roll;
}

bool BattleCalculator::CheckRandom(CheckRandomType type, int32_t value, int32_t alwaysSucceedValue) {
  // The caller names the value that skips the roll; it is compared before anything else, so it may
  // lie outside the normal range.
  if (value == alwaysSucceedValue) return true;
  // Percent draws from 0 to 100, any other type from 0 to 100000, where a value of 2500 means
  // about 2.5 percent.
  const int32_t top = type == CheckRandomType::Percent ? 100 : 100000;
  return value >= Random().Range(0, top + 1);
}

BattleCalculator::GoodOrExcellent BattleCalculator::CheckGoodOrExcellent(int32_t minDamage, int32_t maxDamage,
                                                                         int32_t damage) {
  GoodOrExcellent grade;
  // Damage below 11 earns no grade, however well it was rolled.
  if (damage < 11) return grade;
  const float span = static_cast<float>(std::max(0, maxDamage - minDamage));
  const float over = static_cast<float>(std::max(0, damage - minDamage));
  // The grades are exclusive and depend on the position between the two ends. From 6 to 40 the
  // span is 34, with marks at 20.4 and 30.6: damage of 27 to 36 is good, 37 and more excellent.
  // With a span of 0, damage equal to the minimum is good and anything above it excellent.
  grade.isExcellent = over > span * 0.9f;
  grade.isGood = !grade.isExcellent && over >= span * 0.6f;
  return grade;
}

int32_t BattleCalculator::RandomRange(int32_t value1, int32_t value2) {
  // Both ends can come up and may be given in either order. Equal ends return at once without
  // using a random draw.
  if (value1 == value2) return value1;
  // Held in 64 bits so that neither high + 1 nor the width of the range can overflow.
  const int64_t low = std::min(value1, value2);
  const int64_t high = std::max(value1, value2);
  // The draw excludes its upper end, which for the largest int cannot be passed on.
  if (high == INT32_MAX) return static_cast<int32_t>(low + (Random().Next() % static_cast<uint64_t>(high - low + 1)));
  return Random().Range(static_cast<int>(low), static_cast<int>(high + 1));
}

bool BattleCalculator::IsPvPMode(Entity attacker, Entity target) {
  // The test is symmetric and needs both sides present, so the attacker's and the target's figures
  // in one calculation come from the same mode.
  return attacker && target && !attacker->Npc && !target->Npc;
}

int32_t BattleCalculator::GetSkillSucceedPer(Entity /*attacker*/, AbilityRow kAbility) {
  if (!kAbility) return 0;
  const int32_t per = kAbility->SkillSuccessPer;
  // Rows store thousandths of a percent: 75500 becomes 75, and anything under 1000 becomes 0.
  // Negative values pass through unscaled, because dividing -1 would cut it to 0 and lose the mark
  // for certain success.
  return per >= 0 ? TruncateToInt(static_cast<float>(per) * 0.001f) : per;
}

void BattleCalculator::SetTotalMyEntityDamage(int64_t /*damage*/) {
  // Restarts the count from 0, whatever figure is passed.
  EngineLocal<RunningTotal>().totalMyEntityDamage = 0;
}

int64_t BattleCalculator::GetToalMyEntityDamage() { return EngineLocal<RunningTotal>().totalMyEntityDamage; }

}  // namespace farland::solo
