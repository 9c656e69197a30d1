/*
 * Holds an actor's orders, to walk to a place, follow a heading or go after a target, and turns
 * them into steps each tick. SetTarget clears the heading and any reserved skill, and
 * ForgetDestination clears the path, so a new order leaves nothing of the last one. Walk and
 * Approach then spend one tick's stride and set actor.moved when the position changes.
 */
#include "sandbox/field/movement.h"

#include <glm/geometric.hpp>

#include "data/tables/groups/vars_table.h"
#include "engine/navigation/grid_graph.h"
#include "foundation/vector_xz.h"
#include "protocol/messages/targeting.h"
#include "sandbox/field/buffs.h"

namespace farland::sandbox {
namespace {

// Directions 1 to 8.
constexpr glm::vec3 kHeadings[] = {{0, 0, 1},  {1, 0, 1},   {1, 0, 0},  {1, 0, -1},
                                   {0, 0, -1}, {-1, 0, -1}, {-1, 0, 0}, {-1, 0, 1}};

glm::vec3 Flat(glm::vec3 point) { return {point.x, 0, point.z}; }

float StrideOf(const Actor& actor) {
  if (IsRooted(actor)) return 0;
  return actor.field->world.Vars().Define_CharacterWalkCell * actor.stats.MoveSpeed() * 0.01f * World::kTickSeconds;
}

bool IsGround(const Field& field, glm::vec3 point) {
  // Nearest gives a node even for a point off the grid, so the point must also lie within half a
  // cell of it.
  const GridNode& node = field.graph->Nearest(point);
  const glm::vec3 offset = glm::abs(node.Position() - point);
  return node.Walkable() && offset.x <= 0.5f && offset.z <= 0.5f;
}

void Plan(Actor& actor, glm::vec3 destination) {
  Field& field = *actor.field;
  const Path path = field.pathFinder.Find(field.graph, {.Start = actor.position, .End = destination});
  actor.path.clear();
  for (const GridNode* node : path.Nodes) actor.path.push_back(Flat(node->Position()));
  // The first is the cell it stands in.
  if (actor.path.size() > 1) actor.path.pop_front();
}

void FollowPath(Actor& actor) {
  float stride = StrideOf(actor);
  // Stride left over at one node is spent on the next: with 1.5 left and nodes 1 apart, the actor
  // reaches the first and goes half way to the second.
  while (stride > 0 && !actor.path.empty()) {
    const glm::vec3 way = actor.path.front() - actor.position;
    const float length = glm::length(way);
    actor.moved |= length > 0;
    if (length > stride) {
      actor.position += way * (stride / length);
      return;
    }
    stride -= length;
    actor.position = actor.path.front();
    actor.path.pop_front();
  }
}

// Slides along a wall that it meets at an angle.
void FollowHeading(Actor& actor) {
  // Normalized, so a diagonal is no faster than a straight walk: each axis gets about 0.71 of the
  // stride.
  const glm::vec3 step = glm::normalize(kHeadings[actor.heading - 1]) * StrideOf(actor);
  // Each axis is tested on its own, z from where x has already led, so a wall in one direction
  // leaves the other free.
  for (const glm::vec3& part : {glm::vec3(step.x, 0, 0), glm::vec3(0, 0, step.z)}) {
    if (part == glm::vec3(0) || !IsGround(*actor.field, actor.position + part)) continue;
    actor.position += part;
    actor.moved = true;
  }
}

void ForgetDestination(Actor& actor) {
  actor.path.clear();
  if (std::exchange(actor.hasDestination, false)) actor.Tell(CTS_CHANGED_TARGET_POS_NTFT{.HasPos = false});
}

void SetTarget(Actor& actor, int32_t targetId) {
  if (std::exchange(actor.reserved, std::nullopt)) actor.Tell(STC_SKILL_RESERVE_NTFT{});
  // A repeated choice is confirmed again, because the client may have dropped it by itself.
  if (std::exchange(actor.targetId, targetId) != 0 || targetId != 0) {
    actor.Tell(STC_SELECT_TARGET_NTFT{.EntityId = targetId});
  }
  actor.heading = 0;
}

}  // namespace

bool IsWithin(const Actor& actor, glm::vec3 point, int32_t cells) {
  // The margin takes in the diagonal neighbour, 1.41 away, for a range of 1, but not a point at
  // 1.5.
  return glm::length(Flat(point - actor.position)) <= cells + 0.45f;
}

glm::vec3 NearestGround(const Field& field, glm::vec3 point) {
  const GridNode* node = field.graph->Nearest(point, NodeConstraint::Walkable());
  return Flat(node ? node->Position() : point);
}

void Halt(Actor& actor) { OrderTarget(actor, 0); }

void OrderWalk(Actor& actor, glm::vec3 destination) {
  // Not OrderTarget, which would first tell the client that the old destination is gone.
  SetTarget(actor, 0);
  Plan(actor, destination);
  if (actor.path.empty()) return ForgetDestination(actor);
  actor.hasDestination = true;
  actor.Tell(CTS_CHANGED_TARGET_POS_NTFT{.HasPos = true, .Pos = VectorXZ::ToInt(actor.path.back())});
}

void OrderHeading(Actor& actor, int32_t direction) {
  // Halt leaves the heading at 0, so a direction outside 1 to 8 just stops the actor.
  Halt(actor);
  if (direction >= 1 && direction <= std::ssize(kHeadings)) actor.heading = direction;
}

void OrderTarget(Actor& actor, int32_t targetId) {
  ForgetDestination(actor);
  SetTarget(actor, targetId);
}

void Walk(Actor& actor) {
  if (actor.heading != 0) return FollowHeading(actor);
  FollowPath(actor);
  if (actor.path.empty()) ForgetDestination(actor);
}

void Approach(Actor& actor, glm::vec3 point) {
  // Plans again only when the path does not end in the goal's cell. Both sides are flattened node
  // centres, so comparing them exactly works.
  if (actor.path.empty() || actor.path.back() != NearestGround(*actor.field, point)) Plan(actor, point);
  FollowPath(actor);
}

}  // namespace farland::sandbox
