/*
 * Carries out script commands on the entities of the solo map. Each static entry point finds the
 * current processor, does nothing without one, and forwards to a member that walks entity_list
 * from the newest entry to the oldest. Commands for a group, and deletion by unit, act on every
 * match, while the other commands for a unit stop at the first. The MoveField pair at the end puts
 * an entity somewhere else with its path-finding switched off during the jump.
 */
#include <limits>

#include "engine/navigation/grid_graph.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/random.h"
#include "solo/state_death.h"
#include "solo/state_idle.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"

namespace farland::solo {
namespace {

constexpr int32_t kNoRotation = std::numeric_limits<int32_t>::max();

bool IsOfGroup(const tiny_net_entity& entity, uint32_t groupIndex) {
  // The sign is tested before the cast because -1 would turn into 4294967295 and match a caller
  // passing that number.
  return entity.GroupIndex >= 0 && static_cast<uint32_t>(entity.GroupIndex) == groupIndex;
}

// Anywhere inside the unit ball, from the engine's source: unlike the utility's tenths, every point can come.
Vec3 InsideUnitBall() {
  RandomSource& random = Random();
  // Draws from the enclosing cube until a point falls inside the ball: (0.9, 0.9, 0.9) has a
  // squared length of 2.43 and is drawn again, (0.5, 0.5, 0.5) has 0.75 and is returned. Roughly
  // half the draws pass, so the loop is short.
  for (;;) {
    const Vec3 v{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
    if (glm::dot(v, v) <= 1) return v;
  }
}

bool IsOfUnit(const tiny_net_entity& entity, uint32_t unitIndex) {
  return static_cast<uint32_t>(entity.EntityType) == unitIndex;
}

// The operation runs before this returns, which is why callers may capture their arguments by
// reference.
template <class Operation>
void WithProcessor(Operation operation) {
  if (tiny_net_processor* processor = tiny_net_processor::Instance()) operation(*processor);
}

}  // namespace

// Last created first. An action may remove the entity it is given, and only entries already passed.
template <class Test, class Action>
void tiny_net_processor::ForEachMatchFromLast(Test test, Action action) {
  // Comparing before the decrement lets the unsigned index reach 0 without wrapping, and an empty
  // list makes no pass.
  for (size_t i = entity_list.size(); i-- > 0;) {
    // An action may shrink the list by more than one entry. If five entries become two while i is
    // 4, then 3 and 2 are skipped and the walk goes on at 1.
    if (i >= entity_list.size()) continue;
    // The copy keeps the entity alive through the action, which may erase the pointer held by the
    // list.
    const std::shared_ptr<tiny_net_entity> entity = entity_list[i];
    if (test(*entity)) action(*entity);
  }
}

void tiny_net_processor::CreateGroupObjects(uint32_t groupIndex) {
  WithProcessor([&](tiny_net_processor& processor) { processor.CreateGroupObject(groupIndex); });
}
void tiny_net_processor::CreateUnitObjects(uint32_t unitIndex) {
  WithProcessor([&](tiny_net_processor& processor) { processor.CreateUnitObject(unitIndex); });
}
void tiny_net_processor::DeleteGroupObjects(uint32_t groupIndex) {
  WithProcessor([&](tiny_net_processor& processor) { processor.DeleteEntityByGroupIndex(groupIndex); });
}
void tiny_net_processor::DeleteObjects(uint32_t unitIndex) {
  WithProcessor([&](tiny_net_processor& processor) { processor.DeleteEntityByIndex(unitIndex); });
}
void tiny_net_processor::DieObjects(uint32_t unitIndex) {
  WithProcessor([&](tiny_net_processor& processor) { processor.DieEntityByIndex(unitIndex); });
}
void tiny_net_processor::DieGroupObjects(uint32_t groupIndex) {
  WithProcessor([&](tiny_net_processor& processor) { processor.DieEntityByGroupIndex(groupIndex); });
}
void tiny_net_processor::RandomDieObject() {
  WithProcessor([](tiny_net_processor& processor) { processor.RandomEntityKillIndex(); });
}
void tiny_net_processor::UnitMoveStop(uint32_t unitIndex) {
  WithProcessor([&](tiny_net_processor& processor) { processor.MoveStopEntityByIndex(unitIndex); });
}
void tiny_net_processor::UnitMoveTo(uint32_t unitIndex, Vec3 movePos) {
  WithProcessor([&](tiny_net_processor& processor) { processor.MoveToEntityByIndex(unitIndex, movePos); });
}
void tiny_net_processor::GroupNpcSkill(uint32_t groupIndex) {
  WithProcessor([&](tiny_net_processor& processor) { processor.UseSkillEntityByGroupIndex(groupIndex); });
}

void tiny_net_processor::DeleteEntityByGroupIndex(uint32_t groupIndex) {
  ForEachMatchFromLast([&](const tiny_net_entity& entity) { return IsOfGroup(entity, groupIndex); },
                       [this](tiny_net_entity& entity) { DeleteEntity(entity.EntityId); });
}

void tiny_net_processor::DeleteEntityByIndex(uint32_t unitIndex) {
  ForEachMatchFromLast([&](const tiny_net_entity& entity) { return IsOfUnit(entity, unitIndex); },
                       [this](tiny_net_entity& entity) { DeleteEntity(entity.EntityId); });
}

void tiny_net_processor::DieEntityByGroupIndex(uint32_t groupIndex) {
  ForEachMatchFromLast([&](const tiny_net_entity& entity) { return IsOfGroup(entity, groupIndex); },
                       [](tiny_net_entity& entity) {
                         // Health is already 0 when the death state is asked for. The whole group
                         // dies this way at once, whereas the command for one unit goes through
                         // SetDieReserved.
                         entity.CurHP = 0;
                         entity.ChangeState<state_death>();
                       });
}

void tiny_net_processor::UseSkillEntityByGroupIndex(uint32_t groupIndex) {
  ForEachMatchFromLast([&](const tiny_net_entity& entity) { return IsOfGroup(entity, groupIndex); },
                       [](tiny_net_entity& entity) { entity.DoUseNpcSkill(); });
}

// The operations on one entity take the match created last.
void tiny_net_processor::DieEntityByIndex(uint32_t unitIndex) {
  // With units 7, 9, 7 in the list and 7 asked for, index 2 is taken and index 0 is left alone. No
  // match means no effect.
  for (size_t i = entity_list.size(); i-- > 0;) {
    if (IsOfUnit(*entity_list[i], unitIndex)) return entity_list[i]->SetDieReserved(0);
  }
}

void tiny_net_processor::MoveStopEntityByIndex(uint32_t unitIndex) {
  for (size_t i = entity_list.size(); i-- > 0;) {
    if (IsOfUnit(*entity_list[i], unitIndex)) return entity_list[i]->MoveStop(false);
  }
}

void tiny_net_processor::MoveToEntityByIndex(uint32_t unitIndex, Vec3 movePos) {
  for (size_t i = entity_list.size(); i-- > 0;) {
    if (IsOfUnit(*entity_list[i], unitIndex)) return entity_list[i]->MoveTo(movePos, kNoRotation, {});
  }
}

// The last entity of the list is never drawn while there are two or more.
void tiny_net_processor::RandomEntityKillIndex() {
  // An empty list must end here, since the draw below would still yield an index to read.
  if (entity_list.empty()) return;
  // The upper bound is exclusive: five entities give Range(0, 4) and so 0 to 3, while a single one
  // gives Range(0, 0) and so 0.
  const int i = Random().Range(0, static_cast<int>(entity_list.size()) - 1);
  entity_list[static_cast<size_t>(i)]->SetDieReserved(0);
}

void tiny_net_processor::MoveField(tiny_net_entity* entity, Vec3 pos, bool clearTarget) {
  if (!entity) return;
  // Path-finding stays off until the teleport is done and is switched on as the last step. A
  // return added in between would leave the entity unable to find paths. It ends switched on
  // whatever it was before.
  entity->SetActivePathfind(false);
  entity->ChangeState<state_idle>();
  if (clearTarget) entity->ClearTarget(false);
  entity->Teleport(pos, true);
  entity->SetActivePathfind(true);
}

// Somewhere around the origin, within the width of the map.
void tiny_net_processor::MoveField(int32_t userSeq, bool clearTarget) {
  tiny_net_entity* entity = GetEntity(userSeq);
  if (!entity) return;
  const Vec3 v = InsideUnitBall();
  const GridGraph* graph = Navigation::Graph();
  // Without a graph the width is 0 and the entity lands on the origin. With a width of 200, a draw
  // of x 0.5 and z -0.25 gives (100, 0, -50).
  const auto width = static_cast<float>(graph ? graph->Width() : 0);
  MoveField(entity, {v.x * width, 0, v.z * width}, clearTarget);
}

}  // namespace farland::solo
