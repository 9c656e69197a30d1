/*
 * Shows and sounds a blow: notices over the target, flash, camera shake, effects, noises and the
 * knock-back of a kill. ShowHit directs this for the attacker, and the animator's AttackType picks
 * which of three effects and sounds is used. Effects are limited by a list kept on the target,
 * which CheckEffectAttachable fills and OnCheckEffectAttachable thins out. Output options, the
 * distance to the own unit and power saving each silence a part of it.
 */
#include <algorithm>

#include "data/state/option_manager.h"
#include "data/state/power_saving.h"
#include "data/tables/groups/resource_table.h"
#include "engine/animation/animator.h"
#include "engine/scene/random.h"
#include "engine/tween/transform_tweens.h"
#include "rules/damage_types.h"
#include "rules/directions.h"
#include "world/camera/camera_shake.h"
#include "world/effects/effect_manager.h"
#include "world/effects/floating_numbers.h"
#include "world/map/walkable.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_effects.h"

namespace farland {
namespace {

constexpr std::string_view HIT_APPEND = "_hit_01";
constexpr int MAX_ATTACHABLE = 4;
constexpr float EFFECT_ATTACHABLE_CHECK_INTERVAL = 0.2f;
constexpr double ATTACH_EFFECT_EXPIRE_TIME = 1;
constexpr float kEarshot = 20;
constexpr float kKnockBackSeconds = 0.2f;
constexpr Vec3 kNoticeLift{0, 1.1f, 0};

bool Shows(uint8_t OutputOption::*option) {
  const auto options = OptionManager::Instance();
  // Without an option manager everything shows.
  return !options || options->outputOption.*option;
}

// Empty for a variant beyond the third.
std::string OfVariant(int attackType, const std::string& first, const std::string& second, const std::string& third) {
  return attackType == 0 ? first : attackType == 1 ? second : attackType == 2 ? third : std::string();
}

}  // namespace

void Unit2D::ShowHit(Unit2D& target, DamageType dmgType, bool isBulletAttack) {
  const bool critical = FLM_Extentions::IsCritical(dmgType), missed = FLM_Extentions::IsMissed(dmgType);
  // None does not count as landed. Such a blow still gets its attack effect and sound below, but
  // no flash, notice or damage effect.
  const bool landed = !missed && dmgType != DamageType::None;
  // Only the player's own blows light up the target and shake the camera.
  if (landed && IsMyEntity()) {
    target.SetCritical(dmgType);
    target.StartHitShader(critical);
    if (const auto camera = CameraShake::Instance()) critical ? camera->Shake() : camera->WeakShake();
  }
  if (landed) OnHitEffect(target, critical);
  const int attackType = _animator->GetInteger("AttackType");
  PlayAttackEffect(target, attackType, critical);
  // Ranged attacks are left out because Shoot has already played their sound.
  if (!isBulletAttack && !IsRangeAttack()) PlayHitSound(attackType, missed);
}

void Unit2D::SetMiss() {
  if (!Shows(&OutputOption::miss)) return;
  // A run of misses glows instead of piling up words.
  const bool again = static_cast<bool>(_MissEffect);
  // The slot is read before this line empties it; read afterwards, it would show no earlier miss.
  // A word still loading does not count as one.
  DestroyEffect(_MissEffect);
  ShowNotice(again ? "effect_missglow" : "effect_miss", _MissEffect);
}

void Unit2D::SetCritical(DamageType dmgType) {
  if (!Shows(&OutputOption::critical)) return;
  // The three notices share one slot, so whichever arrives last replaces the one before it.
  if (FLM_Extentions::IsCritical(dmgType)) ShowNotice("effect_criticaldamage", _CriticalEffect);
  if (FLM_Extentions::IsExcellent(dmgType)) ShowNotice("effect_excellent", _CriticalEffect);
  if (FLM_Extentions::IsGood(dmgType)) ShowNotice("effect_nice", _CriticalEffect);
}

void Unit2D::ShowNotice(const std::string& effectName, Ref<Effect>& slot) {
  ShowEffect(effectName, FloatingStart(*this, position(), kNoticeLift), nullptr, UnitHeight, IntoSlot(this, slot));
}

void Unit2D::OnHitEffect(Unit2D& target, bool critcial) {
  const auto resource = target._UnitResource;
  // The ordinary damage effect decides for both: a target that names none shows no critical effect
  // either.
  if (!Shows(&OutputOption::damage) || !resource || !IsAssetName(resource->DamagedEffect)) return;
  const std::string& name = critcial ? resource->CriticalDamagedEffect : resource->DamagedEffect;
  // The attachable test comes last because a success is recorded against the limit.
  if (IsAssetName(name) && target.CheckEffectAttachable(name)) {
    EffectManager::CreateEffectWithDirAsync(name, target.GetEntityPos(), nullptr, UnitHeight, Dir);
  }
}

void Unit2D::PlayAttackEffect(Unit2D& effectTarget, int attackType, bool isCritical) {
  if (!_UnitResource || !IsSoundPlayableDistance()) return;
  const auto& resource = *_UnitResource;
  // A critical hit has a single effect whatever the attack type, and is shown without a direction.
  const std::string name =
      isCritical ? resource.CriticalAttackEffect
                 : OfVariant(attackType, resource.Attack1Effect, resource.Attack2Effect, resource.Attack3Effect);
  if (!IsAssetName(name) || !effectTarget.CheckEffectAttachable(name)) return;
  EffectManager::CreateEffectWithDirAsync(name, effectTarget.GetEntityPos(), nullptr, effectTarget.UnitHeight,
                                          isCritical ? Direction::None : Helpers::GetReverseDir(Dir));
}

bool Unit2D::CheckEffectAttachable(const std::string& effectName) {
  // This records as well as tests. Four effects of one name may be on a target; a fifth is refused
  // until an older entry has expired and been swept away. Other names are counted separately.
  if (std::ranges::count(m_kEffectAttachable, effectName, &EffectAttachable::effectName) >= MAX_ATTACHABLE)
    return false;
  m_kEffectAttachable.push_back({effectName, Clock::Now() + ATTACH_EFFECT_EXPIRE_TIME});
  WakeUpdates();
  return true;
}

void Unit2D::OnCheckEffectAttachable() {
  m_fEffectAttachableCheckTime -= Clock::Delta();
  if (m_fEffectAttachableCheckTime > 0) return;
  m_fEffectAttachableCheckTime = EFFECT_ATTACHABLE_CHECK_INTERVAL;
  // The sweep runs about every 0.2 seconds, so an entry can outlast its one second by roughly that
  // much.
  std::erase_if(m_kEffectAttachable, [now = Clock::Now()](const auto& entry) { return entry.expireTime <= now; });
}

bool Unit2D::IsSoundPlayableDistance() const { return glm::distance(position(), MyEntityPos()) <= kEarshot; }

void Unit2D::PlaySound(const std::string& name) {
  // The resource is not tested here, so callers must make sure _UnitResource is set.
  if (IsAssetName(name) && !PowerSaving::IsOn())
    SoundManager::PlaySound(&Object(), _UnitResource->BundleName, name, 1, false);
}

void Unit2D::PlayDamagedSound() {
  if (_UnitResource && IsSoundPlayableDistance()) PlaySound(_UnitResource->SoundDamaged);
}

void Unit2D::PlayHitSound(int attackType, bool isMiss) {
  if (!_UnitResource || IsDeathOrDeathAnimation() || !IsSoundPlayableDistance()) return;
  const std::string swing =
      OfVariant(attackType, _UnitResource->SoundAttack1, _UnitResource->SoundAttack2, _UnitResource->SoundAttack3);
  // A miss plays the bare swing; a hit plays the swing's name with the suffix, so "axe" becomes
  // "axe_hit_01".
  if (isMiss) return PlaySound(swing);
  // Of the ranged weapons only guns have a sound for the impact.
  if (IsAssetName(swing) && (!IsRangeAttack() || swing.find("_gun") != std::string::npos)) {
    PlaySound(swing + std::string(HIT_APPEND));
  }
}

// `direction` points at the killer. The body stops short of the first cell that cannot be walked on.
void Unit2D::KnockBack(Vec3 direction, DamageType damageType) {
  if (!_UnitResource) return;
  const auto& resource = *_UnitResource;
  const bool critical = FLM_Extentions::IsCritical(damageType);
  // The table gives a chance in percent: with 30, a roll of 30 pushes the body back and 31 leaves
  // it where it fell.
  if (Random().Range(1, 101) > (critical ? resource.CriticalDeathKnockBackPer : resource.NormalDeathKnockBackPer))
    return;

  const Vec3 start = position();
  // The direction is subtracted because it points towards the killer, and the body has to fly away
  // from it.
  const Vec3 goal = start - direction * (critical ? resource.DeathCriticalKnockBack : resource.DeathKnockBack);
  Vec3 last = start;
  for (int step = 1, steps = FLM_Extentions::GetNodeDistance(start, goal); step <= steps; ++step) {
    // Each candidate is measured from the start and does not pass the goal. If the third of four
    // steps is blocked, the body ends at the second; if the first is blocked, it stays at the
    // start.
    const Vec3 candidate = MoveTowards(start, goal, static_cast<float>(step));
    if (!IsWalkable(candidate)) break;
    last = candidate;
  }
  MoveLocalTo(Object(), GetNearWalkablePos(last, last), kKnockBackSeconds, true).SetEase(Ease::InOutQuad);
}

}  // namespace farland
