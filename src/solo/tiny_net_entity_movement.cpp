/*
 * Turns a player's input into movement and answers where the entity stands and what lies in its
 * way. Input waits in a single slot, userInput, until ProcessPlayerExecute applies it and picks
 * one action by DirAngle, _hasPosition and the current target, in that order. The Pathfinder does
 * the walking and reports changes of grid node through a callback, which updates the stored
 * position and, when a border is crossed, the sector.
 */
#include <cmath>

#include "engine/navigation/navigation.h"
#include "foundation/vector_xz.h"
#include "protocol/messages/targeting.h"
#include "rules/classifications.h"
#include "rules/directions.h"
#include "solo/deliver.h"
#include "solo/sector.h"
#include "solo/sector_manager.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"

namespace farland::solo {
namespace {

// Taps and clicks farther than this from the player are not taken.
constexpr float kMaxInputDistance = 30;

}  // namespace

void tiny_net_entity::SetPOS(Vec3 value) {
  if (value == _curPos) return;
  _curPos = value;
  Sector* sector = GetSector();
  // The sector is looked up again only when the new position lies outside the present one. _curPos
  // is already stored by now, so it is kept up to date even without a sector or parent.
  if (!sector || !parent || sector->Key.IsInSector(value)) return;
  if (SectorManager* sectors = parent->GetSectorManager()) SetSector(sectors->GetSector(value));
}

void tiny_net_entity::SetChangeGridNodeEvent() {
  // The callback keeps a bare this, so it must not run once the entity is gone.
  Pathfinder->onChangedGridNode = [this](const GridNode& node) { OnChangedGridNode(node); };
}

void tiny_net_entity::OnChangedGridNode(const GridNode& node) { SetPOS(AIOccupied::GetNodePosition(node)); }

void tiny_net_entity::SetActivePathfind(bool flag) { Pathfinder->SetActivePathfind(flag); }

void tiny_net_entity::RefreshPathfinderData(bool /*checkMovable*/) {
  // The ability is in hundredths: 350 gives a speed of 3.5.
  Pathfinder->SetSpeed(static_cast<float>(GetAbility(TBL::AbilityType_MoveSpeed)) * 0.01f);
}

void tiny_net_entity::SetEnableToSearch(bool flag) {
  Pathfinder->SetEnableToSearch(flag && static_cast<float>(GetAbility(TBL::AbilityType_MoveSpeed)) * 0.01f > 0);
}

void tiny_net_entity::SetEnableToSearchAndStop(bool flag) {
  // An entity without move speed is not let search even when flag is true. Unlike
  // SetEnableToSearch, this method also stops the walk in progress.
  const bool movable = flag && static_cast<float>(GetAbility(TBL::AbilityType_MoveSpeed)) * 0.01f > 0;
  Pathfinder->SetEnableToSearch(movable);
  if (!movable) Pathfinder->Stop();
}

bool tiny_net_entity::IsPathfinderMovable() const { return !m_isHarmDelay && IsMovableState && IsBuffMovable; }

// Caches the answer for IsPathfinderMovable, so it has to run again after the buffs change.
void tiny_net_entity::CheckMovable() { IsBuffMovable = !HasApplyAbility(FLM_Extentions::immovableAbilities); }

int32_t tiny_net_entity::nowZoneType() const { return Pathfinder->nowZoneType(); }

int32_t tiny_net_entity::GetNodeIndexForPath() const {
  return FLM_Extentions::ToPathNodeIndex(Pathfinder->gridPosition());
}

// The slot holds one input: a second call before the next ApplyUserInput replaces the first, its
// Arrived callback included.
void tiny_net_entity::SetUserInput(int32_t angle, Vec3 pos, int32_t targetID, bool isForceMove, int32_t rot,
                                   std::function<void()> arrived) {
  userInput.angle = angle;
  userInput.targetPos = pos;
  userInput.targetID = targetID;
  userInput.isForceMove = isForceMove;
  userInput.Rot = rot;
  userInput.Arrived = std::move(arrived);
  userInput.isValid = true;
}

void tiny_net_entity::MoveTo(Vec3 pos, int32_t rot, std::function<void()> arrived) {
  // No angle and a target id of 0 lead ApplyUserInput into its branch for a position.
  SetUserInput(UserInput::kNone, pos, 0, true, rot, std::move(arrived));
}

void tiny_net_entity::ApplyUserInput(bool& isForceMove, int32_t& rot) {
  isForceMove = false;
  rot = UserInput::kNone;
  if (!userInput.isValid) return;
  isForceMove = userInput.isForceMove;
  rot = userInput.Rot;
  const int32_t angle = userInput.angle;
  const Vec3 targetPos = userInput.targetPos;
  const int32_t targetID = userInput.targetID;
  ClearUserInput();

  if (angle == UserInput::kNone) {
    // The joystick direction ends here, before the checks, so even a tap that is then turned down
    // for distance cancels it.
    DirAngle = -1;
    if (targetID < 1) {
      if (glm::distance(Pathfinder->position(), targetPos) > kMaxInputDistance) return;
      TargetPosition = targetPos;
      ClearTarget(true);
      // TargetPosition must be set by now, since this call sends it out.
      SetHasPosition(true);
      _useSkillInfo.Clear();
      return;
    }
    tiny_net_entity* entity = parent ? parent->GetEntity(targetID) : nullptr;
    if (!entity || entity->IsDeath() || FLM_Extentions::IsSameTeam(TeamType, entity->TeamType) ||
        glm::distance(Pathfinder->position(), entity->Pathfinder->position()) > kMaxInputDistance) {
      return;
    }
    SetTargetEntity(entity, false);
    ClickId = targetID;
    return;
  }
  if (angle >= -1) {
    _hasPosition = false;
    DirAngle = angle;
    OnChangedTargetPosition(false, TargetPosition);
  }
}

InputActionType tiny_net_entity::ProcessPlayerExecute(bool& isForceMove, int32_t& rot) {
  ApplyUserInput(isForceMove, rot);
  // DirAngle below 0 means no joystick, 0 a stop and above 0 a direction. At 90 the entity gets a
  // new destination on each call until other input comes; 0 is answered once, as it falls back to
  // -1.
  if (DirAngle < 0) {
    if (_hasPosition) {
      Pathfinder->SetDestination(TargetPosition);
      return InputActionType::TargetPosMove;
    }
    tiny_net_entity* current = Target();
    if (!current) return InputActionType::None;
    // A target whose death is reserved but not yet due still has IsDeath false, so the reservation
    // is asked for separately.
    if (!current->IsDeath() && !current->IsDieReserved(false) && !current->m_isAlreadyDeath) {
      return InputActionType::TargetEntityClick;
    }
    ClearTarget(true);
    return InputActionType::None;
  }
  if (DirAngle > 0) {
    Pathfinder->SetDestinationDir(FLM_Extentions::ToDirVector(DirAngle));
    return InputActionType::JoystickMove;
  }
  Pathfinder->Stop();
  DirAngle = -1;
  return InputActionType::JoystickStop;
}

void tiny_net_entity::SetHasPosition(bool value) {
  _hasPosition = value;
  OnChangedTargetPosition(value, TargetPosition);
}

void tiny_net_entity::OnChangedTargetPosition(bool hasTargetPosition, Vec3 targetPos) {
  if (Npc) return;
  Deliver(CTS_CHANGED_TARGET_POS_NTFT{.HasPos = hasTargetPosition, .Pos = FLM_NetworlUtilHelper::ToPosInt(targetPos)});
}

bool tiny_net_entity::IsExistUnwalkableNodeToTarget(Vec3 destPos, bool checkNotExistEntity) {
  const Vec3 from = Pathfinder->gridPosition();
  if (FLM_Extentions::IsSameGridPos(from, destPos)) return false;
  if (!Navigation::Graph()) return false;
  return IsWallOnLine(from, destPos, checkNotExistEntity);
}

bool tiny_net_entity::IsExistUnwalkableNodeToTarget(const tiny_net_entity* other, bool useNetPosition,
                                                    bool checkNotExistEntity) {
  if (other == this) return false;
  // A missing entity counts as blocked, the entity itself as unblocked.
  if (!other) return true;
  const Vec3 from = useNetPosition ? Pathfinder->gridPosition() : Pathfinder->position();
  const Vec3 to = useNetPosition ? other->Pathfinder->gridPosition() : other->Pathfinder->position();
  return IsWallOnLine(from, to, checkNotExistEntity);
}

bool tiny_net_entity::IsWallOnLine(Vec3 from, Vec3 to, bool checkNotExistEntity) const {
  const int n = FLM_Extentions::NodeDistance(from, to);
  // Steps through the points between the two ends and leaves the ends out: a distance of 4 tests
  // 1, 2 and 3, and a distance of 1 tests nothing.
  for (int k = 1; k < n; ++k) {
    const GridNode* node = Navigation::Nearest(MoveTowards(from, to, static_cast<float>(k)));
    if (!node || !node->Walkable()) return true;
    // An occupied node ends the walk with false, so a wall behind it is not looked for.
    if (checkNotExistEntity && Pathfinder->manager().IsOccupied(*node, Pathfinder.get())) return false;
  }
  return false;
}

void tiny_net_entity::Teleport(Vec3 pos, bool clearPath) {
  _hasPosition = false;
  OnChangedTargetPosition(false, TargetPosition);
  ClearUserInput();
  ClearTarget(true);
  if (parent) parent->RemoveTargetIfSame(this);
  Pathfinder->Teleport(pos, clearPath);
  DirAngle = -1;
  // Changes with the teleport, so a value noted before it no longer matches.
  BattleSeq += 1;
}

Vec3 tiny_net_entity::netPosition() const { return Pathfinder->gridPosition(); }

Vec3 tiny_net_entity::position() const { return Pathfinder->position(); }

bool tiny_net_entity::IsPathfinderMoving() const {
  return Pathfinder && Pathfinder->GetState() == AIOccupied::State::Moving && Pathfinder->speed() > 0;
}

void tiny_net_entity::PathfinderStop(std::function<void()> stopped) { Pathfinder->Stop(std::move(stopped)); }

}  // namespace farland::solo
