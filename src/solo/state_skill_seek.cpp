/*
 * Walks an entity into range of a reserved skill, then settles the costs and casts it. Execute
 * first tests the reasons to break off, then the distance; in range it sets m_waitStop and asks
 * the pathfinder to stop, and Cast runs from that callback. Cast measures again, since the target
 * may have moved meanwhile, and hands over to the skill's state, walks on or drops the skill.
 * Enter announces the reservation and Exit withdraws it.
 */
#include "solo/state_skill_seek.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/clock.h"
#include "solo/state_idle.h"
#include "solo/state_seek.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "support/numeric.h"

namespace farland::solo {

using namespace TBL;

void state_skill_seek::Enter() {
  State::Enter();
  tiny_net_entity& entity = Entity();
  m_waitStop = false;
  timeInState = 0;
  entity.IsMovableState = true;
  entity.SetEnableToSearch(true);
  if (entity.Pathfinder)
    entity.Pathfinder->onTargetReached = [this](bool trueArrived) { OnTargetReached(trueArrived); };
  skillIndex = entity.useSkillInfo().skillIndex;
  SkillTargetMachine = entity.parent ? entity.parent->GetEntity(entity.useSkillInfo().targetUnitId) : nullptr;
  didGetNext = false;
  // Needs the skillIndex set above and fills in the range that the reserve message below carries.
  MakeSkillRange();
  entity.SendSkillReserve(true, static_cast<int32_t>(skillIndex), entity.useSkillInfo().targetUnitId, range);
}

void state_skill_seek::Exit() {
  State::Exit();
  tiny_net_entity& entity = Entity();
  if (entity.Pathfinder) entity.Pathfinder->onTargetReached = nullptr;
  entity.SendSkillReserve(false, 0, 0, 0);
  entity.IsMovableState = true;
}

// A missing row leaves range and ignoreWall as they were; Cast refuses such a skill later.
void state_skill_seek::MakeSkillRange() {
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto ability = skill ? TableManager::GetApplyAbility(skill->AbilltyIndex) : nullptr;
  if (!ability) return;
  // A table range below 1 stands for the entity's own attack range: 0 is replaced by it, while 6
  // stays 6.
  range = ability->Range < 1 ? Entity().GetFindAttackRange(false) : ability->Range;
  ignoreWall = ability->IsIgnoreWall;
}

// Changes skill and target in mid-approach without entering the state again. The range belongs to
// the skill, so it is worked out anew.
void state_skill_seek::OnRequestUseSkill(uint32_t newSkillIndex, int32_t targetIdx) {
  tiny_net_entity& entity = Entity();
  skillIndex = newSkillIndex;
  SkillTargetMachine = entity.parent ? entity.parent->GetEntity(targetIdx) : nullptr;
  MakeSkillRange();
  entity.SendSkillReserve(true, static_cast<int32_t>(skillIndex), entity.useSkillInfo().targetUnitId, range);
}

// Only raises a flag; the change of state waits for the next Execute.
void state_skill_seek::SetNext() { didGetNext = true; }

// Arriving does not cast, since Execute decides that by distance. It ends the approach when there
// is no target or AutoAttack is 1.
void state_skill_seek::OnTargetReached(bool /*trueArrived*/) {
  tiny_net_entity& entity = Entity();
  if (!entity.Target() || entity.AutoAttack == 1) entity.ChangeState<state_idle>();
}

bool state_skill_seek::CheckExistPlayerInput() {
  tiny_net_entity& entity = Entity();
  if (entity.Npc || entity.DirAngle < 0) return false;
  // Cleared before the change to idle, whose Enter would start a pending skill directly and so
  // pass by the payment made in Cast.
  entity.useSkillInfo().Clear();
  if (entity.Pathfinder) entity.Pathfinder->Stop();
  entity.ChangeState<state_idle>();
  return true;
}

bool state_skill_seek::CheckGoBackDistance() {
  tiny_net_entity& entity = Entity();
  if (!entity.Npc) return false;
  const Vec3 grid = entity.netPosition();
  // Takes the longer axis in whole units. From a home at (10, 10) to (13.7, 4.2) the parts are 3
  // and 5, so the distance is 5 and a ReturnRange of 5 still holds.
  const int dx = std::abs(TruncateToInt(entity.StartPosition.x - grid.x));
  const int dz = std::abs(TruncateToInt(entity.StartPosition.z - grid.z));
  if (std::max(dx, dz) <= entity.ReturnRange) return false;
  if (entity.Pathfinder) entity.Pathfinder->Stop();
  entity.ChangeState<state_idle>();
  entity.ClearTarget(false);
  entity.Teleport(entity.StartPosition, true);
  return true;
}

void state_skill_seek::Execute() {
  State::Execute();
  timeInState += Clock::Delta();
  // m_waitStop is tested last, so death, the joystick and the home range can still end the
  // approach while a stop is pending.
  if (TakeDueDeath() || CheckExistPlayerInput() || CheckGoBackDistance() || m_waitStop) return;
  tiny_net_entity& entity = Entity();
  if (didGetNext) {
    if (entity.Pathfinder) entity.Pathfinder->Stop();
    entity.useSkillInfo().Clear();
    // The skill has been given up; a live target or a set position is followed by seek, anything
    // else by idle.
    const bool liveTarget = entity.Target() && !entity.Target()->IsDeath();
    if (liveTarget || entity.HasPosition()) {
      entity.ChangeState<state_seek>();
    } else {
      entity.ChangeState<state_idle>();
    }
  }
  tiny_net_entity* target = SkillTargetMachine.Get();
  // The reference is tested before IsDeath is called through the pointer, as the target may have
  // left during the walk.
  if (entity.useSkillInfo().IsValid() && SkillTargetMachine && !target->IsDeath()) {
    if (entity.IsSkillUseDistance(target, true, static_cast<float>(range), ignoreWall)) {
      m_waitStop = true;
      entity.PathfinderStop([this] {
        // The stop may come after this state has been left, and a cast from there would disturb
        // its successor.
        if (IsCurrent()) Cast();
      });
    } else if (Now() > nextSeekTime) {
      nextSeekTime = Now() + SEEK_AGAIN_TIME;
      entity.SetDestinationToTarget(target);
    }
    return;
  }
  if (entity.Npc) {
    if (entity.Pathfinder) entity.Pathfinder->Stop();
    entity.ChangeState<state_idle>();
    return;
  }
  // A player's entity without a usable skill or target is looked at again at the seek interval,
  // whereas an NPC has gone idle above.
  if (Now() <= nextSeekTime) return;
  nextSeekTime = Now() + SEEK_AGAIN_TIME;
  if (entity.HasPosition() || (entity.AutoAttack == 1 && !entity.Target() && !entity.IsPathfinderMoving())) {
    entity.ChangeState<state_idle>();
  }
}

void state_skill_seek::Cast() {
  tiny_net_entity& entity = Entity();
  tiny_net_entity* target = SkillTargetMachine ? SkillTargetMachine.Get() : nullptr;
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto ability = skill ? TableManager::GetApplyAbility(skill->AbilltyIndex) : nullptr;
  // Starts as a distance failure, the result that stands when the range test below does not pass.
  ErrorCode code = ErrorCode::eFailure_Skill_ConditionCheckFail_Distance;
  tiny_net_entity* checkedTarget = nullptr;
  int32_t needHP = 0, needMP = 0, curHP = 0, curMP = 0;
  // A copy, since the record is cleared before the check. It is put back after a distance failure,
  // and after a success that names no target.
  const UseSkillInfo pending = entity.useSkillInfo();
  if (!skill || !ability) {
    code = ErrorCode::Battle_AbnormalData;
  } else if (target && entity.IsSkillUseDistance(target, true, static_cast<float>(range), ignoreWall)) {
    // The pending use stands for this approach and would let the check pass unpaid; set aside, it makes the
    // check pay the skill's costs and start its cool-down here, once, and report what was paid.
    entity.useSkillInfo().Clear();
    code =
        entity.CheckUsableSkill(skill, ability, target->EntityId, false, checkedTarget, needHP, needMP, curHP, curMP);
    if (code == ErrorCode::eFailure_Skill_ConditionCheckFail_Distance) entity.useSkillInfo() = pending;
  }
  if (code == ErrorCode::SUCCESS) {
    entity.AnswerSkillUse(skill->Index, needHP, needMP, curHP, curMP, 0);
    if (checkedTarget) {
      // The cast goes to the target that the check settled on, which need not be the one walked
      // to.
      entity.useSkillInfo().Set(skill->Index, checkedTarget->EntityId, ability->ApplyAbilityType, -1);
    } else {
      entity.useSkillInfo() = pending;
    }
    // Comes after useSkillInfo is filled, because a skill's state may read its skill and target
    // from there on entry.
    entity.ChangeSkillState(ability->ApplyAbilityType);
    return;
  }
  // Lowered before walking on; otherwise Execute would keep returning early and the approach would
  // stand still.
  m_waitStop = false;
  if (code == ErrorCode::eFailure_Skill_ConditionCheckFail_Distance) {
    entity.SetDestinationToTarget(target);
    return;
  }
  // Refused: the skill is dropped, so that idle does not cast it unpaid.
  entity.useSkillInfo().Clear();
  entity.ChangeState<state_idle>();
}

}  // namespace farland::solo
