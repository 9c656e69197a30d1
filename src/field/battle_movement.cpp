/*
 * Sends the player's moves and stops to the server, runs path searches and ends walks that have
 * lost their point. Positions and targets go out through ReqSendMovePosOrTarget, while Halt clears
 * the local state and leaves telling the server to its caller. At most one path search is current,
 * held in _path, and a new one cancels the one before. The checks at the end drop the move
 * position, the attack target or the guide once it is reached, blocked, dead or too far away.
 */
#include <cmath>

#include "data/state/option_manager.h"
#include "engine/navigation/navigation.h"
#include "field/action_button.h"
#include "field/battle.h"
#include "field/field_scene.h"
#include "foundation/vector_xz.h"
#include "net/client/request.h"
#include "protocol/messages/battle_play.h"
#include "rules/directions.h"
#include "world/entities/entity_manager.h"
#include "world/map/path_guider_controller.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_traversal_provider.h"

namespace farland {

namespace {

// In cells; a target this far away is given up.
constexpr int32_t kChaseLimit = 40;

// Truncation goes towards zero, so the half is added away from zero: 3.7 gives 3.5, -3.2 gives
// -3.5 and -0.3 gives -0.5.
float CellCentre(float coordinate) { return std::trunc(coordinate) + (coordinate >= 0 ? 0.5f : -0.5f); }

}  // namespace

// Requests.

void Battle::OnReserveMovePosFromInput(Vec3 pos, bool clearClickTarget) {
  // A move asked for now replaces a target that was waiting its turn.
  reservedTargetUnit = nullptr;
  OnMovePosFromInput(pos, clearClickTarget);
}

void Battle::OnMovePosFromInput(Vec3 pos, bool clearClickTarget) {
  OldTargetUnit = nullptr;
  isChaseTarget = false;
  if (clearClickTarget) SetClickUnit(nullptr);
  // A repeated point sends nothing, but the chase and, if asked, the selection have already been
  // dropped above.
  if (pos == PlayerDestination) return;
  PlayerDestination = pos;
  SendUserAttack(-1);
}

void Battle::SendUserPos(int32_t angle) {
  const auto me = EntityManager::MyUnit();
  if (!GameStart || !me) return;
  // During a halt the stick counts as released, and JoystickAngle below records that 0 rather than
  // the caller's angle.
  if (MoveStop) angle = 0;
  ReqSendMovePosOrTarget(0, me->Position(), angle);
  if (angle > 0) NoteBehavior();
  JoystickAngle = angle;
}

void Battle::ReqSendMovePosOrTarget(int32_t targetSeq, Vec3 pos, int32_t angle) {
  if (!GameStart) return;
  Request(this, CTS_NEW_MOVE_POS_REQT{.Pos = VectorXZ::ToInt(pos), .TargetID = targetSeq, .Angle = angle})
      .OnAck([] {})
      .OnNak([this, targetSeq](ErrorCode code) {
        // Only a missing target matters here: its entity is deleted and the attack target cleared,
        // so it is not pursued further. Other refusals are ignored, and a targetSeq of 0, which
        // means a bare position, never deletes anything.
        if (code != ErrorCode::eFailure_NotExist_Target || targetSeq <= 0) return;
        EntityManager::Instance()->DeleteEntity(targetSeq);
        SetAttackTarget(nullptr);
      });
  NoteBehavior();
}

void Battle::SendStopPos() {
  if (const auto me = EntityManager::MyUnit()) ReqSendMovePosOrTarget(0, me->NetPosition, 0);
}

void Battle::SendAutoMovePos(Vec3 pos) {
  AutoMoveSend = true;
  ReqSendMovePosOrTarget(0, pos, kNoDirection);
}

void Battle::StopMoving() {
  if (const auto buttons = GetActionButton()) buttons->SetAuto(false);
  Halt();
  SendStopPos();
}

// Changes local state only, so StopMoving, StopTeleport and OnUseTeleport each send the stop
// afterwards. MoveStop stays set on return, which makes SendUserPos send angle 0 and keeps
// FindItemAuto from starting.
void Battle::Halt() {
  FieldScene::StopPathGuide();
  if (clickUnit) {
    // Must come before SetClickUnit, which gives up the reference to this unit.
    clickUnit->OnTargeted(false);
    SetClickUnit(nullptr);
  }
  SetAttackTarget(nullptr);
  MoveStop = true;
  FieldScene::HideTouchMarker();
}

// A halt ends the guide's walk, so a guide that walks now was asked during the halt: its tap laid the arrows, but the
// request was refused.
void Battle::ResumeGuidedWalk() {
  const auto guide = PathGuiderController::Instance();
  if (guide && guide->IsMove() && guide->PathGuiderPos != Vec3(0)) OnMovePosFromInput(guide->PathGuiderPos, true);
}

// Passing true only raises the flag, so the caller has to fill in MovePosition. Passing false
// clears the flag, the position and the touch marker together.
void Battle::SetHasMovePosition(bool value) {
  _hasMovePosition = value;
  if (value) return;
  MovePosition = Vec3(0);
  FieldScene::HideTouchMarker();
}

bool Battle::playingImmovableAction() {
  const auto me = EntityManager::MyUnit();
  return me && (me->IsActionAnimationPlaying || me->IsSkillAnimationPlaying);
}

// The grid.

Vec3 Battle::ChangeGridPos(Vec3 pos) { return {CellCentre(pos.x), 0.1f, CellCentre(pos.z)}; }

Vec3 Battle::RandomPoint(Vec3 center, float range) { return FLM_Extentions::ToRandomPos(center, range, true); }

// Paths.

RoutineOf<Path> Battle::FindPath(PathRequest request) {
  CancelCurrentPathRequest();
  // The local pointer keeps this search alive even if another call replaces _path during the wait.
  const auto search = _path = std::make_shared<PathSearch>(Navigation::RequestPath(this, std::move(request)));
  const double deadline = Clock::Now() + WAIT_PATH;
  co_await Until([&] { return search->IsDone() || Clock::Now() >= deadline; });
  // Read before the cancel below. When the deadline passed first, this is whatever the search
  // holds by then, so callers must check Failed.
  Path path = search->Result();
  // If a second search began during the wait, _path belongs to it, and cancelling here would kill
  // the newer one.
  if (_path == search) CancelCurrentPathRequest();
  co_return path;
}

RoutineOf<Path> Battle::FindPathAroundUnits(Ref<Unit2D> me, Vec3 destination, Ref<Entity> target, Vec3 freeCell) {
  const auto rule = std::make_shared<UnitTraversalProvider>();
  rule->SetData(me, std::move(target), freeCell);
  return FindPath(
      {.Start = me->Position(), .End = destination, .Constraint = std::make_shared<NodeConstraint>(), .Rule = rule});
}

// Having no search at all counts as done.
bool Battle::IsSearchPathDone() const { return !_path || _path->IsDone(); }

void Battle::CancelCurrentPathRequest() {
  // _path is emptied before Cancel runs, so a second call finds nothing to cancel.
  if (const auto search = std::exchange(_path, nullptr)) search->Cancel();
}

// The checks on a walk that is under way.

Routine Battle::CheckPathGuiderStop(Ref<Unit2D> kMyUnit) {
  const auto guide = PathGuiderController::Instance();
  if (!kMyUnit || !guide || !guide->IsMove()) co_return;
  const Path path = co_await FindPathAroundUnits(kMyUnit, guide->PathGuiderPos, nullptr, MovePosition);
  if (!kMyUnit || !path.Failed()) co_return;
  // With the destination forgotten, a new request for the same point is not dismissed as a repeat
  // by OnMovePosFromInput.
  PlayerDestination = Vec3(0);
  FieldScene::StopPathGuide();
}

void Battle::CheckPositionMovable(Unit2D& kMyUnit) {
  if (!_hasMovePosition) return;
  if (kMyUnit.IsNeedToAutoMoveFinishedCheck()) {
    SetHasMovePosition(false);
    kMyUnit.InitMoveAniChangeTime();
  } else if (FLM_Extentions::IsSameGridPos(kMyUnit.Position(), MovePosition) || FieldScene::IsBlocked(MovePosition)) {
    SetHasMovePosition(false);
  }
}

void Battle::CheckTargetMovable(Unit2D& kMyUnit) {
  // A copy, because SetAttackTarget replaces the member while the target is still in use here.
  const Ref<Entity> target = _AttackTarget;
  if (!target) return;
  if (target->IsDeathOrDeathAnimation()) return SetAttackTarget(nullptr);

  const Unit2D* unit = target->AsUnit();
  // The limit itself is out of range: a target 39 cells away is kept, one at 40 is dropped.
  const bool inRange = GetNodeDistance(kMyUnit.netPosition(), target->netPosition()) < kChaseLimit;
  if (inRange && target->GetEntityKind() == EEntityKind::Item && kMyUnit.IsAttackableDistance(target, true)) {
    SendGetItemToServer(target, 1);
    return SetAttackTarget(nullptr);
  }
  // With this option on, an NPC that IsAnothersPrey reports is let go, unless it is the one
  // recorded in MenualTarget. Items and players are not affected.
  const bool impolite = OptionManager::Instance()->autoOption.mannderMode != 0 && unit && unit->Npc &&
                        unit->EntityId != MenualTarget && IsAnothersPrey(kMyUnit, *unit);
  if (inRange && !kMyUnit.IsNeedToAutoMoveFinishedCheck() && !impolite) return;
  SetAttackTarget(nullptr);
  kMyUnit.InitMoveAniChangeTime();
}

}  // namespace farland
