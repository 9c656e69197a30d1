/*
 * Plays out attacks and skills whose outcome is already known. DoNewAttackOrder starts the swing
 * and LandHit waits for its moment of impact; then Shoot sends a bullet carrying the outcome, or
 * Hit::Land applies it at once. Both the direct and the ability path meet in DoNewDamageAction,
 * which shows the blow, stores the new values through SetDamage and starts the death when no
 * health is left. Health, mana and damage are carried along unchanged, not calculated here.
 */
#include <algorithm>

#include "data/state/option_manager.h"
#include "data/state/power_saving.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/bullet_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/engine.h"
#include "foundation/debug.h"
#include "foundation/facts.h"
#include "rules/damage_types.h"
#include "world/effects/effect_manager.h"
#include "world/effects/floating_numbers.h"
#include "world/effects/floating_templates.h"
#include "world/entities/entity_manager.h"
#include "world/entities/pet_2d.h"
#include "world/targeting/attack_offers.h"
#include "world/targeting/field_targets.h"
#include "world/units/damage_echo.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_effects.h"
#include "world/units/unit_facts.h"

namespace farland {
namespace {

constexpr double kAggroSeconds = 10;
constexpr Vec3 kDamageNumberLift{0, 0.5f, 0};

// One threshold serves two ends: a reach from here up makes an attack ranged, and a target nearer
// than this gets no visible bullet.
float RangedFrom() { return static_cast<float>(TableManager::Vars()->AtkRang_DefenceVariable); }

std::string DamageLine(int32_t damageHP, int32_t damageMP, int32_t hp, DamageType dmgType) {
  const auto amount = [](int32_t value) {
    // Positive amounts are losses and show in red, negative ones are gains in yellow, and zero is
    // white. The last number is the health that remains.
    if (value == 0) return FormatText("<color=#ffffff>{0}</color> / ", value);
    return FormatText(value > 0 ? "<color=#ff0000>{0}</color> / " : "<color=#ffff00>{0}</color> / ", value);
  };
  return fmt::format("{}{} {}{}{}", amount(damageHP), amount(damageMP), hp,
                     FLM_Extentions::IsCritical(dmgType) ? " <B>Cri</B>" : "",
                     FLM_Extentions::IsMissed(dmgType) ? " <B>Miss</B>" : "");
}

}  // namespace

// What the server said of a blow that has yet to land.
struct Unit2D::Hit {
  Ref<Unit2D> target;
  int32_t pos;
  DamageType dmgType;
  int32_t hp, mp, damage;
  float bulletTime;

  // Ability index 0 marks a plain blow, which DoNewDamageAction shows even if the target's health
  // does not drop.
  void Land(Unit2D& attacker) const { attacker.DoNewDamageAction(target, pos, 0, dmgType, hp, mp, damage, false); }
};

void Unit2D::DoNewAttackOrder(Ref<Unit2D> kTargetUnit, int32_t pos, DamageType dmgType, float atkSpeed, int32_t hp,
                              int32_t mp, int32_t damage) {
  // The flight time is fixed here, from the distance at the time of the order, not from where the
  // two stand when the bullet leaves.
  const Hit hit{kTargetUnit, pos, dmgType, hp, mp, damage, CalculateBulletHitLength(kTargetUnit)};
  // A blow that was under way when its dealer fell still counts, but the corpse does not swing.
  if (pos == 0 || !IsEnableToPlayAnimation(AnimationState::Attack)) return hit.Land(*this);

  if (const auto targets = FieldTargets::Held(); targets && kTargetUnit && IsMyEntity()) {
    // The first unit struck becomes the standing target. One already chosen is not replaced, and a
    // blow on oneself does not set it.
    if (kTargetUnit != this && !targets->AttackTarget()) FieldTargets::Orders()->SetAttackTarget(kTargetUnit);
    if (const auto* glow = EngineLocal<AttackButtonGlow>().Get()) (*glow)(true, kTargetUnit->Npc);
  }
  ServerTargetUnit = kTargetUnit;
  LookAt(kTargetUnit, true);
  // Speed is a percentage: 150 gives a rate of 1.5, so an impact 0.6 seconds into the animation
  // lands after 0.4. Zero or less counts as normal speed.
  const float rate = atkSpeed > 0 ? atkSpeed * 0.01f : 1;
  ChangeActionSpeed(rate);
  PlayAnimation(AnimationState::Attack);
  if (MyPet && kTargetUnit) MyPet->JoinAttack(kTargetUnit->Position());
  StartRoutine(LandHit(hit, aniEventTimes.attack.eventTime / rate));
}

// The hit is taken by value because the routine outlives the order that started it.
Routine Unit2D::LandHit(Hit hit, float hitTime) {
  co_await Seconds(hitTime);
  // The target may have left the field during the wait.
  if (!hit.target) co_return;
  // A target already dying takes the blow as None, which ShowHit does not count as landed: no
  // flash, no shake and no damage effect.
  if (hit.target->m_eAnimationState == AnimationState::Die || hit.target->Stat.CurHP < 1)
    hit.dmgType = DamageType::None;
  if (!Shoot(hit)) hit.Land(*this);
}

// False when the hit is dealt by hand, or from too near for a bullet to be seen.
bool Unit2D::Shoot(const Hit& hit) {
  const auto bullet = TableManager::GetBullet(GetBullet());
  if (GetBullet() == 0 || !bullet) return false;
  // Passing true asks for the plain swing sound without an impact. It plays before the checks
  // below, so a ranged attack is heard even when no bullet is drawn, and ShowHit does not play it
  // again.
  PlayHitSound(_animator->GetInteger("AttackType"), true);
  if (PowerSaving::IsOn()) return false;
  if (glm::distance(position(), hit.target->position()) < RangedFrom()) return false;
  EffectManager::CreateEffectBulletAsync(
      {bullet, this, hit.target, hit.pos, hit.bulletTime, hit.dmgType, hit.hp, hit.mp, hit.damage});
  return true;
}

void Unit2D::DoNewDamageAction(Ref<Unit2D> kTargetUnit, int32_t /*pos*/, uint32_t abilityIndex, DamageType dmgType,
                               int32_t hp, int32_t mp, int32_t damage, bool isBulletAttack) {
  if (!kTargetUnit) return;
  Unit2D& target = *kTargetUnit;
  const bool byMe = IsMyEntity(), onMe = target.IsMyEntity();
  if (byMe || onMe) {
    // Both sides of a blow count as being in battle, whether or not it hit.
    if (const auto targets = FieldTargets::Held()) targets->UpdateLastBattleTime();
    if (FLM_Extentions::IsMissed(dmgType)) target.SetMiss();
  }
  // The power-saving screen shows no hit; it shakes when another player strikes.
  const bool saving = PowerSaving::IsOn();
  // This must be settled before SetDamage overwrites the target's health. An ability shows a hit
  // only if health falls, say from 80 to 60; one that leaves it at 80 shows none. A unit acting on
  // itself shows none either.
  const bool hurts = (abilityIndex == 0 || hp < target.Stat.CurHP) && &target != this;
  if (hurts && !saving) ShowHit(target, dmgType, isBulletAttack);
  // The mana lost is the difference from the old value, so a gain comes out negative.
  target.SetDamage(EntityId, damage, hp, target.Stat.CurMP - mp, mp, dmgType);

  if (OptionManager::InstanceExists() && onMe && !byMe && !Npc) Publish(OwnUnitHurtByPlayer{});
  // A unit already dead has its values updated but does not die or flinch a second time.
  if (target.IsDeath()) return;
  if (hp < 1) {
    if (!onMe && !saving) target.KnockBack(Normalized(position() - target.position()), dmgType);
    target.ProcessNewUnitDeath(false);
  } else if (FLM_Extentions::IsHarmDelay(dmgType)) {
    target.PlayAnimation(AnimationState::Damaged);
  }
}

void Unit2D::SetDamage(int32_t attackerId, int32_t damageHP, int32_t hp, int32_t damageMP, int32_t mp,
                       DamageType dmgType) {
  AttackerId = attackerId;
  // The first attacker holds the aggro for 10 seconds, and further blows do not extend it. If A
  // strikes at 100 and B at 105, A keeps it; a strike by B at 111 takes it over.
  if (AggroID < 1 || AggroTime < Clock::Now()) {
    AggroID = attackerId;
    AggroTime = Clock::Now() + kAggroSeconds;
  }
  // The exchange stores the new health and yields the old one for the comparison in a single step.
  const bool lostHp = hp < std::exchange(Stat.CurHP, hp);
  Stat.CurMP = mp;

  if (!IsMyEntity()) {
    // Numbers float for the player's own blows only.
    const Ref<Unit2D> attacker = EntityManager::FindUnit(attackerId);
    if (lostHp && damageHP >= 1 && attacker && attacker->IsMyEntity()) {
      EffectManager::CreateDamageEffect(FloatingTemplates::Current().Damage,
                                        FloatingStart(*this, GetEntityPos(), kDamageNumberLift), damageHP, dmgType);
    }
    // The own unit is left out here; for the others the new values are passed on for the party.
    SetPartyHpMp(hp, mp, false, Stat.MaxHP, Stat.MaxMP);
  }
  if (const auto* echo = EngineLocal<DamageEcho>().Get()) {
    const std::string line = DamageLine(damageHP, damageMP, hp, dmgType);
    (*echo)(*this, attackerId, line);
    Debug::LogFormat("{0}", line);
  }
}

void Unit2D::DoNewSkillOrder(Ref<Unit2D> kTargetEntity, Checked<const Skill> kSkill, Vec3 pos, float castSpeed) {
  SetCastingSpeed(castSpeed);
  LookAt(kTargetEntity, true);
  // Casting speed and facing are already applied by now, even when there is no skill to show.
  if (!kSkill) return;
  ShowEffect(kSkill->EffectFile, position(), &Object(), UnitHeight);
  const auto ability = TableManager::GetApplyAbility(kSkill->AbilltyIndex);
  CurrentSkillIndex = kSkill->Index;
  CurrentApplyAbility = ability ? ability->ApplyAbilityType : TBL::ApplyAbilityType{};
  CurrentSkillPos = pos;
  // A triple attack shows as the three ordinary attacks that follow it.
  if (CurrentApplyAbility == TBL::ApplyAbilityType_TripleAttack || IsDeathOrDeathAnimation()) return;
  // Any animation name other than "skill" plays as a buff.
  PlayAnimation(kSkill->Animation == "skill" ? AnimationState::Skill : AnimationState::Buff);
}

void Unit2D::DoSkillOrder(Ref<Unit2D> /*kTargetUnit*/, Checked<const Skill> /*kSkill*/) {
  if (IsDeath()) ClearBattleData();
}

bool Unit2D::IsRangeAttack() const {
  // The longer reach decides. With a threshold of 3, a weapon range of 1 and an attack distance of
  // 5 make a ranged unit.
  return std::max(static_cast<float>(WeaponRange), Stat.AttackDistance) >= RangedFrom();
}

uint32_t Unit2D::GetBullet() const {
  // 0 means no bullet. A melee unit gets it whatever its Remote says, and a transformed unit uses
  // the bullet of its form instead of its own.
  if (!IsRangeAttack()) return 0;
  if (PolyUnitIndex < 1) return Remote;
  const auto form = TableManager::GetUnitData(PolyUnitIndex);
  return form ? form->Remote : 0;
}

float Unit2D::CalculateBulletHitLength(const Ref<Unit2D>& kTarget) const {
  const int32_t speed = PolyUnitIndex < 1 ? RemoteSpeed : PolyBulletSpeed;
  // Distance over speed gives seconds: 12 away at speed 6 takes 2. Without a speed or a target the
  // time is 0.
  return speed < 1 || !kTarget ? 0 : glm::distance(position(), kTarget->position()) / static_cast<float>(speed);
}

}  // namespace farland
