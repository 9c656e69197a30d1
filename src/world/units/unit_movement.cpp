/*
 * Moves a unit on screen towards the positions that the server reports, and keeps its facing and
 * walk animation in step. ReceiveUnitPosition opens a glide by storing the goal, the start point
 * and the expected interval; SyncPosition then runs with each frame's time and hands it to
 * OnSyncPosition, which warps, glides or reports arrival. The two share NetPosition, the m_netSync
 * fields and the time of the last report, so code that places a unit by hand must reset them as
 * RefreshPos does. Facing is kept as a Direction, a yaw and a vector, which SetDirection and Face
 * update together before PlayDirection passes the vector to the animator.
 */
#include <algorithm>
#include <cmath>

#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "foundation/facts.h"
#include "rules/directions.h"
#include "world/map/battle_scene_controller.h"
#include "world/targeting/field_targets.h"
#include "world/units/facing.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_facts.h"

namespace farland {
namespace {

// The server's tick, and so the time that a glide takes.
constexpr float kGlideSeconds = 0.1f;
// A unit that hears nothing for this long stops walking.
constexpr double kSilenceSeconds = 0.2;
constexpr double kWaitLimitSeconds = 5;
constexpr float kRunVelocity = 0.7f;

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

// The cycle follows the ground rather than the clock, so feet do not slide at any speed.
float CyclePhase(Direction facing, Vec3 position, float cyclesPerCell) {
  // Two of the facings measure the walk along z, the others along x. At x = 2.5 with 0.5 cycles
  // per cell the product is 1.25, the remainder 0.25 and the phase 0.75; a facing that does not
  // rise mirrors this to 0.25, so the cycle still runs forwards while the coordinate falls.
  const bool alongZ = facing == Direction::DownRight || facing == Direction::UpLeft;
  const bool rising = facing <= Direction::Right || facing == Direction::UpLeft;
  const float phase = std::fmod((alongZ ? position.z : position.x) * cyclesPerCell, 1.f) + 0.5f;
  return rising ? phase : 1 - phase;
}

}  // namespace

void Unit2D::ReceiveUnitPosition(Vec3 kPos) {
  const double now = Clock::Now();
  NetPosition = kPos;
  m_netSyncTime = 0;
  // The gap between two reports becomes the length of the next glide, but not less than one tick:
  // reports 0.25 s apart give 0.25, reports 0.04 s apart give 0.1. The exchange must read the old
  // time and store the new one in the same step.
  m_netSyncDelay = std::max(static_cast<float>(now - std::exchange(m_netLastSynchronizationTime, now)), kGlideSeconds);
  m_netSyncStartPosition = position();
  // Only a predicting glide reads the speed, and the stats lie far from what a step reads.
  if (prediction) m_netSpeed = static_cast<float>(Stat.MoveSpeed) * 0.01f;
}

void Unit2D::CheckServerState(NetServerState stateValue) {
  // Only a change of state restarts StateTime. A server that repeats Waiting therefore does not
  // push back the limit that IsWaitLimitTime measures.
  if (std::exchange(m_serverState, stateValue) != stateValue) StateTime = Clock::Now();
}

void Unit2D::SetNodeIndex(int16_t firstNodeIndex, int16_t secondNodeIndex) {
  _firstNodeIndex = firstNodeIndex;
  _secondNodeIndex = secondNodeIndex;
}

// Jumps to the reported position and leaves no glide behind: the start point moves along, and the
// silence that SyncPosition measures is counted from now.
void Unit2D::RefreshPos() {
  SetPosition(NetPosition);
  m_netSyncStartPosition = NetPosition;
  m_netLastSynchronizationTime = Clock::Now();
}

bool Unit2D::IsMoving() const {
  if (IsStateMoving()) return true;
  const Vec3 gap = position() - NetPosition;
  // Squared lengths are compared, which spares the root. A gap below the threshold counts as
  // standing still.
  return glm::dot(gap, gap) > netMovementThreshold * netMovementThreshold;
}

bool Unit2D::IsWaitLimitTime() const {
  return m_serverState == NetServerState::Waiting && Clock::Now() - StateTime > kWaitLimitSeconds;
}

bool Unit2D::InterpolatePosition() {
  // A gap too small to count as moving is closed exactly here, so no remainder is left over. The
  // result tells whether the unit is still moving after the step.
  SetPosition(IsMoving() ? glm::mix(position(), NetPosition, Clamp01(Clock::Delta() * networkPositionLerpLate))
                         : NetPosition);
  return IsMoving();
}

void Unit2D::SyncPosition(float deltaTime) {
  // Comes before the death test, so the shared position of the player's own unit is kept up to
  // date even when it is dead. It holds the place from before this frame's step.
  if (IsMyEntity()) MyEntityPos() = position();
  if (IsDeathOrDeathAnimation()) return;
  m_netSyncTime += deltaTime;
  m_fSyncDeltaTime += deltaTime;
  // The time that an action takes is made up for in one step when it is over.
  if (IsActionAnimationPlaying) return;
  // Frames spent in an action pile up in m_fSyncDeltaTime. After five such frames of 0.1 s, the
  // sixth passes 0.6 s on and leaves zero behind.
  OnSyncPosition(std::exchange(m_fSyncDeltaTime, 0));

  if (IsDamagedAni && m_serverState != NetServerState::Stun) ResetDamageAni();
  if (IsMoving()) {
    PlayAnimation(AnimationState::Move);
    if (Clock::Now() - m_netLastSynchronizationTime > kSilenceSeconds) m_serverState = NetServerState::Idle;
  } else if (!IsSkillAnimationPlaying) {
    PlayAnimation(AnimationState::Idle);
    // The exchange lets the animator be written once, on the frame in which walking ends, and not
    // on each idle frame after it.
    if (std::exchange(m_moveNormalize, 0) != 0) _animator->SetFloat("MoveSpeed", 0);
    if (std::exchange(m_runNormalize, 0) != 0) _animator->SetFloat("RunSpeed", 0);
  }
}

void Unit2D::OnSyncPosition(float deltaTime) {
  if (!IsMoving()) return;
  const Vec3 here = position();
  // Stands before the SyncBuffer test, so a unit of that type, which this method does not glide,
  // is still warped when it falls too far behind.
  if (glm::distance(here, NetPosition) > WARP_DISTANCE) return Warp();
  if (syncType == SyncType::SyncBuffer) return;

  // With prediction the goal runs ahead of the report by the distance covered until the next one:
  // a delay of 0.2 s at a MoveSpeed of 250 gives 0.2 * 2.5 = 0.5 towards the destination.
  const Vec3 goal = prediction ? MoveTowards(NetPosition, m_netDestPosition, m_netSyncDelay * m_netSpeed) : NetPosition;
  const auto next = [&] {
    switch (syncType) {
      case SyncType::Normal: {
        // A rush may have carried it away from where the glide began, and it must still arrive.
        const float length = std::max(glm::distance(m_netSyncStartPosition, goal), glm::distance(here, goal));
        // The speed is constant over the glide. For a length of 1, a frame of 0.02 s moves 1 / 0.1
        // * 0.02 = 0.2, so five frames cover it.
        return MoveTowards(here, goal, length / kGlideSeconds * deltaTime);
      }
      case SyncType::Lerp:
        // Measured from the fixed start by total elapsed time, not by this frame's: 0.1 s into a
        // delay of 0.2 s is halfway. The lower bound keeps the divisor above zero.
        return glm::mix(m_netSyncStartPosition, goal, Clamp01(m_netSyncTime / std::max(m_netSyncDelay, kGlideSeconds)));
      // Closes a share of what is left, so it slows down near the goal: a frame of 0.02 s takes 20
      // percent, one of 0.1 s or more takes it all.
      case SyncType::SLerp: return glm::mix(here, goal, Clamp01(deltaTime * 10));
      default: return goal;
    }
  };
  // Must precede SetPosition. Once the unit stands on the goal the direction is zero, and LookAt
  // would not turn it. AdvanceWalkCycle in turn needs both the new facing and the new position.
  LookAt(goal, false);
  SetPosition(next());
  AdvanceWalkCycle();
  if (!IsMoving()) Arrived();
}

void Unit2D::Warp() {
  SetPosition(NetPosition);
  m_netSyncStartPosition = NetPosition;
  m_kEffectAttachable.clear();
  if (IsMyEntity()) Publish(OwnUnitWarped{NetPosition});
  // Written directly before the replay, so that the walk which the warp cut short is not what gets
  // replayed.
  m_eAnimationState = AnimationState::Idle;
  ReplayAnimation();
}

void Unit2D::AdvanceWalkCycle() {
  m_moveNormalize = CyclePhase(Dir, position(), _fastSpeed);
  _animator->SetFloat(_MoveSpeed, m_moveNormalize);
  if (!HasRun) return;
  m_runNormalize = CyclePhase(Dir, position(), _fastRunSpeed);
  _animator->SetFloat(_RunSpeed, m_runNormalize);
}

void Unit2D::Arrived() {
  if (!IsMyEntity()) return;
  const auto targets = FieldTargets::Held();
  if (const auto scene = BattleSceneController::Instance()) {
    // The scene is told even when no targets are held; the move position then counts as absent.
    scene->OffViewTouch(targets && targets->HasMovePosition(), position().x, position().z);
  }
  if (!targets) return;
  targets->PlayerDestination = Vec3(0);
  targets->ArrivedCheck = true;
}

void Unit2D::CheckHaveToMoveNextPosition() {
  if (!IsMyEntity() || IsDeathOrDeathAnimation()) return;
  const auto scene = BattleSceneController::Instance();
  const auto targets = FieldTargets::Held();
  if (!scene || !targets) return;
  const auto orders = FieldTargets::Orders();
  // A marker on the view takes precedence over a held move position. The latter is reserved again
  // only from a distance of 1 on the ground plane; one 0.6 away is dropped as reached.
  if (const std::optional<Vec3> marker = scene->GetViewTouchPos()) {
    orders->ReserveMovePos(*marker, false);
  } else if (targets->HasMovePosition() && Helpers::GetDistanceXZ(position(), targets->MovePosition) >= 1) {
    orders->ReserveMovePos(targets->MovePosition, false);
  } else {
    orders->DropMovePosition();
  }
}

void Unit2D::SetMoveSpeed(float mspeed) {
  // The stat loses its fraction while the run threshold is compared with the full value: 249.9 is
  // stored as 249.
  Stat.MoveSpeed = TruncateToInt(mspeed);
  SetBattleMoveSpeed(mspeed);
}

void Unit2D::SetBattleMoveSpeed(float mspeed) {
  if (!HasRun) return;
  const auto vars = TableManager::Vars();
  const auto threshold = static_cast<float>(Npc ? vars->Define_UnitRunSpeed : vars->Define_CharacterRunSpeed);
  _animator->SetFloat("MoveVelocity", mspeed >= threshold ? kRunVelocity : 0);
}

void Unit2D::SetDirection(Vec3 euler) {
  // With Dir at None, a later Face towards the same heading is not skipped as unchanged.
  Dir = Direction::None;
  _Yaw = Clamp0360(euler.y);
  _Facing = FacingVector(MakeDirection(_Yaw));
  PlayDirection();
}

void Unit2D::PlayDirection() {
  _animator->SetFloat("PositionX", _Facing.x);
  _animator->SetFloat("PositionY", _Facing.y);
}

void Unit2D::LookAt(Vec3 point, bool force) {
  // Unless forced, a unit turns once per reported position, so the frames of one glide do not
  // recompute the heading.
  if (!force && (IsActionAnimationPlaying || LastLookAtPos == NetPosition)) return;
  const Vec3 direction = Normalized((point - position()) * Vec3(1, 0, 1));
  // Returns without noting LastLookAtPos, which leaves a later call for the same report free to
  // turn the unit. Height is masked out, so a point straight above gives zero as well.
  if (direction == Vec3(0)) return;
  LastLookAtPos = NetPosition;
  Face(direction);
}

void Unit2D::LookAt(const Ref<Unit2D>& target, bool force) {
  if (target && isEnableToRotation) LookAt(target->Position(), force);
}

// Turns the back to the point. It neither reads nor notes LastLookAtPos, so the limit of one turn
// per report does not apply here.
void Unit2D::LookReverseAt(Vec3 point, bool force) {
  if (!force && IsActionAnimationPlaying) return;
  const Vec3 direction = Normalized((position() - point) * Vec3(1, 0, 1));
  if (direction != Vec3(0)) Face(direction);
}

void Unit2D::Face(Vec3 direction) {
  const float heading = HeadingOf(direction);
  const Direction facing = MakeDirection(heading);
  // Small turns within one Direction change nothing, _Yaw included, which keeps the heading at
  // which the unit entered that Direction.
  if (facing == Dir) return;
  Dir = facing;
  _Yaw = heading;
  _Facing = FacingVector(facing);
  PlayDirection();
}

}  // namespace farland
