#include "engine/navigation/path_finder.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace farland {
namespace {

// Ways dearer than this are given up, which keeps every estimate within 32 bits.
constexpr uint32_t kMaxCost = 1u << 31;

// Final, so that a search without a rule makes no virtual call.
struct DefaultRule final : TraversalRule {};

constexpr uint32_t StepCost(int exit) { return exit < 4 ? PathFinder::kStraightCost : PathFinder::kDiagonalCost; }

// The exact cost over open ground. It never overestimates.
uint32_t OctileDistance(glm::ivec2 from, glm::ivec2 to) {
  const glm::ivec2 span = glm::abs(to - from);
  const int diagonal = std::min(span.x, span.y);
  return diagonal * PathFinder::kDiagonalCost + (std::max(span.x, span.y) - diagonal) * PathFinder::kStraightCost;
}

std::pair<const GridNode*, const GridNode*> FindEnds(const GridGraph& graph, const PathRequest& request) {
  if (request.Constraint) {
    return {graph.Nearest(request.Start, *request.Constraint), graph.Nearest(request.End, *request.Constraint)};
  }
  NodeConstraint walkable = NodeConstraint::Walkable();
  walkable.Tags = request.EnabledTags;
  const GridNode* start = graph.Nearest(request.Start, walkable);
  return {start, start ? graph.Nearest(request.End, walkable, start->Region()) : nullptr};
}

}  // namespace

bool TraversalRule::CanTraverse(const PathRequest& path, const GridNode& node) const {
  return node.Walkable() && node.HasTagIn(path.EnabledTags);
}

uint32_t TraversalRule::GetTraversalCost(const PathRequest& path, const GridNode& node) const {
  return path.TagPenalties[node.Tag & 31] + node.Penalty;
}

float Path::Length() const {
  float length = 0;
  for (size_t index = 1; index < Points.size(); ++index) length += glm::distance(Points[index - 1], Points[index]);
  return length;
}

Path PathFinder::Find(std::shared_ptr<const GridGraph> graph, const PathRequest& request) {
  if (!graph) return {};
  const auto [start, goal] = FindEnds(*graph, request);
  if (!start || !goal || !start->Walkable() || start->Region() != goal->Region()) return {};

  const uint32_t cost = request.Rule ? _Explore(*graph, request, *request.Rule, start->Index(), goal->Index())
                                     : _Explore(*graph, request, DefaultRule{}, start->Index(), goal->Index());
  if (cost == kMaxCost) return {};

  Path path;
  path.Cost = cost;
  for (const GridNode* node = goal; node != start;) {
    path.Nodes.push_back(node);
    const glm::ivec2 step = GridGraph::kSteps[_EnteredBy[node->Index()]];
    node -= step.y * graph->Width() + step.x;
  }
  path.Nodes.push_back(start);
  std::reverse(path.Nodes.begin(), path.Nodes.end());
  for (const GridNode* node : path.Nodes) path.Points.push_back(node->Position());
  path.Graph = std::move(graph);
  return path;
}

template <class Rule>
uint32_t PathFinder::_Explore(const GridGraph& graph, const PathRequest& request, const Rule& rule, int start,
                              int goal) {
  const auto nodes = graph.Nodes();
  const int width = graph.Width();
  const glm::ivec2 goalCell(goal % width, goal / width);

  std::array<int, 8> offsets;
  for (int exit = 0; exit < 8; ++exit) offsets[exit] = GridGraph::kSteps[exit].y * width + GridGraph::kSteps[exit].x;

  // A margin of one row lets the cells around any node be read without a test.
  _Costs.assign(nodes.size() + 2 * (width + 1), kMaxCost);
  uint32_t* const costs = _Costs.data() + width + 1;
  _EnteredBy.resize(nodes.size());
  _Open.Clear();
  costs[start] = 0;
  _Open.Push({.Estimate = 0, .Cost = 0, .Node = start});

  // The list is only roughly sorted, so reaching the goal is not the end: whatever might still beat it is tried too.
  while (!_Open.Empty() && _Open.Floor() < costs[goal]) {
    const auto [estimate, costHere, index] = _Open.Pop();
    if (costHere != costs[index] || estimate >= costs[goal]) continue;

    // The steps that could win, found without a branch. The rule may be slow, so it is asked only about these.
    unsigned exits = 0;
#pragma unroll
    for (int exit = 0; exit < 8; ++exit) exits |= (costHere + StepCost(exit) < costs[index + offsets[exit]]) << exit;

    const glm::ivec2 cell(index % width, index / width);
    for (exits &= graph.Exits(index); exits != 0; exits &= exits - 1) {
      const int exit = std::countr_zero(exits);
      const int next = index + offsets[exit];
      if (!rule.CanTraverse(request, nodes[next])) continue;
      const uint64_t cost = uint64_t{costHere} + StepCost(exit) + rule.GetTraversalCost(request, nodes[next]);
      if (cost >= costs[next]) continue;

      costs[next] = static_cast<uint32_t>(cost);
      _EnteredBy[next] = static_cast<uint8_t>(exit);
      const uint32_t remaining = OctileDistance(cell + GridGraph::kSteps[exit], goalCell);
      _Open.Push({.Estimate = costs[next] + remaining, .Cost = costs[next], .Node = next});
    }
  }
  return costs[goal];
}

}  // namespace farland
