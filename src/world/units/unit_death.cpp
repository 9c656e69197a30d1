/*
 * Takes a unit from life to corpse and back. ProcessNewUnitDeath plays the death and calls
 * SetUnitDeath, which leaves combat, turns the unit into a corpse and starts the dissolve;
 * ProcessDirectNewUnitDeath shares the middle steps without animation or effects. LeaveCombat
 * raises isDeathUnit, and SetRevive lowers it and undoes the rest. A pending delay, tween or
 * dissolve would carry on into the next life, so SetRevive has to end them all.
 */
#include "data/state/quest_progress.h"
#include "data/tables/groups/resource_table.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "platform/screen_prompts.h"
#include "world/effects/effect_manager.h"
#include "world/entities/pet_2d.h"
#include "world/map/battle_scene_controller.h"
#include "world/targeting/field_targets.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_effects.h"

namespace farland {
namespace {

constexpr double kCorpseSeconds = 2.5;
constexpr float kDissolveSeconds = 0.976f;

}  // namespace

void Unit2D::SetDieDelay(float delay) {
  if (IsDeath()) return;
  // A later call replaces the wait in progress. A delay of 0 or less kills at once, unless the
  // death animation already runs.
  _DieDelay.Stop();
  if (delay > 0) {
    _DieDelay = StartRoutine(DieDelay(delay));
  } else if (m_eAnimationState != AnimationState::Die) {
    ProcessNewUnitDeath(false);
  }
  IsDieReserved = true;
}

Routine Unit2D::DieDelay(float delay) {
  co_await Seconds(delay);
  // A blow may have killed the unit during the wait, so the state is tested again.
  if (m_eAnimationState != AnimationState::Die) ProcessNewUnitDeath(false);
}

void Unit2D::ProcessNewUnitDeath(bool force) {
  // Force lets a unit already counted as dead go through its death again; the animation is still
  // not restarted if it is in the Die state.
  if (IsDeath() && !force) return;
  Stat.CurHP = 0;
  if (m_eAnimationState != AnimationState::Die) PlayAnimation(AnimationState::Die);
  SetUnitDeath();
}

void Unit2D::SetUnitDeath() {
  LeaveCombat();
  if (_UnitResource) {
    PlaySound(_UnitResource->SoundDeath);
    ShowEffect(_UnitResource->DeathEffect, GetEntityPos(), nullptr, UnitHeight);
  }
  if (!Npc && IsAssetName(GraveName)) {
    // The former grave is ended before the next is asked for, since the new one may arrive only in
    // a later frame.
    EndDeathEffect();
    EffectManager::CreateEffectDeath(GraveName, GetEntityPos(), IntoSlot(this, _DeathEffect));
  }
  if (MyPet) MyPet->PlayDeathEffect();
  ReleasePet();
  BecomeCorpse();
  if (ActiveInHierarchy()) RestartRoutine(m_DissoveCoroutine, DissoveSprites());
}

// For a unit that was dead before it came into view.
void Unit2D::ProcessDirectNewUnitDeath() {
  LeaveCombat();
  BecomeCorpse();
  // Nothing dissolves here; the body is simply hidden, title included.
  ShowSprite(false);
}

void Unit2D::LeaveCombat() {
  isDeathUnit = true;
  ClearBattleData();
  m_kEffectAttachable.clear();
  const bool mine = IsMyEntity();
  if (const auto targets = FieldTargets::Held()) {
    const auto orders = FieldTargets::Orders();
    // When the own unit dies, both of its targets are dropped. The death of another unit clears
    // only the choice that pointed at it.
    if (mine || targets->ClickUnit() == this) orders->SetClickUnit(nullptr);
    if (mine || targets->AttackTarget() == this) orders->SetAttackTarget(nullptr);
    orders->DropMovePosition();
  }
  OnTargeted(false);
  if (_unitTitleUI) {
    _unitTitleUI->OnTargetBtn(false);
    _unitTitleUI->OnUnitTitle(false, true);
  }
  if (!mine) return;
  if (const auto scene = BattleSceneController::Instance()) scene->OffViewTouch(false, 0, 0);
  if (const auto popups = WorldPrompts::Shown()) popups->OffNeedResourceWindow();
}

void Unit2D::BecomeCorpse() {
  _Collider->SetEnabled(false);
  // A player's buffs are the server's to end.
  if (Npc) ClearBuff(false);
  ChangeShader(IsMyEntity(), true);
  DestroyEffect(_rootPolyEffect);
}

Routine Unit2D::DissoveSprites() {
  co_await Seconds(kCorpseSeconds);
  ChangeShader(IsMyEntity(), true);
  for (float elapsed = 0; elapsed < kDissolveSeconds;) {
    co_await NextFrame();
    elapsed += Clock::Delta();
    // The amount grows with frame time, so 0.488 seconds give 0.5. The cap keeps a long last frame
    // from passing 1.
    _characterSprite->SetDissolve(std::min(elapsed / kDissolveSeconds, 1.f));
  }
}

void Unit2D::DoRewindDeathShader() {
  // The routine must stop first, or its next frame would write a dissolve value over the 0 below.
  m_DissoveCoroutine.Stop();
  _characterSprite->SetDissolve(0);
  ChangeShader(IsMyEntity(), false);
}

void Unit2D::EndDeathEffect() {
  if (const auto grave = std::exchange(_DeathEffect, nullptr).As<EffectDeath>()) grave->EndTrigger();
}

void Unit2D::SetRevive(int32_t hp, int32_t teamType, Vec3 pos) {
  // Nothing of the death may reach into the new life: neither its delay, its knock-back nor its triggers.
  _DieDelay.Stop();
  KillTweens(Object());
  ClearAnimationTriggers();
  isDeathUnit = IsDieReserved = false;
  Stat.CurHP = hp;
  TeamType = teamType;
  AggroID = -1;
  AggroTime = 0;
  // The unit comes back in its own form and without a pet, so these are cleared before
  // CheckChangePet runs.
  PetIndex = PolyUnitIndex = 0;
  PolyTableIndex = 0;
  ClearBattleData();
  NetPosition = pos;
  RefreshPos();

  if (Npc) ClearBuff(false);
  ShowSprite(true);
  DoRewindDeathShader();
  StopHitShader();
  // ClearAnimationTriggers has to come before this, or it would wipe the trigger just set.
  _animator->SetTrigger("Revive");
  PlayAnimation(AnimationState::Idle);
  if (_unitTitleUI) _unitTitleUI->OnTargeted(false);
  CheckChangePet();
  SetCollider();

  if (const auto quests = QuestProgress::Kept()) quests->ClearReceiveAndCompleteList(EntityType);
  RefreshQuestMarks(true);
  if (const auto orders = FieldTargets::Orders()) orders->DropMovePosition();
  EndDeathEffect();
  StartSpawn();
  // BecomeCorpse ended the aura, so it is asked for again.
  MakeRootEffect();
}

}  // namespace farland
