/*
 * Runs a player's pet: its look, facing, animations and distance to the owner. Init finds the
 * table rows and starts loading the animator controller; the load's callback leads to Appear,
 * which dresses the pet and starts the state machine. From then on EntityUpdate steps the states,
 * which call back into PlayAnimation, LookAt, MoveToward and the two distance checks. `parent` has
 * to be set before Init, which reads it to choose how pictures are placed. Release stops the
 * machine and gives the controller back before the object is used again.
 */
#include "world/entities/pet_2d.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"
#include "rules/directions.h"
#include "support/strings.h"
#include "world/entities/pet_states.h"
#include "world/units/facing.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_effects.h"
#include "world/visuals/picture_placing.h"

namespace farland {
namespace {

constexpr int32_t kFallbackPet = 101;
constexpr float kJumpDistance = 10;
constexpr double kSeekCheckInterval = 0.1;
constexpr double kFarCheckInterval = 1;

// Keeps one of the pet's flags set for as long as the animator is in a state.
template <bool Pet2D::*flag>
class PetAnimationFlag : public StateBehaviour {
  void OnStateEnter(Animator& animator) override { Set(animator, true); }
  void OnStateExit(Animator& animator) override { Set(animator, false); }

  static void Set(Animator& animator, bool value) {
    // The animator sits on the child "Body", so the pet is looked for among its parents; without
    // one nothing is set.
    if (const auto pet = animator.Object().GetInParents<Pet2D>()) (*pet).*flag = value;
  }
};

using Pet2DAniEvent_SpecialMotion = PetAnimationFlag<&Pet2D::IsMotionPlaying>;
using Pet2DAniEvent_UseSkill = PetAnimationFlag<&Pet2D::IsSkillPlaying>;

}  // namespace

FARLAND_COMPONENT(Pet2D);
FARLAND_STATE_BEHAVIOUR(Pet2DAniEvent_SpecialMotion);
FARLAND_STATE_BEHAVIOUR(Pet2DAniEvent_UseSkill);

void Pet2D::Init() {
  IsMotionPlaying = IsSkillPlaying = false;
  m_eAnimationState = AnimationState::Idle;
  _Facing = Vec2(-1);
  Dir = Direction::Down;
  PetHeight = 1;
  prevCheckFarTime = prevCheckSeekTime = 0;
  UnitResource = TableManager::GetResourcePetAni(EntityType);
  data = TableManager::GetPet(EntityType);
  if (parent && parent->IsMyEntity() && !_Placing.Active()) _Placing = PlacePicturesAtOnce(this, characterSprite);
  // Without a table row nothing is loaded, so Appear, which reads `data` unchecked, is not reached
  // and the state machine does not start.
  if (data) LoadController(data->AniControllerFileName, true);
}

void Pet2D::LoadController(std::string_view fileName, bool fallBack) {
  const auto onLoaded = [pet = Ref(this), fallBack](ControllerPtr controller) {
    // The load may finish after the pet is gone. The controller is then given back here, as no pet
    // is left to do it later.
    if (!pet) return VessaAddressableManager::UnloadAsset(controller);
    if (controller || !fallBack) return pet->Appear(std::move(controller));
    // Pet 101 stands in when the pet's own controller did not load. `fallBack` is false this time,
    // so a second failure ends in Appear with a null controller and not in another round. Size and
    // effects still come from the pet's own row.
    if (const auto other = TableManager::GetPet(kFallbackPet)) pet->LoadController(other->AniControllerFileName, false);
  };
  VessaAddressableManager::LoadAsset<AnimatorController>(ToLower(fileName), onLoaded);
}

void Pet2D::Appear(ControllerPtr controller) {
  // Size goes first, since PlayEffect passes on the PetHeight that it sets.
  SetSize(data->SizeX, data->SizeY);
  SetAniController(std::move(controller));
  PlayEffect(data->SpawnEffect);
  InitStateMachine();
}

void Pet2D::AddStates() {
  AddState<PetIdle>();
  AddState<PetSeek>();
  AddState<PetLookRandom>();
  AddState<PetFreeMove>();
  AddState<PetSpecialMotion>();
  SetInitialState<PetIdle>();
}

void Pet2D::Release() {
  // Back in the pool it may come out as anyone's pet.
  _Placing.Cancel();
  StopStateMachine();
  ReleaseController();
  characterSprite->SetSprite(nullptr);
  DestroyEffect(rootPetEffect);
  parent = nullptr;
  Entity::Release();
}

void Pet2D::EntityUpdate() {
  // A pet that the server spawned by itself has nobody to follow, and only stands.
  if (parent) StateUpdate();
}

bool Pet2D::IsDeath() const { return parent && parent->IsDeath(); }

void Pet2D::SetAniController(ControllerPtr controller) {
  ReleaseController();
  characterSprite->SetFlip(false, false);
  // The animator is served before the move below, which leaves `controller` empty. Facing and
  // animation are then sent again, so that the new controller shows what the pet is doing now.
  animator->SetController(controller);
  _Controller = std::move(controller);
  PlayDirection();
  ReplayAnimation();
  MakeRootEffect();
}

void Pet2D::ReleaseController() {
  // Emptying `_Controller` in the same step means that a Release followed by OnDestroy unloads it
  // once.
  if (_Controller) VessaAddressableManager::UnloadAsset(std::exchange(_Controller, nullptr));
  if (animator) animator->SetController(nullptr);
}

void Pet2D::SetSize(float sizeX, float sizeY) {
  characterSprite->Object().SetLocalScale({sizeX, sizeY, 1});
  PetHeight = sizeY;
}

void Pet2D::PlayDirection() {
  animator->SetFloat("PositionX", _Facing.x);
  animator->SetFloat("PositionY", _Facing.y);
}

void Pet2D::PlayAnimation(AnimationState state) {
  m_eAnimationState = state;
  ReplayAnimation();
}

void Pet2D::ReplayAnimation() {
  // Idle and Move set a value that stays, while Skill and SpecialMotion fire a trigger. A trigger
  // leaves ActionType alone, so after Move and then Skill it is still 2.
  switch (m_eAnimationState) {
    case AnimationState::Idle: return animator->SetFloat("ActionType", 1);
    case AnimationState::Move: return animator->SetFloat("ActionType", 2);
    case AnimationState::Skill: return animator->SetTrigger("UseSkill");
    case AnimationState::SpecialMotion: return animator->SetTrigger("SpecialMotion");
  }
}

void Pet2D::PlayEffect(const std::string& name) { ShowEffect(name, position(), &Object(), PetHeight); }

void Pet2D::PlayDeathEffect() {
  // Left where the pet stood, since the pet itself goes back to the pool at once.
  if (data) ShowEffect(data->DeathEffect, position(), nullptr, PetHeight);
}

void Pet2D::MakeRootEffect() {
  if (UnitResource) ShowRootEffect(*this, rootPetEffect, UnitResource->RootEffectFile, PetHeight);
}

void Pet2D::LookAt(Vec3 target) {
  const Direction facing = Helpers::MakeDirection(position(), target);
  // Nothing turns while the target stays in the same direction, so the exact heading is the one
  // from the moment the direction last changed.
  if (facing == Direction::None || facing == Dir) return;
  Object().SetRotation(FromEuler({0, HeadingOf(target - position()), 0}));
  Dir = facing;
  _Facing = FacingVector(facing);
  PlayDirection();
}

void Pet2D::JoinAttack(Vec3 target) {
  if (IsDeath() || IsSkillPlaying) return;
  LookAt(target);
  PlayAnimation(AnimationState::Skill);
}

void Pet2D::MoveToward(Vec3 target, float ownerSpeeds) {
  // MoveSpeed counts in hundredths: 300 at three times the pace gives 9 units a second, or 0.18 in
  // a frame of 0.02 seconds. `parent` is read unchecked; EntityUpdate steps the states only while
  // there is one.
  const float speed = static_cast<float>(parent->Stat.MoveSpeed) * 0.01f * ownerSpeeds;
  LookAt(target);
  Object().SetPosition(MoveTowards(position(), target, speed * Clock::Delta()));
}

Vec3 Pet2D::PointNearOwner() const { return FLM_Extentions::ToRandomPos(parent->Position(), 2); }

bool Pet2D::CheckNeedToSeek() {
  // Within 0.1 seconds of the last check, false means "not measured", not "the owner is near". A
  // measurement restarts the wait whatever it finds.
  if (IsDeath() || Clock::Now() - prevCheckSeekTime < kSeekCheckInterval) return false;
  prevCheckSeekTime = Clock::Now();
  const auto range = static_cast<float>(TableManager::Vars()->Pet_MaxFollowRange);
  if (glm::distance(parent->Position(), position()) < range) return false;
  ChangeState<PetSeek>();
  return true;
}

bool Pet2D::CheckPetFarDistance(bool immediately) {
  // `immediately` skips the one-second wait but still restarts it.
  if (!immediately && Clock::Now() - prevCheckFarTime < kFarCheckInterval) return false;
  prevCheckFarTime = Clock::Now();
  // At exactly 10 away the pet stays where it is; at 10.5 it jumps and goes idle, which also ends
  // a run in PetSeek.
  if (glm::distance(parent->Position(), position()) <= kJumpDistance) return false;
  Object().SetPosition(PointNearOwner());
  ChangeState<PetIdle>();
  return true;
}

}  // namespace farland
