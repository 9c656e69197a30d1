#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "solo/damage_info.h"
#include "solo/execute_type.h"
#include "support/checked_ptr.h"

namespace farland::solo {

class tiny_net_entity;

// The elemental parts of one blow.
struct ElementalDamage {
  ElementalDamage() = default;
  ElementalDamage(int32_t _fire, int32_t _water, int32_t _wind, int32_t _earth, int32_t _poision)
      : fire(_fire), water(_water), wind(_wind), earth(_earth), poision(_poision) {}
  int32_t Sum() const { return fire + water + wind + earth + poision; }

  int32_t fire = 0;
  int32_t water = 0;
  int32_t wind = 0;
  int32_t earth = 0;
  int32_t poision = 0;
};

enum class AttackType : int32_t { Near = 0, Range = 1, Magic = 2 };
enum class CheckRandomType : int32_t { Divide1000 = 0, Percent = 1 };

// The rule book of the solo simulation: hits, damage, criticals, elements and character factors. Every figure comes
// from the entities' abilities and the constants table, every draw from the engine's random source. The arithmetic
// keeps single precision and the order of its operands, so that a fight comes out as the server's would.
class BattleCalculator {
 public:
  using AbilityRow = Checked<const TBL::FLM_ApplyAbility::Ability>;
  using Entity = tiny_net_entity*;

  // A basic attack: the hit check, then near or ranged damage.
  static DamageInfo CalculateDamage(Entity attacker, Entity target);
  static void CalculateDamage_NearAttack(Entity attacker, Entity target, bool hasWeapon, DamageInfo& dmgInfo);
  static void CalculateDamage_RangeAttack(Entity attacker, Entity target, bool hasWeapon, DamageInfo& dmgInfo);

  // By the ability's kind: near, ranged or magic; any other kind leaves the record empty.
  static DamageInfo CalculateSkillDamage(Entity attacker, Entity target, bool hasWeapon, int attackRange,
                                         AbilityRow kAbility, ExecuteType eType);
  static void CalculateSkillDmg_NearAttack(Entity attacker, Entity target, bool hasWeapon, int attackRange,
                                           AbilityRow kAbility, ExecuteType eType, DamageInfo& dmgInfo);
  static void CalculateSkillDmg_RangeAttack(Entity attacker, Entity target, bool hasWeapon, int attackRange,
                                            AbilityRow kAbility, ExecuteType eType, DamageInfo& dmgInfo);
  // With forCheckFinalDamage only finalDamage is filled, without the character factor.
  static void CalculateSkillDmg_MagicAttack(Entity attacker, Entity target, AbilityRow kAbility,
                                            bool forCheckFinalDamage, ExecuteType eType, DamageInfo& dmgInfo);
  static int32_t CalculateSkillElementalDamage(Entity attacker, Entity target, int32_t rangMagicDmg,
                                               AbilityRow kAbility);
  static ElementalDamage CalculateElemental(Entity attackerController, Entity targetController);

  static int32_t CalculateCharacterFactor(Entity attacker, Entity target, AbilityRow kAbility);
  static int32_t CalculateAddCharacterFactorPer(Entity attacker, AbilityRow kAbility);

  static bool IsCritical(Entity attacker, Entity target, AttackType atkType);

  static bool IsHitSucceed(Entity attacker, Entity target, AbilityRow kAbility);
  static bool IsHitSucceed(Entity attacker, Entity target, bool hasWeapon, int attackRange, AbilityRow kAbility);
  static bool IsSkillHitSucceed(Entity attacker, Entity target, bool hasWeapon, AbilityRow kAbility);
  static bool IsHitSucceed_NearWeapon(Entity attacker, Entity target, bool hasWeapon, AbilityRow kAbility);
  static bool IsHitSucceed_RangeWeapon(Entity attacker, Entity target, bool hasWeapon, AbilityRow kAbility);
  static bool IsHitSucceed_MagicWeapon(Entity attacker, Entity target, bool hasWeapon, AbilityRow kAbility);
  static bool IsHitSucceed_Extra(Entity attacker, Entity target, AbilityRow kAbility, TBL::AbilityType attackerType,
                                 TBL::AbilityType targetType);
  static bool IsHitSucceed_Default(Entity attacker, Entity target, bool hasWeapon, AbilityRow kAbility);
  static bool _IsHitSucceed(int32_t value, bool isMagicType);

  static bool CheckRandom(CheckRandomType type, int32_t value, int32_t alwaysSucceedValue);
  struct GoodOrExcellent {
    bool isGood = false;
    bool isExcellent = false;
  };
  static GoodOrExcellent CheckGoodOrExcellent(int32_t minDamage, int32_t maxDamage, int32_t damage);
  // Both ends included.
  static int32_t RandomRange(int32_t value1, int32_t value2);

  static bool IsPvPMode(Entity attacker, Entity target);
  // The ability's SkillSuccessPer in percent; -1 means that it always succeeds.
  static int32_t GetSkillSucceedPer(Entity attacker, AbilityRow kAbility);

  // What the player's own entity has dealt since the dungeon began. Any argument starts it again at 0.
  static void SetTotalMyEntityDamage(int64_t damage);
  static int64_t GetToalMyEntityDamage();
};

}  // namespace farland::solo
