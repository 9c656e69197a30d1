#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/navigation/grid_graph.h"
#include "engine/navigation/path_finder.h"
#include "engine/scene/ref.h"

namespace farland::solo {

class AIOccupied;

// A nearest-node query that can also refuse nodes held by other agents, or ask a test of the node's holder.
class OccupiedConstraint : public NodeConstraint {
 public:
  using DelegateSuitable = std::function<bool(AIOccupied* occupant)>;

  bool constrainOccupiedObject = false;  // refuse nodes that an agent other than occupiedObject holds
  AIOccupied* occupiedObject = nullptr;
  DelegateSuitable callback;
  bool constraintCheckCallback = false;

  bool Suitable(const GridNode& node) const override;
  // A fresh constraint that accepts every node.
  static OccupiedConstraint OccuipiedNone() { return {}; }
  void Reset() { *this = OccuipiedNone(); }
};

// Which agent stands on which node of the grid. Path searches read it while agents move, so every access holds the
// lock. An entry whose agent is gone or being disposed counts as free, and is dropped when a query meets it.
class AIOccupiedManager {
 public:
  enum class OccuppiedType { None, GhostOccuppied, Occuppied };

  AIOccupiedManager() = default;
  AIOccupiedManager(const AIOccupiedManager&) = delete;
  AIOccupiedManager& operator=(const AIOccupiedManager&) = delete;

  // The registry keeps the first live holder of a node; the caller still treats the node as its own.
  const GridNode* EnterNode(const GridNode* node, AIOccupied& ai);
  // Leaves the old node and takes the new one without letting another thread see the agent in between.
  const GridNode* EnterNode(const GridNode* oldNode, const GridNode* newNode, AIOccupied& ai);
  // An entry held by another live agent stays.
  void LeaveNode(const GridNode* node, const AIOccupied& ai);

  bool IsOccupied(const GridNode& node, const AIOccupied* exceptAI) const;
  OccuppiedType IsOccupiedType(const GridNode& node, const AIOccupied* exceptAI,
                               const AIOccupied* exceptAI2 = nullptr) const;
  // Whether the requester must wait before stepping onto the node: ghosts wait for ghosts, and others for everyone.
  bool IsWaitStopHere(const AIOccupied& requester, const GridNode& node) const;
  // The live holder, or null.
  AIOccupied* FindOccupied(const GridNode& node) const;

  // Null without a navigation graph. Both prepare `constraint` for the query.
  const GridNode* FindWalkableNode(glm::vec3 pos, AIOccupied& ai, OccupiedConstraint& constraint) const;
  const GridNode* FindUnOccupiedNode(glm::vec3 pos, AIOccupied& ai, OccupiedConstraint& constraint) const;

  // The positions of the nodes held by live agents.
  std::vector<glm::ivec3> Occupied() const;

 private:
  struct KeyHash {
    size_t operator()(glm::ivec3 key) const {
      return std::hash<int64_t>()((int64_t{key.x} * 73856093) ^ (int64_t{key.y} * 19349663) ^
                                  (int64_t{key.z} * 83492791));
    }
  };
  // A node's position in thousandths of a world unit.
  static glm::ivec3 KeyOf(const GridNode& node);
  // The live holder of the entry at `key`; a stale entry is removed. Call with the lock held.
  AIOccupied* LiveHolder(glm::ivec3 key) const;

  mutable std::unordered_map<glm::ivec3, Ref<AIOccupied>, KeyHash> occupied;
  mutable std::recursive_mutex lock_occupied;
};

// The soft rule of every agent's path search: a node that would make the agent wait costs 10000 more, so searches go
// round other entities when they can and through them when they must.
class AIOccupiedTraversalProvider : public TraversalRule {
 public:
  explicit AIOccupiedTraversalProvider(const AIOccupied* selector);

  bool CanTraverse(const PathRequest& path, const GridNode& node) const override;
  uint32_t GetTraversalCost(const PathRequest& path, const GridNode& node) const override;

  static constexpr uint32_t kOccupiedCost = 10000;

 protected:
  const AIOccupied* selector;
};

// The strict rule: nodes held by ghosts are refused, and nodes held by others are refused unless the selector is a
// ghost. The exceptor's node is free to it.
class AIStrictOccupiedTraversalProvider : public AIOccupiedTraversalProvider {
 public:
  explicit AIStrictOccupiedTraversalProvider(const AIOccupied* selector) : AIOccupiedTraversalProvider(selector) {}

  void SetExceptor(const AIOccupied* agent) { exceptor = agent; }
  bool CanTraverse(const PathRequest& path, const GridNode& node) const override;

 private:
  const AIOccupied* exceptor = nullptr;
};

}  // namespace farland::solo
