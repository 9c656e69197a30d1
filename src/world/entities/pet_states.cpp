/*
 * Decides what a pet does from step to step. PetIdle waits, then draws one of the pastimes, and
 * each of them leads back to PetIdle; PetSeek breaks in when the owner gets away. Enter starts the
 * animation and, except in PetSeek, draws a time that Execute counts down. IsInterrupted may
 * itself request a new state, so an Execute that gets true must return without requesting another,
 * which would replace it.
 */
#include "world/entities/pet_states.h"

#include "engine/navigation/navigation.h"
#include "engine/scene/random.h"
#include "rules/directions.h"
#include "world/entities/pet_2d.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

using Animation = Pet2D::AnimationState;

// As multiples of the owner's speed.
constexpr float kSeekSpeed = 3;
constexpr float kStrollSpeed = 2;

}  // namespace

Pet2D& PetState::PetMachine() const { return dynamic_cast<Pet2D&>(*machine); }

bool PetState::IsInterrupted() const {
  Pet2D& pet = PetMachine();
  // The order matters: while an animation plays or the owner is dead, the catch-up checks are not
  // reached, so the pet neither jumps nor sets off.
  return pet.IsMotionPlaying || pet.IsDeath() || pet.IsSkillPlaying || pet.CheckPetFarDistance(false) ||
         pet.CheckNeedToSeek();
}

void PetIdle::Enter() {
  State::Enter();
  PetMachine().PlayAnimation(Animation::Idle);
  motionTime = Random().Range(5.f, 15.f);
}

void PetIdle::Execute() {
  State::Execute();
  motionTime -= Clock::Delta();
  // Asked on every step and not just when the time is up, since it also does the catching up.
  if (IsInterrupted() || motionTime >= 0) return;
  const int draw = Random().Range(0, 101);
  // Below 20 is a special motion, 20 to 49 a stroll, and 50 or more a look around.
  if (draw < 20) return machine->ChangeState<PetSpecialMotion>();
  if (draw < 50) return machine->ChangeState<PetFreeMove>();
  machine->ChangeState<PetLookRandom>();
}

void PetSeek::Enter() {
  State::Enter();
  PetMachine().PlayAnimation(Animation::Move);
}

void PetSeek::Execute() {
  State::Execute();
  Pet2D& pet = PetMachine();
  // Only the jump is checked here, so a skill or motion that is still playing does not hold the
  // pet back.
  if (pet.CheckPetFarDistance(false)) return;
  const Vec3 owner = pet.parent->Position();
  pet.MoveToward(owner, kSeekSpeed);
  if (glm::distance(pet.Position(), owner) <= 1) pet.ChangeState<PetIdle>();
}

void PetFreeMove::Enter() {
  State::Enter();
  isArrived = false;
  freeMovePos = PetMachine().PointNearOwner();
  // With no walkable node to be found, the random point itself is kept.
  if (const GridNode* node = Navigation::Nearest(freeMovePos, NodeConstraint::Walkable())) {
    freeMovePos = node->Position();
  }
  // Spent standing at the goal, as Execute counts it down only after arrival.
  motionTime = Random().Range(0.5f, 1.f);
  PetMachine().PlayAnimation(Animation::Move);
}

void PetFreeMove::Execute() {
  State::Execute();
  if (IsInterrupted()) return;
  Pet2D& pet = PetMachine();
  if (isArrived) {
    motionTime -= Clock::Delta();
    if (motionTime < 0) pet.ChangeState<PetIdle>();
    return;
  }
  pet.MoveToward(freeMovePos, kStrollSpeed);
  isArrived = glm::distance(pet.Position(), freeMovePos) < 0.01f;
  if (isArrived) pet.PlayAnimation(Animation::Idle);
}

// Its time passes twice as fast while nothing interrupts it.
void PetPastime::Execute() {
  State::Execute();
  motionTime -= Clock::Delta();
  // While an animation plays, the time may fall below zero without ending the state, so a special
  // motion can play out. Undisturbed, a drawn time of 2 seconds lasts about 1.
  if (IsInterrupted()) return;
  motionTime -= Clock::Delta();
  if (motionTime < 0) machine->ChangeState<PetIdle>();
}

void PetLookRandom::Enter() {
  State::Enter();
  Pet2D& pet = PetMachine();
  pet.LookAt(FLM_Extentions::ToRandomPos(pet.Position(), 5));
  motionTime = Random().Range(1.f, 3.f);
  pet.PlayAnimation(Animation::Idle);
}

void PetSpecialMotion::Enter() {
  State::Enter();
  PetMachine().PlayAnimation(Animation::SpecialMotion);
  motionTime = Random().Range(0.5f, 3.f);
}

}  // namespace farland
