/*
 * Drives agents that hold grid nodes, wait for one another and search for paths, on small maps
 * drawn as text. A test draws its map first, because node lookups go through the global graph. The
 * agents of a test share one manager that records who holds which node, so where one agent stands
 * changes where the next may go. Time passes through the fixture's frame loop or a direct engine
 * tick, and a path asked for is answered at the next tick.
 */
#include "solo/ai_occupied.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/navigation/navigation.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/geometry.h"

namespace farland::solo {
namespace {

using State = AIOccupied::State;
using Occupancy = AIOccupiedManager::OccuppiedType;

constexpr float kFrame = 0.02f;

// Agents on a small grid, stepped by hand as the processor steps them.
class AIOccupiedTest : public testing::Test {
 protected:
  // Rows from the highest z down; node (x, z) has its centre at (x + 0.5, z + 0.5).
  void Map(std::string_view rows) {
    // The rows are read through data() up to their terminating zero, so pass a whole string
    // literal, not a cut-out view. The new graph replaces the global one, so references got from
    // Node belong to the map drawn last.
    Navigation::SetGraph(
        std::make_shared<GridGraph>(GridGraph::Parse("test", std::string("corner 0 0\n") + rows.data())));
  }
  static Vec3 Cell(int x, int z) { return {x + 0.5f, 0, z + 0.5f}; }
  static const GridNode& Node(int x, int z) { return Navigation::Graph()->Nearest(Cell(x, z)); }

  // Agents live behind unique_ptr, so the returned reference stays valid while the vector grows.
  // The manager is set before the teleport so that the landing is entered in the shared registry;
  // asking for a held cell puts the agent elsewhere.
  AIOccupied& Agent(Vec3 at, float speed = 1) {
    auto& agent = *agents.emplace_back(std::make_unique<AIOccupied>(1.0f));
    agent.SetManager(manager);
    agent.SetSpeed(speed);
    agent.SetNpc(true);
    agent.Teleport(at, true);
    return agent;
  }
  // Frames until `seconds` have passed; every agent moves once a frame, in the order of making.
  void Run(float seconds) {
    // The tolerance keeps rounding in the summed frames from adding one more: 0.3 s gives 15
    // frames even if the sum ends a hair below 0.3.
    for (float passed = 0; passed < seconds - 1e-4f; passed += kFrame) {
      // Ticking first delivers the paths asked for since the last tick, so the agents can act on
      // them in this same frame.
      engine.Tick(kFrame);
      for (auto& agent : agents) agent->UpdateLogic(kFrame);
    }
  }

  // Members are destroyed in reverse order, so the agents go while the manager and the engine
  // still exist; keep them last.
  Engine engine;
  std::shared_ptr<AIOccupiedManager> manager = std::make_shared<AIOccupiedManager>();
  std::vector<std::unique_ptr<AIOccupied>> agents;
};

TEST_F(AIOccupiedTest, TheRegistryKeepsTheFirstLiveHolder) {
  Map("....\n");
  AIOccupied& first = Agent(Cell(0, 0));
  AIOccupied& second = Agent(Cell(3, 0));
  const GridNode& node = Node(1, 0);

  manager->EnterNode(&node, first);
  manager->EnterNode(&node, second);
  manager->LeaveNode(&node, second);
  EXPECT_EQ(manager->FindOccupied(node), &first) << "the second's leave must not free the first's node";
  EXPECT_FALSE(manager->IsOccupied(node, &first)) << "a node is not held against its own holder";
  EXPECT_TRUE(manager->IsOccupied(node, &second));

  // No LeaveNode is called here: disposal alone ends the hold, and that lets the second agent's
  // next EnterNode succeed.
  first.Dispose();
  EXPECT_FALSE(manager->IsOccupied(node, nullptr)) << "a holder being disposed counts as gone";
  manager->EnterNode(&node, second);
  EXPECT_EQ(manager->FindOccupied(node), &second);
}

TEST_F(AIOccupiedTest, GhostsWaitOnlyForGhosts) {
  Map("....\n");
  AIOccupied& normal = Agent(Cell(0, 0));
  AIOccupied& ghost = Agent(Cell(1, 0));
  ghost.SetGhost(true, false);
  AIOccupied& otherGhost = Agent(Cell(2, 0));
  otherGhost.SetGhost(true, false);
  AIOccupied& walker = Agent(Cell(3, 0));

  const struct {
    const AIOccupied& requester;
    const GridNode& node;
    bool waits;
  } cases[] = {
      {walker, Node(0, 0), true},      {walker, Node(1, 0), true}, {otherGhost, Node(1, 0), true},
      {otherGhost, Node(0, 0), false}, {ghost, Node(1, 0), false}, {normal, Node(3, 0), true},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(manager->IsWaitStopHere(entry.requester, entry.node), entry.waits)
        << "node " << entry.node.Index() << (entry.requester.isGhostMove() ? " for a ghost" : " for a normal agent");
  }
  EXPECT_EQ(manager->IsOccupiedType(Node(1, 0), &walker), Occupancy::GhostOccuppied);
  // The third argument names an agent to overlook; with the ghost left out, nobody holds the node.
  EXPECT_EQ(manager->IsOccupiedType(Node(1, 0), &walker, &ghost), Occupancy::None);
}

TEST_F(AIOccupiedTest, AHeldNodeCostsExactlyTenThousandMore) {
  Map("...\n");
  AIOccupied& mover = Agent(Cell(0, 0));
  const AIOccupiedTraversalProvider rule(&mover);
  const PathRequest path;
  // Measured before another agent lands on the node, so that agent alone accounts for the
  // difference between the two costs.
  const uint32_t free = rule.GetTraversalCost(path, Node(1, 0));
  Agent(Cell(1, 0));
  EXPECT_EQ(rule.GetTraversalCost(path, Node(1, 0)), free + AIOccupiedTraversalProvider::kOccupiedCost);

  AIStrictOccupiedTraversalProvider strict(&mover);
  EXPECT_FALSE(strict.CanTraverse(path, Node(1, 0)));
  strict.SetExceptor(agents.back().get());
  EXPECT_TRUE(strict.CanTraverse(path, Node(1, 0))) << "the exceptor's node is free to the strict rule";
  EXPECT_THROW(AIOccupiedTraversalProvider(nullptr), std::invalid_argument);
}

TEST_F(AIOccupiedTest, ATeleportOntoAHeldNodeLandsOnTheNearestFreeOne) {
  Map("...\n...\n");
  Agent(Cell(1, 0));
  AIOccupied& late = Agent(Cell(1, 0));
  // Cells (0, 0), (2, 0) and (1, 1) all lie one unit away, so the test does not fix which of them
  // is taken.
  EXPECT_NE(late.gridPosition(), Cell(1, 0));
  EXPECT_EQ(manager->FindOccupied(Navigation::Graph()->Nearest(late.gridPosition())), &late);
}

TEST_F(AIOccupiedTest, StepsTakeTheSameTimeStraightOrDiagonal) {
  Map("....\n....\n....\n....\n");
  // Both goals are three steps off, so both take 3 / 2 = 1.5 s although the diagonal is longer;
  // the checks at 1.4 s and 1.6 s bracket that.
  for (const Vec3& goal : {Cell(3, 0), Cell(3, 3)}) {
    AIOccupied& agent = Agent(Cell(0, 0), 2);
    std::vector<bool> arrivals;
    agent.onTargetReached = [&](bool trueArrived) { arrivals.push_back(trueArrived); };
    agent.SetDestination(goal);
    Run(1.4f);  // the path arrives at the start of the next frame
    EXPECT_TRUE(arrivals.empty()) << "three steps at two a second take 1.5 s";
    Run(0.2f);
    EXPECT_THAT(arrivals, testing::ElementsAre(true));
    EXPECT_EQ(agent.position(), goal);
    EXPECT_EQ(agent.GetState(), State::Idle);
    // Gives up the goal node and retires this agent before the next one starts; it stays in the
    // list, and Run goes on stepping it.
    agent.SetActivePathfind(false);
  }
}

TEST_F(AIOccupiedTest, AnAgentTakesTheNextNodeWhenItSetsOut) {
  Map("....\n");
  AIOccupied& agent = Agent(Cell(0, 0));
  std::vector<int> entered;
  agent.onChangedGridNode = [&](const GridNode& node) { entered.push_back(node.Index()); };
  agent.SetDestination(Cell(3, 0));
  Run(2 * kFrame);
  EXPECT_THAT(entered, testing::ElementsAre(1));
  EXPECT_EQ(manager->FindOccupied(Node(1, 0)), &agent);
  EXPECT_FALSE(manager->IsOccupied(Node(0, 0), nullptr)) << "it left the node behind";
  // The border between the nodes lies at x = 1, so the agent holds node 1 while its body is still
  // inside node 0.
  EXPECT_LT(agent.position().x, 1.0f);
}

TEST_F(AIOccupiedTest, FacingAgentsInACorridorWaitAndSearchAgain) {
  // Rows run from the highest z down, so the open corridor is z = 1. With five nodes the two meet
  // in the middle, and the left agent, made first and so stepped first, gets node 2.
  Map("#####\n.....\n#####\n");
  AIOccupied& left = Agent(Cell(0, 1));
  AIOccupied& right = Agent(Cell(4, 1));
  left.SetNpc(false);
  int leftSearches = 0, rightSearches = 0;
  left.onSearchPath = [&] { ++leftSearches; };
  right.onSearchPath = [&] { ++rightSearches; };
  left.SetDestination(Cell(4, 1));
  right.SetDestination(Cell(0, 1));
  Run(2.5f);
  EXPECT_EQ(left.GetState(), State::Waiting);
  EXPECT_EQ(right.GetState(), State::Waiting);
  EXPECT_EQ(left.gridPosition(), Cell(2, 1));
  EXPECT_EQ(right.gridPosition(), Cell(3, 1));
  // Counting restarts once both are stuck, so searches made on the way do not count. In 2 s a 0.4
  // s interval gives about five and a 1 s interval two; the bounds leave room for where the
  // interval stood.
  leftSearches = rightSearches = 0;
  Run(2.0f);
  EXPECT_GE(leftSearches, 4) << "a waiting player searches again every 0.4 s";
  EXPECT_LE(rightSearches, 2) << "a waiting NPC searches again every second";
}

TEST_F(AIOccupiedTest, AMoveThatCannotStartIsGivenUpAfterThreeSeconds) {
  Map("....\n");
  // Speed 0 keeps the agent in StartMoving, and the checks at 2.9 s and 3.1 s bracket the limit.
  // Giving up still calls onTargetReached, with false.
  AIOccupied& agent = Agent(Cell(0, 0), 0);
  std::vector<bool> arrivals;
  agent.onTargetReached = [&](bool trueArrived) { arrivals.push_back(trueArrived); };
  agent.SetDestination(Cell(3, 0));
  Run(2.9f);
  EXPECT_EQ(agent.GetState(), State::StartMoving);
  Run(0.2f);
  EXPECT_EQ(agent.GetState(), State::Idle);
  EXPECT_THAT(arrivals, testing::ElementsAre(false));
}

TEST_F(AIOccupiedTest, TheJoystickAimsAtTheNearestFreeNodeAlongItsDirection) {
  Map(".......#\n");
  AIOccupied& agent = Agent(Cell(0, 0));
  Agent(Cell(1, 0));
  Agent(Cell(2, 0));
  Vec3 actual;
  agent.SetDestinationDir({1, 0, 0}, actual);
  EXPECT_EQ(actual, Cell(3, 0)) << "blocked at the first and second nodes, free at the third";

  // Now nodes 1 to 6 are held and the seventh is a wall, so no distance along the direction is
  // free and the aim falls back to the free node nearest the far end.
  Agent(Cell(3, 0));
  Agent(Cell(4, 0));
  Agent(Cell(5, 0));
  Agent(Cell(6, 0));
  agent.SetDestinationDir({1, 0, 0}, actual);
  EXPECT_EQ(actual, agent.GetNearestUnoccupied(Cell(7, 0))) << "blocked along all seven";
}

TEST_F(AIOccupiedTest, AReservedStopEndsOnANodeCentre) {
  Map(".....\n");
  AIOccupied& agent = Agent(Cell(0, 0));
  agent.SetDestination(Cell(4, 0));
  // A step takes 1 s at this speed, so after 0.3 s the agent is between nodes 0 and 1 and the stop
  // has to wait for the centre of node 1.
  Run(0.3f);
  ASSERT_EQ(agent.GetState(), State::Moving);
  bool stopped = false;
  agent.Stop([&] { stopped = true; });
  EXPECT_FALSE(stopped) << "the step in progress is finished first";
  Run(1.0f);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(agent.position(), Cell(1, 0));
  EXPECT_EQ(agent.GetState(), State::Idle);
}

TEST_F(AIOccupiedTest, ATeleportDropsAStopAskedOfTheWalkBefore) {
  Map("......\n");
  AIOccupied& agent = Agent(Cell(0, 0));
  agent.SetDestination(Cell(2, 0));
  Run(0.3f);
  ASSERT_EQ(agent.GetState(), State::Moving);
  agent.Stop();
  agent.Teleport(Cell(0, 0), true);
  agent.SetDestination(Cell(5, 0));
  // Five steps take about 5 s. A stop left over from the first walk would end this one at node 1.
  Run(6);
  EXPECT_EQ(agent.position(), Cell(5, 0)) << "the new walk goes all the way";
}

TEST_F(AIOccupiedTest, SwitchingOffFreesTheNodeAtOnce) {
  Map("..\n");
  AIOccupied& agent = Agent(Cell(0, 0));
  agent.SetActivePathfind(false);
  EXPECT_FALSE(manager->IsOccupied(Node(0, 0), nullptr));
  EXPECT_EQ(Agent(Cell(0, 0)).gridPosition(), Cell(0, 0)) << "another agent may take it in the same frame";
}

TEST_F(AIOccupiedTest, ADestinationAtTheAgentNeedsNoSearch) {
  Map("..\n");
  AIOccupied& agent = Agent(Cell(0, 0));
  int searches = 0;
  agent.onSearchPath = [&] { ++searches; };
  // Success is reported although no search ran; passing true forces one even here.
  EXPECT_TRUE(agent.SearchPath(false));
  EXPECT_EQ(searches, 0);
  EXPECT_TRUE(agent.SearchPath(true));
  EXPECT_EQ(searches, 1);
}

TEST_F(AIOccupiedTest, APathFromFarBehindTheAgentIsDropped) {
  Map("......\n......\n......\n......\n......\n......\n");
  // The offsets from the start are (3, 4), exactly 5 units, and (1, 5), the root of 26 or about
  // 5.1, so the pairs lie on either side of the limit.
  for (const auto& [moved, taken] : {std::pair{Cell(3, 4), true}, std::pair{Cell(1, 5), false}}) {
    AIOccupied& agent = Agent(Cell(0, 0));
    agent.SetDestination(Cell(5, 0));
    agent.Teleport(moved, false);  // before the answer, which starts where the agent stood
    // Only the engine ticks, so the answer arrives without the agent taking a step that would
    // alter the distance.
    engine.Tick(kFrame);
    EXPECT_EQ(agent.hasPath(), taken) << "a start 5 units away is taken, one of 5.1 is not";
    agent.SetActivePathfind(false);
  }
}

}  // namespace
}  // namespace farland::solo
