/*
 * Carries out ability rows. ApplyAbility picks the targets around a point and hands each to
 * ApplyAbilityTo, which walks a chain of rows: each link takes effect, is broadcast as a hit and
 * may then leave a buff. Periodic buffs come back in through ApplyAbilityTo. The user must be in a
 * field, since the world, its tables and its dice are reached through it.
 */
#include "sandbox/field/abilities.h"

#include <glm/common.hpp>

#include "data/tables/groups/apply_ability_table.h"
#include "protocol/messages/battle_play.h"
#include "sandbox/field/buffs.h"
#include "sandbox/field/combat.h"

namespace farland::sandbox {
namespace {

// The tables give shares and chances in thousandths of a percent.
constexpr int32_t kWhole = 100'000;
// Ends a chain of follow-ups that loops.
constexpr int kMaxLinks = 8;

// Other factor types give 0, so that FixValue alone counts.
int32_t FactorBase(const Actor& user, TBL::CharFactorType type) {
  switch (type) {
    case TBL::CharFactorType_NearFinalDmg: return PowerOf(user, TBL::AbilityType_NearDmg);
    case TBL::CharFactorType_RangeFinalDmg: return PowerOf(user, TBL::AbilityType_RangeDmg);
    case TBL::CharFactorType_MagicFinalDmg: return PowerOf(user, TBL::AbilityType_MagicDmg);
    case TBL::CharFactorType_MaxHp: return user.stats.MaxHp();
    default: return 0;
  }
}

// Gives the damage done.
Blow TakeEffect(Actor& user, const Ability& ability, Actor& target) {
  // With FixValue 50, a base of 200 and CharFactorPer 150,000 this is 50 + 300 = 350. The product
  // needs 64 bits: 30,000 times 100,000 no longer fits in 32.
  const int32_t amount =
      ability.FixValue + int64_t{FactorBase(user, ability.CharFactorType)} * ability.CharFactorPer / kWhole;
  // Not the default Blow, whose type would report a heal or a buff as a miss.
  Blow blow{0, DamageType::Normal};
  switch (ability.ApplyAbilityType) {
    case TBL::ApplyAbilityType_NearAttack:
    case TBL::ApplyAbilityType_RangeAttack:
    case TBL::ApplyAbilityType_MagicAttack: blow = RollBlow(user, target, amount); break;
    case TBL::ApplyAbilityType_Dmg: blow.damage = amount; break;
    case TBL::ApplyAbilityType_HealHP: SetVitals(target, target.Hp() + amount, target.mp); break;
    case TBL::ApplyAbilityType_HealMP: SetVitals(target, target.Hp(), target.mp + amount); break;
    default: break;
  }
  // A debuff without damage still passes through Hurt, so that a monster without a target turns on
  // the user.
  if (blow.damage > 0 || ability.BuffType == TBL::BuffType_DeBuff) Hurt(target, blow.damage, user);
  return blow;
}

// Null when there is none, or not this time. A periodic buff's follow-up is what it fires.
const Ability* FollowUp(World& world, const Ability& ability) {
  const Ability* next = FindAbility(world, ability.InvokeAbilityIndex);
  if (!next || ability.TickTime > 0 || next->RootAbilityIndex == ability.RootAbilityIndex) return nullptr;
  // A negative chance always succeeds and 0 never does, as the roll starts at 1; 25,000 succeeds
  // one time in four.
  return ability.InvokSuccessPer < 0 || Roll(world, 1, kWhole) <= ability.InvokSuccessPer ? next : nullptr;
}

void ApplyLink(Actor& user, const Ability& ability, Actor& target) {
  Field& field = *user.field;
  const Blow blow = TakeEffect(user, ability, target);
  const NewSkillHitUserInfoT hit{.EntityId = target.id,
                                 .DamageType = static_cast<uint8_t>(blow.type),
                                 .Hp = target.Hp(),
                                 .Mp = Narrow(target.mp),
                                 .DamageHP = Narrow(blow.damage)};
  field.Broadcast(STC_NEW_SKILL_HIT_BRCT{
      .HitInfoList = {NewSkillHitInfoT{.AttackerID = user.id, .AbilityIndex = ability.Index, .HitUserInfos = {hit}}}});
  // Comes after the blow, so that a target which it has felled gets no buff.
  if (ability.BuffType != TBL::BuffType_None && target.IsAlive()) AddBuff(field.world, target, ability, user.id);
}

}  // namespace

// Buffs know a row by its address, so pass this pointer on and not a copy of the row.
const Ability* FindAbility(const World& world, uint32_t index) {
  const auto row = world.Table<TBL::FLM_ApplyAbility::RootObject>().Ability.Find(index);
  return row ? &*row : nullptr;
}

bool CanAffect(const Actor& user, const Ability& ability, const Actor& target) {
  // CheckAttack refuses an attacker as its own target, so this case is settled before it.
  if (&user == &target) return ability.IsSelf;
  const bool suits = target.character ? ability.IsPlayer : ability.IsUnit || ability.IsBossUnit;
  return suits && CheckAttack(user, target) == ErrorCode::SUCCESS;
}

void ApplyAbility(Actor& user, const Ability& ability, const Actor& centre) {
  const bool hasArea = ability.ExplodeWidth > 0 || ability.ExplodeLength > 0;
  int32_t reached = 0;
  for (Actor* target : user.field->Actors()) {
    const glm::vec3 offset = glm::abs(target->position - centre.position);
    // A box along the axes that ignores height. A width of 3 reaches 3.5 to either side.
    const bool inArea = hasArea && offset.x <= ability.ExplodeWidth + 0.5f && offset.z <= ability.ExplodeLength + 0.5f;
    if ((target != &centre && !inArea) || !CanAffect(user, ability, *target)) continue;
    ApplyAbilityTo(user, ability, *target);
    // Counts in the order of Actors(), players first. A limit of 0 never matches, so it sets no
    // bound.
    if (++reached == ability.TargetLimit) return;
  }
}

void ApplyAbilityTo(Actor& user, const Ability& ability, Actor& target) {
  const Ability* link = &ability;
  Actor* holder = &target;
  for (int count = 0; link && count < kMaxLinks && holder->IsAlive(); ++count) {
    ApplyLink(user, *link, *holder);
    // From here on the chain stays with the user; no later link goes back to the target.
    if (!link->IsInvokTarget) holder = &user;
    link = FollowUp(user.field->world, *link);
  }
}

}  // namespace farland::sandbox
