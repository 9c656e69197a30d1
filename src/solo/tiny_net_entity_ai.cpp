// The entity's part of the idle and seek states: walking speeds, wandering, who looks for enemies, chasing a target
// and giving up on it.
#include "protocol/messages/field_unit.h"
#include "solo/sector.h"
#include "solo/state_idle.h"
#include "solo/tiny_net_entity.h"

namespace farland::solo {

using namespace TBL;

void tiny_net_entity::SetPathfinderMoveSpeed(bool _isBattleMove) {
  if (!Npc || !Pathfinder) return;
  // An NPC strolls at its idle speed and runs at its move speed in every other state.
  const int32_t speed = _isBattleMove ? GetAbility(AbilityType_MoveSpeed) : IdleMoveSpeed;
  Pathfinder->SetSpeed(static_cast<float>(speed) * 0.01f);
  Pathfinder->SetEnablePathfinder(Pathfinder->speed() > 0);
  netMoveSpeed = static_cast<uint16_t>(speed);
}

bool tiny_net_entity::IsEnableToWander() const { return IsWanderUnit && GetAbility(AbilityType_MoveSpeed) > 0; }

bool tiny_net_entity::IsFirstAttackUnit() const {
  return IsFirstAttack || IsChangeAttack || UnitType == UnitType_Guard || UnitType == UnitType_GoodGuard ||
         UnitType == UnitType_WickedGuard || UnitType == UnitType_MonsterHunter;
}

bool tiny_net_entity::SetDestinationToTarget(tiny_net_entity* unitEntity) {
  if (!unitEntity || unitEntity->IsDeath() || !Pathfinder) return false;
  if (unitEntity->EntitySize < 2) return Pathfinder->SetDestination(unitEntity->position());
  return Pathfinder->SetDestination(Pathfinder->GetNearestUnoccupied(unitEntity->position()));
}

void tiny_net_entity::NPCGoBackToOriginPos() {
  if (!Npc) return;
  if (Pathfinder) Pathfinder->Stop();
  ChangeState<state_idle>();
  ClearTarget(false);
  CurHP = GetAbility(AbilityType_Hp);
  CurMP = GetAbility(AbilityType_Mp);
  if (Sector* sector = GetSector())
    sector->Broadcast(FarlandProtocol::STC_NPC_RETURN_INIT_POS_NTFT{.EntityID = EntityId}, true);
  Teleport(StartPosition, true);
}

}  // namespace farland::solo
