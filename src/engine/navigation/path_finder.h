#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/navigation/grid_graph.h"
#include "engine/navigation/open_list.h"

namespace farland {

struct PathRequest;

// Decides which nodes a search may enter, and at what cost on top of the step itself.
class TraversalRule {
 public:
  virtual ~TraversalRule() = default;
  // By default: the node is walkable and its tag is enabled.
  virtual bool CanTraverse(const PathRequest& path, const GridNode& node) const;
  // By default: the penalty of the node's tag plus the node's own.
  virtual uint32_t GetTraversalCost(const PathRequest& path, const GridNode& node) const;
};

struct PathRequest {
  glm::vec3 Start{};
  glm::vec3 End{};
  // Picks the first and the last node. Without one they are the nearest walkable nodes that are connected, so a walk
  // to a place that cannot be reached ends as close to it as possible.
  std::shared_ptr<const NodeConstraint> Constraint;
  std::shared_ptr<const TraversalRule> Rule;
  uint32_t EnabledTags = ~0u;
  std::array<uint32_t, 32> TagPenalties{};
};

// One node and one point for every cell on the way, both ends included. Empty when there is no way.
struct Path {
  std::vector<const GridNode*> Nodes;
  std::vector<glm::vec3> Points;
  uint64_t Cost = 0;
  std::shared_ptr<const GridGraph> Graph;  // keeps Nodes valid when the map changes

  bool Failed() const { return Nodes.empty(); }
  float Length() const;
};

// A* over a grid. It keeps its working memory from one search to the next.
class PathFinder {
 public:
  static constexpr uint32_t kStraightCost = 1000;
  static constexpr uint32_t kDiagonalCost = 1414;

  Path Find(std::shared_ptr<const GridGraph> graph, const PathRequest& request);

 private:
  // Gives the cost of the cheapest way to the goal.
  template <class Rule>
  uint32_t _Explore(const GridGraph& graph, const PathRequest& request, const Rule& rule, int start, int goal);

  std::vector<uint32_t> _Costs;     // of the best way to each node so far
  std::vector<uint8_t> _EnteredBy;  // the last step of that way, as an index into GridGraph::kSteps
  OpenList _Open;
};

}  // namespace farland
