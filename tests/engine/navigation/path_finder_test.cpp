/*
 * Checks path costs against a plain search, and map parsing and nearest-cell lookup on small
 * hand-drawn maps. The random test runs PathFinder and DijkstraCost over the same nodes, then adds
 * up the returned path step by step. Costs are whole numbers, 1000 for a straight step and 1414
 * for a diagonal plus the penalty of the cell entered, so they compare exactly.
 */
#include "engine/navigation/path_finder.h"

#include <gtest/gtest.h>

#include <queue>
#include <random>

namespace farland {
namespace {

// The first line gives the corner with the lowest x and z. Rows follow from the highest z down,
// '.' open and '#' wall.
std::shared_ptr<GridGraph> Graph(std::string_view text) {
  return std::make_shared<GridGraph>(GridGraph::Parse("map", text));
}

// Knows nothing of the graph's exits or regions. Gives -1 when there is no way.
int64_t DijkstraCost(const GridGraph& graph, int start, int goal) {
  const int width = graph.Width();
  const auto isFree = [&](int x, int z) {
    return x >= 0 && x < width && z >= 0 && z < graph.Depth() && graph.Nodes()[z * width + x].Walkable();
  };
  std::vector<bool> done(graph.Nodes().size());
  // The queue pops its largest pair, so costs go in negated to bring out the cheapest first.
  std::priority_queue<std::pair<int64_t, int>> open;
  open.emplace(0, start);
  while (!open.empty()) {
    const auto [minusCost, index] = open.top();
    open.pop();
    if (index == goal) return -minusCost;
    if (done[index]) continue;
    done[index] = true;
    const int x = index % width, z = index / width;
    for (int toZ = z - 1; toZ <= z + 1; ++toZ) {
      for (int toX = x - 1; toX <= x + 1; ++toX) {
        // A diagonal needs both cells beside it free. The cell itself passes too, but it is
        // already done, so that entry leads nowhere.
        if (!isFree(toX, toZ) || !isFree(toX, z) || !isFree(x, toZ)) continue;
        const int next = toZ * width + toX;
        open.emplace(minusCost - (toX != x && toZ != z ? 1414 : 1000) - graph.Nodes()[next].Penalty, next);
      }
    }
  }
  return -1;
}

TEST(PathFinderTest, CostsEqualDijkstrasOnRandomGrids) {
  std::mt19937 random(7);
  // Shared by all rounds, so anything left over from an earlier search would show as a wrong cost.
  PathFinder finder;
  int found = 0;
  for (int round = 0; round < 200; ++round) {
    const int width = 2 + random() % 30, depth = 2 + random() % 30;
    const int start = random() % (width * depth), goal = random() % (width * depth);
    std::vector<bool> walkable;
    for (int cell = 0; cell < width * depth; ++cell)
      walkable.push_back(cell == start || cell == goal || random() % 10 > 2);
    const auto graph = std::make_shared<GridGraph>("random", width, depth, glm::vec3(-5, 0, 3), walkable);
    const auto nodes = graph->Nodes();
    for (GridNode& node : nodes) node.Penalty = round % 2 && random() % 4 == 0 ? random() % (round * 100) : 0;

    const Path path = finder.Find(graph, {.Start = nodes[start].Position(),
                                          .End = nodes[goal].Position(),
                                          .Constraint = std::make_shared<NodeConstraint>()});

    ASSERT_EQ(path.Failed() ? -1 : static_cast<int64_t>(path.Cost), DijkstraCost(*graph, start, goal)) << round;
    if (path.Failed()) continue;
    ++found;
    uint64_t walked = 0;
    // The start's own penalty is never paid, so the sum begins at step 1. Rounding turns a
    // diagonal's 1414.2 into 1414.
    for (size_t step = 1; step < path.Nodes.size(); ++step) {
      walked += std::lround(1000 * glm::distance(path.Points[step - 1], path.Points[step])) + path.Nodes[step]->Penalty;
    }
    EXPECT_EQ(walked, path.Cost);
    EXPECT_EQ(path.Nodes.front(), &nodes[start]);
    EXPECT_EQ(path.Nodes.back(), &nodes[goal]);
  }
  EXPECT_GT(found, 100);
}

TEST(PathFinderTest, AWalkToAWalledOffPlaceEndsAsCloseAsItCan) {
  const Path path = PathFinder().Find(Graph("corner 0 0\n...#."), {.Start = {0.2f, 0, 0.2f}, .End = {4.5f, 0, 0.5f}});
  EXPECT_EQ(path.Points, (std::vector<glm::vec3>{{0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, {2.5f, 0, 0.5f}}));
}

TEST(PathFinderTest, TagsAndRulesTurnThePathAside) {
  struct AvoidSecondCell : TraversalRule {
    bool CanTraverse(const PathRequest&, const GridNode& node) const override { return node.Index() != 1; }
  };
  const auto graph = Graph("corner 0 0\n...\n...");
  graph->Nodes()[1].Tag = 3;
  const auto costOf = [&](PathRequest request) {
    request.End = {2.5f, 0, 0.5f};
    return PathFinder().Find(graph, request).Cost;
  };
  // Two straight steps cost 2000, and 500 more for cell 1 still beats the way round. With cell 1
  // closed, two diagonals by the other row cost 2 * 1414 = 2828: unlike a wall, a closed tag or
  // rule does not bar the diagonals beside it.
  EXPECT_EQ(costOf({}), 2000u);
  EXPECT_EQ(costOf({.TagPenalties = {0, 0, 0, 500}}), 2500u);
  EXPECT_EQ(costOf({.EnabledTags = 1}), 2828u);
  EXPECT_EQ(costOf({.Rule = std::make_shared<AvoidSecondCell>()}), 2828u);
}

TEST(GridGraphTest, NearestNode) {
  const auto graph = Graph("corner -2 -1\n.###\n###.");
  EXPECT_EQ(graph->Nearest({-0.4f, 9, 0.4f}).Position(), glm::vec3(-0.5f, 0, 0.5f));
  EXPECT_EQ(graph->Nearest({1e20f, 0, NAN}).Position(), glm::vec3(1.5f, 0, -0.5f));

  NodeConstraint walkable = NodeConstraint::Walkable();
  EXPECT_EQ(graph->Nearest({-0.1f, 0, 0.1f}, walkable)->Position(), glm::vec3(-1.5f, 0, 0.5f));
  EXPECT_EQ(graph->Nearest({0.2f, 0, 0.1f}, walkable)->Position(), glm::vec3(1.5f, 0, -0.5f));
  walkable.MaxDistance = 1;
  // The distance counts to the cell's centre, about 1.43 away, not to its edge, which is within 1.
  EXPECT_EQ(graph->Nearest({0.2f, 0, 0.1f}, walkable), nullptr);
}

TEST(GridGraphTest, RefusesMalformedAssets) {
  for (const char* text : {"", "corner 0 0", "edge 0 0\n..", "corner 0 0\n..\n..."}) {
    EXPECT_THROW(GridGraph::Parse("map", text), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace farland
