/*
 * Decides how far a solo entity reaches, whether it may attack or cast now, and where a rush or
 * back step may end. A cast runs through CheckUsableSkill, which tests state, wall, cost, buffs
 * and target in turn and pays only after all of them pass. The use recorded in _useSkillInfo lets
 * the same cast pass again on arrival without paying twice. Range and weight rules differ between
 * NPCs and players, so many methods split on Npc first. Damage goes to a target looked up by id
 * through the parent, since it may have gone in the meantime.
 */
#include <algorithm>
#include <limits>
#include "solo/directing_pauses.h"

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "protocol/messages/targeting.h"
#include "rules/classifications.h"
#include "rules/directions.h"
#include "solo/deliver.h"
#include "solo/skill_cast_state.h"
#include "solo/state_skill_back_step.h"
#include "solo/state_skill_multi_attack.h"
#include "solo/state_skill_rush.h"
#include "solo/tiny_buff.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "solo/tiny_skill.h"
#include "support/numeric.h"

namespace farland::solo {

// The skill range is taken into account for NPCs only; for a player the flag has no effect.
int32_t tiny_net_entity::GetFindAttackRange(bool includeSkillRange) {
  if (Npc) {
    const int32_t range = GetAbility(TBL::AbilityType_AtkRange);
    return includeSkillRange ? GetUsableSkillDistance(range) : range;
  }
  const Unit2D* unit = MyUnit();
  // A player's weapon replaces the range from the abilities, and a poly can only shorten the
  // result: a weapon range of 8 with a poly unit of range 2 gives 2.
  int32_t range = unit && unit->WeaponIndex >= 1 ? unit->WeaponRange : GetAbility(TBL::AbilityType_AtkRange);
  if (unit && unit->PolyTableIndex > 0) {
    if (const auto poly = TableManager::GetPoly(unit->PolyTableIndex)) {
      if (const auto polyUnit = TableManager::GetUnitData(poly->PolyUnitIndex))
        range = std::min(range, polyUnit->AtkRange);
    }
  }
  return range;
}

int32_t tiny_net_entity::GetNodeDistance(const tiny_net_entity* other, bool useNetPosition) const {
  // A missing entity counts as endlessly far, so a plain range comparison fails.
  if (!other) return std::numeric_limits<int32_t>::max();
  return useNetPosition ? FLM_Extentions::NodeDistance(netPosition(), other->netPosition())
                        : FLM_Extentions::NodeDistance(position(), other->position());
}

bool tiny_net_entity::IsAttackableDistance(tiny_net_entity* other, bool useNetPosition) {
  if (!other || other->IsDeath()) return false;
  // Both sizes extend the reach: sizes 1 and 1 with an attack range of 1 allow 3 nodes. The wall
  // check that follows uses the net position of the other entity whatever the flag says.
  if (GetNodeDistance(other, useNetPosition) > EntitySize + other->EntitySize + GetFindAttackRange(false)) return false;
  return !IsExistUnwalkableNodeToTarget(other->netPosition(), false);
}

// Adds no entity sizes, unlike IsAttackableDistance; a caller that wants them has to put them into
// the range.
bool tiny_net_entity::IsSkillUseDistance(tiny_net_entity* other, bool useNetPosition, float range, bool ignoreWall) {
  if (!other || other->IsDeath()) return false;
  if (!ignoreWall && IsExistUnwalkableNodeToTarget(other->netPosition(), false)) return false;
  return static_cast<float>(GetNodeDistance(other, useNetPosition)) <= range;
}

bool tiny_net_entity::IsTargetDeath() const {
  const tiny_net_entity* current = Target();
  // Having no target counts as a dead one.
  return !current || current->IsDeath();
}

bool tiny_net_entity::IsEnableToAttack(tiny_net_entity* atkTarget) {
  if (!Npc && IsExistDebuff_Weight_Lv2()) return false;
  return IsEnableToAction(atkTarget);
}

bool tiny_net_entity::IsEnableToSkill(Checked<const TBL::FLM_ApplyAbility::Ability> ability,
                                      tiny_net_entity* atkTarget) {
  if (!ability) return false;
  // An overloaded player may still use abilities that act on weight.
  if (!Npc && IsExistDebuff_Weight_Lv2() && ability->AbilityType != TBL::AbilityType_Weight) return false;
  return IsEnableToAction(atkTarget);
}

bool tiny_net_entity::CheckUseNpcSkill() {
  if (!Npc) return false;
  if (DirectingPauses::Get().NpcSkillPause) return false;
  return UseRandomSkill(this, Target());
}

void tiny_net_entity::ChangeSkillState(TBL::ApplyAbilityType applyAbilityType) {
  switch (applyAbilityType) {
    case TBL::ApplyAbilityType_TripleAttack: ChangeState<state_skill_multi_attack>(); break;
    case TBL::ApplyAbilityType_Rush: ChangeState<state_skill_rush>(); break;
    case TBL::ApplyAbilityType_Dash: ChangeState<state_skill_back_step>(); break;
    default: ChangeState<state_skill>(); break;
  }
}

// Checks one use of a skill and, unless onlyCheckUsable is set, pays for it. On success
// targetEntity may differ from the entity asked for, since some abilities fall back on the caster.
ErrorCode tiny_net_entity::CheckUsableSkill(Checked<const TBL::FLM_Skill::Skill> kSkill,
                                            Checked<const TBL::FLM_ApplyAbility::Ability> kApplyAbility,
                                            int32_t targetEntityId, bool onlyCheckUsable,
                                            tiny_net_entity*& targetEntity, int32_t& needHP, int32_t& needMP,
                                            int32_t& curHP, int32_t& curMP) {
  // Cleared first, so the early return for an accepted use leaves a null target and costs of 0.
  targetEntity = nullptr;
  needHP = needMP = curHP = curMP = 0;
  // The use was paid when it was accepted; the check on arrival reports the values as they stand.
  if (_useSkillInfo.IsSameTarget(kSkill->Index, targetEntityId)) {
    curHP = CurHP;
    curMP = CurMP;
    return ErrorCode::SUCCESS;
  }
  if (IsDeath()) return ErrorCode::eFailure_Skill_ConditionCheckFail_Death;
  // A skill of the AllCancel kind works even in a state that bars the others.
  if (kApplyAbility->ApplyAbilityType != TBL::ApplyAbilityType_AllCancel && !IsSkillUsable()) {
    return ErrorCode::eFailure_Skill_ConditionCheckFail_State;
  }
  targetEntity = parent ? parent->GetEntity(targetEntityId) : nullptr;
  if (kApplyAbility->IsTarget && targetEntity && !kApplyAbility->IsIgnoreWall &&
      IsExistUnwalkableNodeToTarget(targetEntity->netPosition(), false)) {
    return ErrorCode::eFailure_Skill_ConditionCheckFail_Wall;
  }
  if (!kSkill->RequireItemTypeList.empty() && !HasEquipItemTypes(kSkill->RequireItemTypeList)) {
    return ErrorCode::eFailure_Skill_ConditionCheckFail_Item;
  }
  const tiny_skill* skill = GetSkill(kSkill->Index);
  if (!skill) return ErrorCode::Battle_AbnormalData;
  if (skill->RemainTick() > 0) return ErrorCode::eFailure_Skill_ConditionCheckFail_Cooltime;
  if (!Npc && IsExistDebuff_Weight_Lv2() && kApplyAbility->AbilityType != TBL::AbilityType_Weight) {
    return ErrorCode::eFailure_Skill_ConditionCheckFail_State;
  }
  if (kSkill->UseHp > 0 || kSkill->UseHpPer > 0) {
    needHP = kSkill->UseHp + TruncateToInt(static_cast<float>(GetAbility(TBL::AbilityType_Hp)) *
                                           static_cast<float>(kSkill->UseHpPer) * 0.01f);
    // Equality is refused, so paying leaves at least 1 HP: a UseHp of 50 plus 10 percent of 1000
    // costs 150, which takes 151 HP.
    if (needHP >= CurHP) return ErrorCode::eFailure_Skill_ConditionCheckFail_HP;
  }
  if (kSkill->UseMp > 0 || kSkill->UseMpPer > 0) {
    // The reduction comes off after the percentage is added, and the price never falls below 1: 30
    // less a reduction of 40 costs 1. Unlike HP, MP may be spent to the last point.
    needMP = std::max(1, kSkill->UseMp +
                             TruncateToInt(static_cast<float>(GetAbility(TBL::AbilityType_Mp)) *
                                           static_cast<float>(kSkill->UseMpPer) * 0.01f) -
                             GetAbility(TBL::AbilityType_ReduceMp));
    if (CurMP < needMP) return ErrorCode::eFailure_Skill_ConditionCheckFail_MP;
  }
  if (kSkill->UseCheckBuffIndex != 0) {
    const tiny_buff* buff = GetBuffByIndex(kSkill->UseCheckBuffIndex);
    // A required stack count of 0 means that holding the buff is enough.
    if (!buff || (kSkill->UseCheckBuffOverLapCnt != 0 &&
                  buff->OverlapCount < static_cast<int32_t>(kSkill->UseCheckBuffOverLapCnt))) {
      return ErrorCode::eFailure_Skill_ConditionCheckFail_NotEnoughBuffIndex;
    }
  }
  // The reverse of the check above: holding a buff of this group forbids the skill, though the
  // error code is the same.
  if (kSkill->HaveCHeckBuffGroup != TBL::BuffGroup{} && HasBuffByKind(kSkill->HaveCHeckBuffGroup)) {
    return ErrorCode::eFailure_Skill_ConditionCheckFail_NotEnoughBuffIndex;
  }

  if (kApplyAbility->IsTarget) {
    if (!targetEntity || targetEntity->IsDeath()) return ErrorCode::eFailure_Skill_ConditionCheckFail_Target;
    if (FindApplyAbilityUserList(targetEntity, kApplyAbility).empty()) {
      // When the chosen target yields nobody to affect, an ability that allows IsSelf is tried on
      // the caster before it is refused.
      if (kApplyAbility->IsSelf) targetEntity = this;
      if (!kApplyAbility->IsSelf || FindApplyAbilityUserList(targetEntity, kApplyAbility).empty()) {
        return ErrorCode::eFailure_Skill_ConditionCheckFail_InvalidTarget;
      }
    }
    // An ability without a range of its own uses the attack range.
    const int32_t range = kApplyAbility->Range < 1 ? GetFindAttackRange(false) : kApplyAbility->Range;
    if (GetNodeDistance(targetEntity, true) > range) return ErrorCode::eFailure_Skill_ConditionCheckFail_Distance;
  } else if (targetEntity != this || kApplyAbility->IsSelf || FLM_Extentions::IsBuff(kApplyAbility->BuffType)) {
    // An ability that needs no target is turned on the caster. It is refused only if the caster
    // was named for one that is neither IsSelf nor a buff.
    targetEntity = this;
  } else {
    return ErrorCode::eFailure_Skill_ConditionCheckFail_InvalidTarget;
  }

  // Comes after every check, so a refused skill costs nothing. When only checking, curHP and curMP
  // stay 0 while needHP and needMP hold the price.
  if (!onlyCheckUsable) {
    if (needHP > 0) CurHP = std::max(0, CurHP - needHP);
    curHP = CurHP;
    if (needMP > 0) CurMP = std::max(0, CurMP - needMP);
    curMP = CurMP;
    ApplyCooltime(*skill);
  }
  return ErrorCode::SUCCESS;
}

void tiny_net_entity::SendSkillReserve(bool isReserve, int32_t skillIndex, int32_t targetIdx, int32_t range) {
  if (Npc) return;
  Deliver(
      STC_SKILL_RESERVE_NTFT{.IsReserve = isReserve, .SkillIndex = skillIndex, .TargetIdx = targetIdx, .Range = range});
}

bool tiny_net_entity::FindPositionForBackStep(int32_t targetDir, int32_t range, Vec3& foundPos) {
  return FindPositionForBackStep(FLM_Extentions::ToDirVector(targetDir), range, foundPos);
}

// Tries one unit after another and keeps the last free spot, stopping at the first blocked one so
// that the step can't pass through a wall or another unit. A range of 4 tries 1, 2 and 3. If the
// first is blocked the result is false and foundPos is the present position; a range of 1 or less
// succeeds on the spot.
bool tiny_net_entity::FindPositionForBackStep(Vec3 kTargetDir, int32_t range, Vec3& foundPos) {
  const Vec3 from = netPosition();
  foundPos = from;
  if (range <= 1) return true;
  const Vec3 end = {from.x + kTargetDir.x * static_cast<float>(range), from.y,
                    from.z + kTargetDir.z * static_cast<float>(range)};
  bool found = false;
  for (int step = 1; step < range; ++step) {
    const Vec3 candidate = MoveTowards(from, end, static_cast<float>(step));
    const GridNode* node = Navigation::Nearest(candidate);
    if (!node || !node->Walkable() || Pathfinder->manager().IsOccupied(*node, Pathfinder.get())) break;
    foundPos = candidate;
    found = true;
  }
  return found;
}

// Looks for a free node near the point one unit short of the target, on this entity's side. Fails
// when the two are already adjacent, and leaves foundPos untouched on failure.
bool tiny_net_entity::FindPositionForRush(tiny_net_entity* kTarget, Vec3& foundPos) {
  if (!kTarget || kTarget == this) return false;
  if (FLM_Extentions::NodeDistance(netPosition(), kTarget->netPosition()) <= 1) return false;
  const Vec3 point = MoveTowards(kTarget->netPosition(), netPosition(), 1);
  const GridNode* node = Pathfinder->manager().FindUnOccupiedNode(point, *Pathfinder, Pathfinder->occupiedContraint);
  if (!node || !node->Walkable()) return false;
  foundPos = node->Position();
  return true;
}

float tiny_net_entity::CalculateBulletHitLength(tiny_net_entity* selectTarget, float /*hitTime*/) const {
  // Gives the flight time as distance over speed: 12 units at speed 4 take 3. No bullet speed or
  // no target means no delay.
  const int32_t speed = GetBulletSpeed(0);
  if (speed < 1 || !selectTarget) return 0;
  return glm::distance(position(), selectTarget->position()) / static_cast<float>(speed);
}

TakenDamage tiny_net_entity::ProcessDamageAction(const DamageInfo& dmgInfo, float dieReserveTime) {
  tiny_net_entity* other = parent ? parent->GetEntity(dmgInfo.targetId) : nullptr;
  // A target that has left or died in the meantime takes nothing, and the result is empty.
  if (!other || other->IsDeath()) return {};
  return other->TakeAttackDamage(dmgInfo.totalDamage, EntityId, dmgInfo.dmgType,
                                 IsRangeAttackUnit() ? EAttackType::Range : EAttackType::Near, dieReserveTime);
}

bool tiny_net_entity::ProcessMagicCounter() {
  // A counter that runs out removes its buff from the list, so the walk goes by index.
  for (size_t index = buffList.size(); index-- > 0;) {
    // The last buff added is asked first and the first to counter ends the walk, so one call uses
    // up one counter at most.
    if (index < buffList.size() && buffList[index]->isBuffActivated && buffList[index]->ProcessMagicCounter()) {
      return true;
    }
  }
  return false;
}

// Points into aniEventTimes, which OnChangedPolyIndex overwrites, so a kept pointer shows the
// times of the new shape. States not listed use the skill times.
const AnimationEventTime* tiny_net_entity::GetAnimationEventTime(Unit2D::AnimationState state) const {
  switch (state) {
    case Unit2D::AnimationState::Damaged: return &aniEventTimes.damaged;
    case Unit2D::AnimationState::Attack: return &aniEventTimes.attack;
    case Unit2D::AnimationState::Buff: return &aniEventTimes.buff;
    default: return &aniEventTimes.skill;
  }
}

}  // namespace farland::solo
