/*
 * Runs an entity that has nothing to fight. Enter hands over at once to a waiting skill or an
 * aggro target; otherwise Execute goes down the NPC or the player branch each frame. Both branches
 * take input through TakeInput, which can end the frame's work, and leave for a seek or a skill
 * through StopThen, so the change itself sits in a callback. Wandering and the timed search for
 * enemies belong to the NPC branch.
 */
#include "solo/state_idle.h"

#include <utility>

#include "engine/scene/random.h"
#include "rules/directions.h"
#include "solo/state_seek.h"
#include "solo/tiny_net_entity.h"

namespace farland::solo {
namespace {

// A uniform point of the ball of that radius around `centre`.
Vec3 RandomPointInSphere(Vec3 centre, float radius) {
  Vec3 offset;
  // Draws from the cube and rejects what lies outside the unit ball, which keeps the density even:
  // (1, 1, 0) has the squared length 2 and is drawn again, (0.5, 0.5, 0.5) has 0.75 and is kept.
  do {
    offset = Vec3(Random().Range(-1.0f, 1.0f), Random().Range(-1.0f, 1.0f), Random().Range(-1.0f, 1.0f));
  } while (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z > 1);
  return centre + offset * radius;
}

}  // namespace

void state_idle::Enter() {
  State::Enter();
  tiny_net_entity& entity = Entity();
  isForceMoving = false;
  ArrivedRot = UserInput::kNone;
  callbackArrived = nullptr;
  entity.IsMovableState = true;
  entity.SetPathfinderMoveSpeed(false);
  // The random first delay spreads the searches of NPCs that turn idle in the same frame.
  nextFindEnemyTime = Now() + Random().Range(0.0f, 1.0f);
  // The pending skill goes before an aggro target. Both early returns skip the Clear below, so the
  // skill's record is still there for the state that takes over.
  if (entity.useSkillInfo().IsValid()) {
    entity.ChangeSkillState(entity.useSkillInfo().applyAbilityType);
    return;
  }
  if (entity.CheckNextAggroTarget()) {
    entity.ChangeState<state_seek>();
    return;
  }
  entity.SetEnableToSearch(true);
  entity.useSkillInfo().Clear();
  entity.ResetCC();
}

void state_idle::Execute() {
  State::Execute();
  if (waitingExitState || TakeDueDeath()) return;
  if (Entity().Npc) {
    ExecuteNpc();
  } else {
    ExecutePlayer();
  }
}

void state_idle::Exit() {
  State::Exit();
  Entity().IsMovableState = true;
  Entity().SetPathfinderMoveSpeed(true);
}

// Keeps the arrival callback before the entity acts on the input, then stores the forced flag and
// the rotation that come back. The callers stop for this frame when it returns false.
bool state_idle::TakeInput(InputActionType& action) {
  tiny_net_entity& entity = Entity();
  if (entity.userInput.isValid) callbackArrived = entity.userInput.Arrived;
  bool force = false;
  int32_t rot = UserInput::kNone;
  action = entity.ProcessPlayerExecute(force, rot);
  if (action != InputActionType::None) {
    isForceMoving = force;
    ArrivedRot = rot;
    // The arrival action runs as soon as the move starts.
    if (std::function<void()> arrived = std::exchange(callbackArrived, nullptr)) arrived();
  }
  // The flag is lowered as it is used, so one forced move costs one frame of other work.
  if (!isForceMoving) return true;
  isForceMoving = false;
  if (ArrivedRot != UserInput::kNone) entity.Rot = ArrivedRot;
  return false;
}

// Runs as a stop callback, by which time the skill may have been cleared. The flag is then
// lowered, because Execute does nothing while waitingExitState is set.
void state_idle::ChangeToPendingSkill() {
  tiny_net_entity& entity = Entity();
  if (entity.useSkillInfo().IsValid()) {
    entity.ChangeSkillState(entity.useSkillInfo().applyAbilityType);
  } else {
    waitingExitState = false;
  }
}

void state_idle::ExecuteNpc() {
  tiny_net_entity& entity = Entity();
  if (entity.IsSpawning()) return;
  InputActionType action = InputActionType::None;
  if (!TakeInput(action)) return;
  if (entity.Target()) StopThen([this] { Entity().ChangeState<state_seek>(); });
  if (entity.CheckUseNpcSkill()) return;
  if (entity.useSkillInfo().IsValid()) StopThen([this] { ChangeToPendingSkill(); });
  if (Wander()) return;
  if (entity.IsFirstAttackUnit() && Now() >= nextFindEnemyTime) {
    nextFindEnemyTime = Now() + Random().Range(0.2f, 1.0f);
    entity.FindEnemy();
  }
}

void state_idle::ExecutePlayer() {
  tiny_net_entity& entity = Entity();
  if (entity.useSkillInfo().IsValid()) StopThen([this] { ChangeToPendingSkill(); });
  InputActionType action = InputActionType::None;
  if (!TakeInput(action)) return;
  // A joystick move keeps the player idle even with a target; other actions lead to the seek.
  if (action != InputActionType::JoystickMove && action != InputActionType::None && entity.Target()) {
    StopThen([this] { Entity().ChangeState<state_seek>(); });
  }
}

bool state_idle::Wander() {
  tiny_net_entity& entity = Entity();
  // stateElapsedTime doubles as the wander clock: it is set back to 0 at each try, and WANDER_TIME
  // holds the wait until the next.
  if (entity.IsPathfinderMoving() || !entity.IsEnableToWander() || stateElapsedTime < WANDER_TIME) return false;
  const Vec3 point = RandomPointInSphere(entity.StartPosition, WANDER_RADIUS);
  stateElapsedTime = 0;
  // The point can lie up to WANDER_RADIUS from home, so an NPC with a smaller ReturnRange may have
  // it refused and draws another after 0.1 seconds.
  if (FLM_Extentions::NodeDistance(point, entity.StartPosition) > entity.ReturnRange) {
    WANDER_TIME = 0.1f;  // Try again soon.
    return true;
  }
  WANDER_TIME = Random().Range(3.0f, 8.0f);
  entity.Pathfinder->SetDestination(point);
  return true;
}

}  // namespace farland::solo
