/*
 * Decides whether the player's unit may use a skill, on whom, and sends the request if so.
 * RequestUseSkill gathers the ability, targets and orders and hands them to a short-lived
 * SkillUse, which checks costs and equipment first and then looks for a target. Each candidate
 * goes through IsValidApplyAbilityTarget, which combines the kind of skill, the distance and
 * AppliesTo. Automatic use takes stricter paths than a press of the button and fails without a
 * message. The distance helpers at the end serve these checks and count in grid nodes.
 */
#include <algorithm>
#include <limits>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/option_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/engine.h"
#include "platform/screen_prompts.h"
#include "rules/ability_rules.h"
#include "rules/classifications.h"
#include "rules/directions.h"
#include "world/entities/entity_manager.h"
#include "world/map/walkable.h"
#include "world/targeting/attack_offers.h"
#include "world/targeting/field_targets.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

using namespace FLM_Extentions;
using TargetType = Unit2D::SkillTargetType;

constexpr int32_t kPickUpRange = 2;
constexpr int32_t kTooNearToRush = 3;

// Reads through the reference without a test, so callers check for null first.
bool IsItem(const Ref<Entity>& entity) { return entity->GetEntityKind() == EEntityKind::Item; }

bool IsBeneficial(const Unit2D::Ability& ability) {
  return IsBuff(ability.BuffType) || IsHealAbility(ability.ApplyAbilityType);
}

// Whether the ability is meant for such a target, which is not its caster.
bool AppliesTo(const Unit2D::Ability& ability, const Unit2D& caster, const Unit2D& target) {
  if (!IsTargetNPC(target.UnitType)) return false;
  // Between two players the guild, party and team flags decide before the general ones. An ability
  // with both IsParty and IsPlayer is refused for a stranger, since the general IsPlayer test is
  // not reached; one with none of the three flags goes on to it.
  if (!caster.Npc && !target.Npc) {
    if ((ability.IsGuild && target.IsMyGuild()) || (ability.IsParty && target.IsMyParty())) return true;
    if (ability.IsTeam) return IsSameTeam(ETeamType{target.TeamType}, ETeamType{caster.TeamType});
    if (ability.IsGuild || ability.IsParty) return false;
  }
  return (ability.SpeciesType != TBL::SpeciesType_None && ability.SpeciesType == target.SpeciesType) ||
         (ability.IsBossUnit && IsBossUnit(target.UnitType)) || (ability.IsPlayer && !target.Npc) ||
         (ability.IsUnit && (target.Npc || target.UnitType == TBL::UnitType_Object)) ||
         (ability.IsNpc && IsGuard(target.UnitType));
}

// One attempt of the player to use a skill. Each step answers false for a refusal.
class SkillUse {
 public:
  SkillUse(Unit2D& unit, const FieldTargets& targets, const FieldOrders& orders, const Unit2D::Skill& skill,
           const Unit2D::Ability& ability, bool isAuto)
      : _Unit(unit), _Targets(targets), _Orders(orders), _Skill(skill), _Ability(ability), _Auto(isAuto) {}

  // The checks run in sequence and stop at the first refusal, so the player sees one message and
  // not several. A skill without a target is sent with the id 0.
  bool Request() {
    if (IsPassive(_Ability.BuffType)) return false;
    // One who carries too much may still cast what lightens the load.
    if (!_Orders.EnableAttack() && _Ability.AbilityType != TBL::AbilityType_Weight) return false;
    if (!CanPayHp() || !CanPayMp() || !CanPayItem() || !IsEquipped()) return false;
    if (!_Ability.IsTarget) return IsWorthCastingOnSelf() && Send(0);
    const Ref<Unit2D> target = _Auto ? AutomaticTarget() : ManualTarget();
    return target && SendAt(*target);
  }

 private:
  template <class... Args>
  bool Refuse(std::string_view key, const Args&... arguments) const {
    // Returns false in both cases, so that a check can end in a refusal as its value. Automatic
    // use would otherwise repeat the message at each attempt.
    if (!_Auto) ShowMessage(key, arguments...);
    return false;
  }
  template <class... Args>
  bool Refuse(ErrorCode code, const Args&... arguments) const {
    return Refuse(EnumName(code), arguments...);
  }

  static int32_t AbilityOf(TBL::AbilityType type) { return CharacterInfo::Instance()->GetAbility(type); }
  static int32_t Cost(int32_t flat, int32_t percent, TBL::AbilityType pool) {
    // The percentage is taken from the character's full pool, not from what is left, and its
    // fraction is dropped: 10 flat plus 5 percent of 330 is 10 + 16 = 26.
    return flat + TruncateToInt(static_cast<float>(percent * AbilityOf(pool)) * 0.01f);
  }

  bool CanPayHp() const {
    if (_Skill.UseHp <= 0 && _Skill.UseHpPer < 1) return true;
    // Strictly more than the cost is needed, so a skill cannot take the last hit point: with a
    // cost of 26, 26 HP are refused and 27 pass.
    return _Unit.Stat.CurHP > Cost(_Skill.UseHp, _Skill.UseHpPer, TBL::AbilityType_Hp) ||
           Refuse(ErrorCode::eFailure_Skill_ConditionCheckFail_HP);
  }

  bool CanPayMp() const {
    if (_Skill.UseMp <= 0 && _Skill.UseMpPer < 1) return true;
    const int32_t mp = _Unit.Stat.CurMP;
    const int32_t cost =
        Cost(_Skill.UseMp, _Skill.UseMpPer, TBL::AbilityType_Mp) - AbilityOf(TBL::AbilityType_ReduceMp);
    // The reduction can bring the cost to zero or below, yet at least 1 MP must be there: a cost
    // of 5 with a reduction of 8 gives -3 and asks for 1.
    if (mp < std::max(1, cost)) return Refuse(ErrorCode::eFailure_Skill_ConditionCheckFail_MP);
    if (!_Auto) return true;
    const ControlOption& option = OptionManager::Instance()->controlOption;
    if (IsBuff(_Ability.BuffType) && option.buffAuto) return true;
    // Automatic use keeps a reserve. With mpPercent at 30 and a pool of 200, 60 MP give 6000 >
    // 6000 and wait, while 61 cast. The products are formed in 64 bits so they cannot overflow.
    return int64_t{mp} * 100 > int64_t{option.mpPercent} * AbilityOf(TBL::AbilityType_Mp);
  }

  bool CanPayItem() const {
    if (_Skill.UseItemIndex == 0 || _Skill.UseItemCnt < 1) return true;
    return ItemManager::Instance()->HasItem(_Skill.UseItemIndex, _Skill.UseItemCnt, true) ||
           Refuse(ErrorCode::eFailure_Skill_ConditionCheckFail_Item);
  }

  bool IsEquipped() const {
    std::string missing;
    for (const TBL::ItemType type : _Skill.RequireItemTypeList) {
      // Empty entries are not requirements. One worn type out of the list is enough; a list with
      // no real entry leaves the text empty and passes.
      if (type == TBL::ItemType{}) continue;
      if (ItemManager::Instance()->IsItemEquipType(type)) return true;
      missing += (missing.empty() ? "" : "/") + ToLocales(EnumName(type));
    }
    return missing.empty() || Refuse(ErrorCode::eFailure_Skill_ConditionCheckFail_InvalidEquipItem, missing);
  }

  bool IsHeldBuff() const {
    const auto* buffs = EngineLocal<HeldBuffs>().Get();
    if (!IsBuff(_Ability.BuffType) || !buffs) return false;
    const auto holds = [&](uint32_t index) { return (*buffs)(static_cast<int32_t>(index)); };
    // The upgraded form counts as held too, so the lesser buff is not cast automatically over it.
    return holds(_Ability.Index) || holds(_Ability.UpgradeAbilityIndex);
  }

  bool IsWorthCastingOnSelf() const {
    // Only an automatic cast on oneself needs a reason; what the player asks for by hand goes
    // through.
    if (!_Auto || !_Ability.IsSelf) return true;
    if (_Ability.ApplyAbilityType != TBL::ApplyAbilityType_Dash) return !IsHeldBuff();
    // An automatic back step serves only to keep a shooter at a distance from which it can still shoot.
    const Ref<Entity> foe = _Targets.AttackTarget();
    const int32_t range = _Unit.GetAttackRange();
    return _Unit.IsBuffMovable && foe && !IsItem(foe) && _Targets.CheckExistLastBattle(false) && range >= 2 &&
           _Unit.GetNodeDistance(foe) + _Ability.Range <= range;
  }

  bool IsValid(const Ref<Unit2D>& target, TargetType type) {
    bool rangeFailed = false;
    const bool valid = _Unit.IsValidApplyAbilityTarget(target, _Ability, type, _Auto, false, rangeFailed);
    // Collected over all candidates tried, because each check reports only on its own.
    _AnyTooFar |= rangeFailed;
    return valid;
  }

  Ref<Unit2D> AutomaticTarget() {
    // While the player steers by hand, automatic casting gives way.
    if (OptionManager::Instance()->AutoSetting.Get() && _Orders.IsPlayerInput()) return nullptr;
    if (IsHeldBuff()) return nullptr;
    // The caster is tried before the foe. The foe is then tested against the caster, so that the
    // same unit is not tried a second time in another role.
    if (IsValid(_Unit, TargetType::Self)) return _Unit;
    const Ref<Unit2D> foe = _Targets.AttackTarget().As<Unit2D>();
    return foe != &_Unit && IsValid(foe, TargetType::AttackTarget) ? foe : nullptr;
  }

  Ref<Unit2D> ManualTarget() {
    const Ref<Unit2D> foe = _Targets.AttackTarget().As<Unit2D>();
    if (IsValid(foe, TargetType::AttackTarget)) return foe;
    // The search may provide a clicked unit, so ClickUnit is read again below and not kept from
    // before.
    if (!_Targets.ClickUnit() && !_Ability.IsSelf) _Orders.FindRandomSearchForSkill(_Unit, _Ability);
    const Ref<Unit2D> clicked = _Targets.ClickUnit();
    // Candidates are tried as attack target, clicked unit, then the caster. One that has already
    // failed as the foe is not tried again as the clicked unit.
    if (clicked != foe && IsValid(clicked, TargetType::ClickTarget)) return clicked;
    if (clicked != &_Unit && IsValid(_Unit, TargetType::Self)) return _Unit;
    // Said only after every candidate has failed, and only if distance was reported for one of
    // them. Otherwise the attempt ends without a message.
    if (_AnyTooFar) Refuse(ErrorCode::eFailure_Skill_ConditionCheckFail_Distance);
    return nullptr;
  }

  bool SendAt(Unit2D& target) const {
    // Needed although most candidates are tested for death before: a skill other than a buff or
    // heal, used on oneself, passes IsValidApplyAbilityTarget before it gets to that test.
    if (target.IsDeath()) return Refuse("SystemMsgType_TargetNone");
    if (&target != &_Unit && !_Ability.IsIgnoreWall && IsExistUnwalkableNodeToTarget(_Unit, target)) {
      return Refuse(ErrorCode::eFailure_Skill_ConditionCheckFail_Wall);
    }
    return Send(target.EntityId);
  }

  bool Send(int32_t targetId) const { return _Orders.SendUserSkill(targetId, _Skill.Index, _Auto); }

  // References only, so a SkillUse must not outlive the call that made it.
  Unit2D& _Unit;
  const FieldTargets& _Targets;
  const FieldOrders& _Orders;
  const Unit2D::Skill& _Skill;
  const Unit2D::Ability& _Ability;
  bool _Auto;
  bool _AnyTooFar = false;
};

}  // namespace

int32_t Unit2D::GetAttackRange() const {
  // Bare hands reach 1. Otherwise the larger of weapon and stat counts, the stat without its
  // fraction: a weapon of 2 with an AttackDistance of 3.8 gives 3.
  return WeaponIndex < 1 ? 1 : std::max(WeaponRange, TruncateToInt(Stat.AttackDistance));
}

int32_t Unit2D::GetNodeDistance(const Ref<Entity>& target) const {
  // No target is farther than any range, which makes the comparisons fail. Code that adds to the
  // result must rule out null first, or the sum overflows.
  return target ? FLM_Extentions::GetNodeDistance(position(), target->position()) : std::numeric_limits<int32_t>::max();
}

bool Unit2D::IsAttackableDistance(const Ref<Entity>& target, bool checkUnwalkable) const {
  if (!target) return false;
  const int32_t distance = GetNodeDistance(target);
  if (IsItem(target)) return distance <= kPickUpRange;
  // A neighbour, or a unit on the same node, can be attacked without a look at the walls between.
  if (distance < 2) return true;
  if (distance > GetAttackRange()) return false;
  return !checkUnwalkable || !IsExistUnwalkableNodeToTarget(NetPosition, target->unitPosition(), false);
}

bool Unit2D::RequestUseSkill(Checked<const Skill> skill, bool isAuto) {
  // A new skill is refused while one is still being played, for automatic and manual use alike.
  if (IsDeath() || IsDieReserved || IsSkillAnimationPlaying) return false;
  const auto ability = GetApplyAbility(skill);
  const auto targets = FieldTargets::Held();
  const auto orders = FieldTargets::Orders();
  return ability && targets && SkillUse(*this, *targets, *orders, *skill, *ability, isAuto).Request();
}

bool Unit2D::CheckBuffTypeForUseSkill(const Ability& ability, const Ref<Unit2D>& skillTarget, SkillTargetType type,
                                      bool isAuto) {
  if (!skillTarget) return false;
  const bool buff = IsBuff(ability.BuffType);
  // What helps is kept off the attack target. A clicked unit takes anything by hand but only buffs
  // automatically, and the caster is spared an automatic buff that it already has.
  switch (type) {
    case TargetType::AttackTarget: return !IsBeneficial(ability);
    case TargetType::ClickTarget: return buff || !isAuto;
    default: return !buff || !isAuto || !skillTarget->HasBuff(ability.Index);
  }
}

bool Unit2D::IsValidApplyAbilityTarget(const Ref<Unit2D>& target, const Ability& ability, SkillTargetType type,
                                       bool isAuto, bool ignoreRangeCheck, bool& rangeFailed) const {
  // Reset at the start, so the caller learns about this candidate only and early returns do not
  // leave an old value behind.
  rangeFailed = false;
  if (!CheckBuffTypeForUseSkill(ability, target, type, isAuto)) return false;
  if (IsBeneficial(ability)) {
    if (isAuto && type != TargetType::Self) return false;
  } else if (type == TargetType::Self) {
    // For the caster the kind of skill settles the matter: death, distance and AppliesTo are not
    // consulted.
    return !IsDebuff(ability.BuffType) && IsSelfSkillUsable(ability.ApplyAbilityType);
  }
  if (target->IsDeath()) return false;
  // AppliesTo is meant for others than the caster, so the case of oneself must be answered before
  // it.
  if (target == this) return ability.IsSelf;
  // Leaves out the special rules for automatic rushes and dashes as well, as both depend on
  // distance.
  if (ignoreRangeCheck) return AppliesTo(ability, *this, *target);

  const int32_t distance = GetNodeDistance(target), attackRange = GetAttackRange();
  // A Range of 0 stands for the attack range and a negative one for no limit. With an attack range
  // of 4, a target at 5 is reported as too far for 0 but not for 6 or -1.
  rangeFailed = ability.Range >= 0 && distance > (ability.Range == 0 ? attackRange : ability.Range);
  if (isAuto && ability.ApplyAbilityType == TBL::ApplyAbilityType_Rush) {
    rangeFailed |= distance <= kTooNearToRush;
    // An automatic rush is left to units with an attack range of 1 and needs some way to go: at a
    // distance of 3 it is refused, at 4 AppliesTo decides.
    if (distance <= kTooNearToRush || attackRange >= 2) return false;
  }
  if (isAuto && ability.ApplyAbilityType == TBL::ApplyAbilityType_Dash) {
    const Ref<Entity> foe = FieldTargets::Held()->AttackTarget();
    if (!foe || attackRange == 1) return false;
    // Distance is measured to the foe and not to the target, as the dash must leave it within
    // reach: range 5, foe at 4 and a dash of 2 make 6, which is refused.
    if (GetNodeDistance(foe) + ability.Range > attackRange) {
      rangeFailed = true;
      return false;
    }
  }
  return AppliesTo(ability, *this, *target);
}

// A step that is cut short still counts, so only the first cell decides.
bool Unit2D::IsEnableToUseBackStep(Vec3 kTargetDir, int32_t range) const {
  if (range <= 1) return true;
  const Vec3 goal = NetPosition + kTargetDir * static_cast<float>(range);
  // Looks one cell ahead of the position the server knows, not of the one drawn on screen, which
  // may still be gliding.
  const GridNode* node = Navigation::Nearest(MoveTowards(NetPosition, goal, 1));
  if (!node || !node->Walkable()) return false;
  const auto manager = EntityManager::Instance();
  const Ref<Unit2D> occupant = manager ? manager->FindUnitOnPosition(node->Position()) : nullptr;
  // The unit may itself be found on that node, which does not block it. Without an entity manager
  // the cell counts as free.
  return !occupant || occupant == this;
}

}  // namespace farland
