/*
 * Maps each held grid node to the agent standing on it, and answers the occupancy questions of
 * moving agents and path searches. Nodes are identified by rounded position, so lookups do not
 * depend on the node's address. Entering, leaving and querying share one recursive lock, and
 * entries of vanished or disposed agents are treated as free wherever they are met. The constraint
 * and the two traversal rules reach this registry through their agent's manager, so that agent
 * must have one before a search reads occupancy.
 */
#include "solo/ai_occupied_manager.h"

#include <cmath>

#include "engine/navigation/navigation.h"
#include "solo/ai_occupied.h"
#include "support/numeric.h"

namespace farland::solo {
namespace {

bool IsStale(const Ref<AIOccupied>& holder) { return !holder || holder->isDisposing(); }

}  // namespace

bool OccupiedConstraint::Suitable(const GridNode& node) const {
  if (!NodeConstraint::Suitable(node)) return false;
  // The occupancy test takes precedence: while it is switched on, the callback is not asked.
  // Without an agent there is no registry to consult, so every node is refused.
  if (constrainOccupiedObject) {
    return occupiedObject && !occupiedObject->manager().IsOccupied(node, occupiedObject);
  }
  if (constraintCheckCallback && callback) {
    // The callback gets null both for a free node and when no agent was given.
    return callback(occupiedObject ? occupiedObject->manager().FindOccupied(node) : nullptr);
  }
  return true;
}

glm::ivec3 AIOccupiedManager::KeyOf(const GridNode& node) {
  // Rounding to the nearest thousandth absorbs small float differences: 1.2504 and 1.2496 both
  // become 1250, whereas plain truncation would split them.
  const glm::vec3 position = node.Position() * 1000.0f;
  return {TruncateToInt(std::round(position.x)), TruncateToInt(std::round(position.y)),
          TruncateToInt(std::round(position.z))};
}

// Erasing from a const query works because the map is mutable; it keeps dead entries from piling
// up.
AIOccupied* AIOccupiedManager::LiveHolder(glm::ivec3 key) const {
  const auto entry = occupied.find(key);
  if (entry == occupied.end()) return nullptr;
  if (IsStale(entry->second)) {
    occupied.erase(entry);
    return nullptr;
  }
  return entry->second.Get();
}

const GridNode* AIOccupiedManager::EnterNode(const GridNode* node, AIOccupied& ai) {
  if (!node) return node;
  const std::lock_guard guard(lock_occupied);
  // An existing entry is left alone by try_emplace, so only a stale one is overwritten. The
  // returned node does not tell whether the agent became its registered holder.
  auto [entry, added] = occupied.try_emplace(KeyOf(*node), &ai);
  if (!added && IsStale(entry->second)) entry->second = &ai;
  return node;
}

const GridNode* AIOccupiedManager::EnterNode(const GridNode* oldNode, const GridNode* newNode, AIOccupied& ai) {
  // The calls below lock again on the same thread, which is why the mutex has to be recursive.
  const std::lock_guard guard(lock_occupied);
  LeaveNode(oldNode, ai);
  return EnterNode(newNode, ai);
}

void AIOccupiedManager::LeaveNode(const GridNode* node, const AIOccupied& ai) {
  if (!node) return;
  const std::lock_guard guard(lock_occupied);
  const auto entry = occupied.find(KeyOf(*node));
  if (entry != occupied.end() && (IsStale(entry->second) || entry->second.Get() == &ai)) occupied.erase(entry);
}

bool AIOccupiedManager::IsOccupied(const GridNode& node, const AIOccupied* exceptAI) const {
  const std::lock_guard guard(lock_occupied);
  const AIOccupied* holder = LiveHolder(KeyOf(node));
  return holder && holder != exceptAI;
}

AIOccupiedManager::OccuppiedType AIOccupiedManager::IsOccupiedType(const GridNode& node, const AIOccupied* exceptAI,
                                                                   const AIOccupied* exceptAI2) const {
  const std::lock_guard guard(lock_occupied);
  const AIOccupied* holder = LiveHolder(KeyOf(node));
  if (!holder || holder == exceptAI || holder == exceptAI2) return OccuppiedType::None;
  // The ghost flag is read from the holder at query time, so an entry needs no update when its
  // agent changes mode.
  return holder->isGhostMove() ? OccuppiedType::GhostOccuppied : OccuppiedType::Occuppied;
}

bool AIOccupiedManager::IsWaitStopHere(const AIOccupied& requester, const GridNode& node) const {
  // The requester is excepted, so its own node never makes it wait.
  switch (IsOccupiedType(node, &requester)) {
    case OccuppiedType::GhostOccuppied: return true;
    case OccuppiedType::Occuppied: return !requester.isGhostMove();
    case OccuppiedType::None: return false;
  }
  return false;
}

AIOccupied* AIOccupiedManager::FindOccupied(const GridNode& node) const {
  const std::lock_guard guard(lock_occupied);
  return LiveHolder(KeyOf(node));
}

const GridNode* AIOccupiedManager::FindWalkableNode(glm::vec3 pos, AIOccupied& ai,
                                                    OccupiedConstraint& constraint) const {
  // Every setting that matters to the query is overwritten, so a constraint left over from another
  // search can be passed in again.
  constraint.constraintCheckCallback = false;
  constraint.WalkableOnly = true;
  constraint.Tags = ~0u;
  constraint.constrainOccupiedObject = false;
  constraint.occupiedObject = &ai;
  return Navigation::Nearest(pos, constraint);
}

const GridNode* AIOccupiedManager::FindUnOccupiedNode(glm::vec3 pos, AIOccupied& ai,
                                                      OccupiedConstraint& constraint) const {
  constraint.constraintCheckCallback = false;
  constraint.WalkableOnly = true;
  constraint.Tags = ~0u;
  // Nodes of other agents are refused, but the agent's own node still counts as free.
  constraint.constrainOccupiedObject = true;
  constraint.occupiedObject = &ai;
  return Navigation::Nearest(pos, constraint);
}

std::vector<glm::ivec3> AIOccupiedManager::Occupied() const {
  const std::lock_guard guard(lock_occupied);
  std::vector<glm::ivec3> held;
  for (const auto& [key, holder] : occupied) {
    // Stale entries are skipped here, not erased.
    if (!IsStale(holder)) held.push_back(key);
  }
  return held;
}

AIOccupiedTraversalProvider::AIOccupiedTraversalProvider(const AIOccupied* selector) : selector(selector) {
  // Checked once here, since the rules dereference the selector for each node without testing it.
  if (!selector) throw std::invalid_argument("A traversal rule needs the agent whose path it searches");
}

bool AIOccupiedTraversalProvider::CanTraverse(const PathRequest& path, const GridNode& node) const {
  // Held nodes stay passable; they only become dearer in GetTraversalCost.
  return TraversalRule::CanTraverse(path, node);
}

uint32_t AIOccupiedTraversalProvider::GetTraversalCost(const PathRequest& path, const GridNode& node) const {
  const uint32_t cost = TraversalRule::GetTraversalCost(path, node);
  return selector->manager().IsWaitStopHere(*selector, node) ? cost + kOccupiedCost : cost;
}

bool AIStrictOccupiedTraversalProvider::CanTraverse(const PathRequest& path, const GridNode& node) const {
  if (!TraversalRule::CanTraverse(path, node)) return false;
  // The selector's own node and the exceptor's come back as None, so both can be crossed.
  switch (selector->manager().IsOccupiedType(node, selector, exceptor)) {
    case AIOccupiedManager::OccuppiedType::None: return true;
    case AIOccupiedManager::OccuppiedType::GhostOccuppied: return false;
    case AIOccupiedManager::OccuppiedType::Occuppied: return selector->isGhostMove();
  }
  return false;
}

}  // namespace farland::solo
