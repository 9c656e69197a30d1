/*
 * Walks an entity to its target and gives way to the attack state once it is within reach. Execute
 * first goes through the reasons to leave: a due death, a pending skill, player input, straying
 * from home, a stuck path and a missing target. TargetStep then compares distances and either asks
 * for a stop or renews the path. ProcessForHasTarget runs from the stop callback and tests target
 * and distance again.
 */
#include "solo/state_seek.h"

#include "rules/classifications.h"
#include "rules/directions.h"
#include "solo/state_attack.h"
#include "solo/state_idle.h"
#include "solo/tiny_net_entity.h"

namespace farland::solo {

using namespace TBL;

void state_seek::Enter() {
  State::Enter();
  tiny_net_entity& entity = Entity();
  entity.SetEnableToSearch(true);
  if (entity.Pathfinder)
    entity.Pathfinder->onTargetReached = [this](bool trueArrived) { OnTargetReached(trueArrived); };
  entity.IsMovableState = true;
}

void state_seek::OnTargetReached(bool /*trueArrived*/) { Entity().SetHasPosition(false); }

void state_seek::Exit() {
  State::Exit();
  tiny_net_entity& entity = Entity();
  // The handler set in Enter captures this state, so it must not stay on the pathfinder once the
  // state is left.
  if (entity.Pathfinder) entity.Pathfinder->onTargetReached = nullptr;
  entity.IsMovableState = true;
}

void state_seek::Execute() {
  State::Execute();
  if (waitingExitState || TakeDueDeath()) return;
  tiny_net_entity& entity = Entity();
  if (entity.useSkillInfo().IsValid()) {
    StopThen([this] { Entity().ChangeSkillState(Entity().useSkillInfo().applyAbilityType); });
  }
  if (entity.userInput.isValid) {
    waitingExitState = true;
    entity.ChangeState<state_idle>();
    return;
  }
  if (entity.Npc && !FLM_Extentions::IsTower(entity.UnitType) &&
      FLM_Extentions::NodeDistance(entity.netPosition(), entity.StartPosition) > entity.ReturnRange) {
    waitingExitState = true;
    entity.NPCGoBackToOriginPos();
    return;
  }
  if (entity.Npc && entity.Pathfinder) {
    float waited = 0;
    // A path that has been waiting for 2 seconds counts as blocked, and the NPC gives this target
    // up.
    if (entity.Pathfinder->GetState(waited) == AIOccupied::State::Waiting && waited >= SEEK_LIMIT_TIME) {
      waitingExitState = true;
      // Listed before ClearTarget, after which the target could no longer be read from the entity.
      entity.AddToSeekExceptList(entity.Target());
      entity.ClearTarget(false);
      entity.Pathfinder->Stop();
      entity.ChangeState<state_idle>();
      return;
    }
  }
  if (entity.CheckUseNpcSkill()) return;
  if (!entity.Target()) {
    if (entity.Pathfinder) entity.Pathfinder->Stop();
    entity.ChangeState<state_idle>();
    return;
  }
  // TargetStep reads the target after this call, so a target changed here already counts in this
  // frame.
  entity.CheckNextAggroTarget();
  TargetStep();
}

tiny_net_entity* state_seek::LiveTargetOrIdle() {
  tiny_net_entity& entity = Entity();
  tiny_net_entity* target = entity.Target();
  if (target && !target->IsDeath()) return target;
  entity.ClearTarget(false);
  entity.ChangeState<state_idle>();
  return nullptr;
}

void state_seek::TargetStep() {
  tiny_net_entity& entity = Entity();
  tiny_net_entity* target = LiveTargetOrIdle();
  if (!target) return;
  // An item in range does not lead to an attack; it falls through to the walking below.
  if (entity.IsAttackableDistance(target, true) && target->Entitykind != farland::EEntityKind::Item) {
    StopThen([this] { ProcessForHasTarget(); });
    return;
  }
  // NPCs other than the two tower types give up a target farther away than INIT_AGGRO_DISTANCE.
  if (entity.Npc && entity.UnitType != UnitType_BlueTower && entity.UnitType != UnitType_RedTower &&
      static_cast<float>(entity.GetNodeDistance(target, true)) > INIT_AGGRO_DISTANCE) {
    entity.ClearTarget(false);
    entity.ChangeState<state_idle>();
    waitingExitState = true;
    return;
  }
  // Limits new paths to one per half second: after a request at 10.0 the next comes later than
  // 10.5.
  if (Now() > nextSeekTime) {
    nextSeekTime = Now() + SEEK_AGAIN_TIME;
    entity.SetDestinationToTarget(target);
  }
}

void state_seek::ProcessForHasTarget() {
  tiny_net_entity& entity = Entity();
  tiny_net_entity* target = LiveTargetOrIdle();
  if (!target) return;
  // The target may have moved off while the entity was stopping. Lowering the flag lets Execute
  // work again, and the walk goes on.
  if (!entity.IsAttackableDistance(target, true)) {
    waitingExitState = false;
    entity.SetDestinationToTarget(target);
    return;
  }
  if (entity.IsEnableToChangeAttackState(target)) entity.ChangeState<state_attack>();
}

}  // namespace farland::solo
