#include "engine/animation/flip_book.h"
#include "engine/navigation/grid_graph.h"
#include "foundation/game_math.h"
#include "rules/directions.h"
#include "world/units/facing.h"

namespace farland {
namespace {

// A phone and a desk must decide alike, to the bit. The first directions are among those for which the C library's
// arctangent is a unit in the last place off; the next two fall exactly on a facing's border.
TEST(HeadingsAndCells, AreTheSameOnEveryProcessor) {
  struct Case {
    Vec3 direction;
    float heading;
    Direction facing;
    Facing onScreen;
    float angleFromForward;
  };
  const Case cases[] = {
      {{0x1.cccp+4f, 0, 0x1.b538p+6f}, 0x1.d84dcp+3f, Direction::UpLeft, Facing::Up, 0x1.d84dap+3f},
      {{-0x1.8a8p+3f, 0, 0x1.87ep+3f}, 0x1.3acf0ap+8f, Direction::Left, Facing::UpLeft, 0x1.6987b4p+5f},
      {{-0x1.19bp+5f, 0, -0x1.2fp+2f}, 0x1.065792p+8f, Direction::DownLeft, Facing::Left, 0x1.86a1b6p+6f},
      {{-0x1.8304p+6f, 0, -0x1.728p+3f}, 0x1.072d14p+8f, Direction::DownLeft, Facing::Left, 0x1.834bacp+6f},
      {{-0x1.8b4p+6f, 0, 0x1.f2p+4f}, 0x1.1f7be2p+8f, Direction::DownLeft, Facing::Left, 0x1.221074p+6f},
      {{1, 0, 0x1.a8279ap-2f}, 67.5f, Direction::Up, Facing::Right, 67.5f},
      {{0x1.a82798p-2f, 0, 1}, 22.5f, Direction::UpLeft, Facing::Up, 0x1.680004p+4f},
      {{-1, 0, -1}, 225, Direction::Down, Facing::DownLeft, 135},
      {{1e-30f, 0, -1}, 180, Direction::DownRight, Facing::Down, 180},
  };
  for (const auto& [direction, heading, facing, onScreen, angleFromForward] : cases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << direction.x << ", " << direction.z);
    EXPECT_EQ(HeadingOf(direction), heading);
    EXPECT_EQ(MakeDirection(HeadingOf(direction)), facing);
    EXPECT_EQ(Helpers::MakeDirection(Vec3(0), direction), facing);
    EXPECT_EQ(FacingOf({direction.x, direction.z}), onScreen);
    EXPECT_EQ(Math::Angle(Vec3(0, 0, 1), direction), angleFromForward);
  }

  // The nearest free cell, by the distance to its centre; the last point is as far from cells 1 and 6.
  const GridGraph graph = GridGraph::Parse("sample", "corner -2.5 1\n.#..\n##..\n....");
  const std::tuple<Vec3, int, Vec3> cells[] = {
      {{-1.5f, 0, 3.5f}, 8, {-1.5f, 0, 3.5f}}, {{-1.1f, 0, 2.9f}, 8, {-1.5f, 0, 2.5f}},
      {{0.3f, 0, 2.6f}, 6, {0.5f, 0, 2.5f}},   {{-3, 0, 0}, 0, {-3.5f, 0, 0.5f}},
      {{-1, 0, 2.5f}, 1, {-1.5f, 0, 2.5f}},
  };
  for (const auto& [point, nearest, centre] : cells) {
    SCOPED_TRACE(testing::Message() << point.x << ", " << point.z);
    EXPECT_EQ(graph.Nearest(point, NodeConstraint::Walkable())->Index(), nearest);
    EXPECT_EQ(FLM_Extentions::ToGridPosition(point), centre);
  }
}

}  // namespace
}  // namespace farland
