/*
 * Takes a skill from request to effect. PrepareSkill checks everything but range and returns a
 * SkillUse, which is either cast at once with StartCast or kept in user.reserved, where
 * PursueSkill checks it again each tick while walking closer. StartCast pays and moves the use
 * into user.casting, and ContinueCast applies the ability once landsAt has come. The cost and
 * cool-down are thus spent when the cast begins, even if the target is gone when it lands.
 */
#include "sandbox/field/skills.h"

#include <algorithm>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "foundation/vector_xz.h"
#include "protocol/messages/targeting.h"
#include "sandbox/field/abilities.h"
#include "sandbox/field/buffs.h"
#include "sandbox/field/combat.h"
#include "sandbox/field/movement.h"

namespace farland::sandbox {
namespace {

using enum ErrorCode;

constexpr double kCastLandsAfter = 0.4;
constexpr double kCastLength = 0.8;

int32_t HpCost(const Actor& user, const Skill& skill) {
  // The division drops the fraction: 3 percent of 250 HP costs 7.
  return skill.UseHp + user.stats.MaxHp() * skill.UseHpPer / 100;
}

int32_t MpCost(const Actor& user, const Skill& skill) {
  const int32_t cost = skill.UseMp + user.stats.MaxMp() * skill.UseMpPer / 100;
  // ReduceMp can press a cost down to 1 but not to nothing: 35 less 40 gives 1. A skill that is
  // free from the start stays free.
  return cost > 0 ? std::max(1, cost - user.stats[TBL::AbilityType_ReduceMp]) : 0;
}

int32_t RangeOf(const Actor& user, const SkillUse& use) {
  return use.ability->Range > 0 ? use.ability->Range : user.stats.Range();
}

}  // namespace

void LearnSkill(World& world, Actor& actor, int32_t skillIndex) {
  const auto skill = world.Table<TBL::FLM_Skill::RootObject>().Skill.Find(skillIndex);
  Require(skill && !std::ranges::count(actor.skills, skillIndex), eFailure_Item_NotUsable);
  actor.skills.push_back(skillIndex);
  const Ability* ability = FindAbility(world, skill->AbilltyIndex);
  if (ability && ability->BuffType == TBL::BuffType_Buff_Passive) AddBuff(world, actor, *ability, actor.id);
}

SkillUse PrepareSkill(Actor& user, int32_t skillIndex, int32_t targetId) {
  World& world = user.field->world;
  // Comes before the lookup, which relies on each skill in the user's list having a row.
  Require(std::ranges::count(user.skills, skillIndex), eFailure_Skill_ConditionCheckFail_NotExist);
  const Skill& skill = *world.Table<TBL::FLM_Skill::RootObject>().Skill.Find(skillIndex);
  const Ability* ability = FindAbility(world, skill.AbilltyIndex);
  Require(ability && skill.IsActiveSkill, Battle_AbnormalData);
  Require(user.IsAlive(), eFailure_Skill_ConditionCheckFail_Death);
  Require(!IsStunned(user) && !user.casting, eFailure_Skill_ConditionCheckFail_State);
  Require(world.Now() >= user.skillReadyAt[skillIndex], eFailure_Skill_ConditionCheckFail_Cooltime);
  // Strictly more than the cost, so that paying cannot kill the user; MP may be spent to the last
  // point.
  Require(user.Hp() > HpCost(user, skill), eFailure_Skill_ConditionCheckFail_HP);
  Require(user.mp >= MpCost(user, skill), eFailure_Skill_ConditionCheckFail_MP);
  // The user's own id stands in for the target, whatever was asked for; StartCast knows a self
  // cast by it.
  if (!ability->IsTarget) return {&skill, ability, user.id};

  const Actor* target = user.field->Find(targetId);
  Require(target && target->IsAlive(), eFailure_Skill_ConditionCheckFail_Target);
  Require(CanAffect(user, *ability, *target), eFailure_Skill_ConditionCheckFail_InvalidTarget);
  return {&skill, ability, targetId};
}

bool IsInRange(Actor& user, const SkillUse& use) {
  // The target must still be in the field, as it is right after PrepareSkill.
  return IsWithin(user, user.field->Find(use.targetId)->position, RangeOf(user, use));
}

STC_NEW_USE_SKILL_ACKT PayForSkill(Actor& user, const Skill& skill) {
  // A tick early, so that a client whose own countdown has just ended is not refused.
  user.skillReadyAt[skill.Index] = user.field->world.Now() + skill.CoolTime - World::kTickSeconds;
  // Leaves a living user at least 1 HP even if PrepareSkill was not asked first: 50 HP against a
  // cost of 80 pays 49.
  const int32_t hpCost = std::clamp(user.Hp() - 1, 0, HpCost(user, skill));
  const int32_t mpCost = std::min(user.mp, MpCost(user, skill));
  user.Hp() -= hpCost;
  user.mp -= mpCost;
  return {.SkillIndex = static_cast<int32_t>(skill.Index),
          .ChangeHP = hpCost,
          .ChangeMp = mpCost,
          .HP = user.Hp(),
          .MP = user.mp};
}

STC_NEW_USE_SKILL_ACKT StartCast(Actor& user, SkillUse use) {
  Field& field = *user.field;
  const bool onSelf = use.targetId == user.id;
  // Ends the walk and any reservation; a self cast leaves the orders as they are.
  if (!onSelf) OrderTarget(user, use.targetId);
  use.landsAt = field.world.Now() + kCastLandsAfter;
  user.casting = use;
  user.busyUntil = field.world.Now() + kCastLength;
  const NewSkillInfoT cast{.EntityId = user.id,
                           .Pos = VectorXZ::ToInt(field.Find(use.targetId)->position),
                           .TargetID = onSelf ? 0 : use.targetId,
                           .SkillIndex = use.skill->Index,
                           .CastSpeed = 100};
  field.Broadcast(STC_NEW_SKILL_BRCT{.SkillInfoList = {cast}});
  return PayForSkill(user, *use.skill);
}

void ReserveSkill(Actor& user, const SkillUse& use) {
  // Must come before the reservation is stored, since SetTarget inside it clears user.reserved.
  OrderTarget(user, use.targetId);
  user.reserved = use;
  user.Tell(STC_SKILL_RESERVE_NTFT{.IsReserve = true,
                                   .SkillIndex = static_cast<int32_t>(use.skill->Index),
                                   .TargetIdx = use.targetId,
                                   .Range = RangeOf(user, use)});
}

void PursueSkill(Actor& user) {
  try {
    // Checked anew each tick, since the target may have died or the MP run out on the way.
    const SkillUse use = PrepareSkill(user, user.reserved->skill->Index, user.reserved->targetId);
    if (!IsInRange(user, use)) return Approach(user, user.field->Find(use.targetId)->position);
    user.Tell(StartCast(user, use));
  } catch (const Refusal&) {
    // It has become unusable on the way; the plain attack goes on.
    OrderTarget(user, user.targetId);
  }
}

void ContinueCast(Actor& user) {
  if (!user.casting || user.field->world.Now() < user.casting->landsAt) return;
  // The cast is taken off the user before the ability applies, so it lands once and nothing that
  // runs from there finds the user still casting.
  const SkillUse use = *std::exchange(user.casting, std::nullopt);
  if (const Actor* centre = user.field->Find(use.targetId)) ApplyAbility(user, *use.ability, *centre);
}

}  // namespace farland::sandbox
