/*
 * Checks the debug grid twice: first as bare line segments computed without a scene, then as
 * objects that a component on the main camera puts into a running world and takes away again.
 */
#include "tools/draw_line.h"

#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "tests/scenarios/field_scenario.h"

namespace farland {
namespace {

TEST(DrawLine, LaysOutTheGridAndTheAxes) {
  Engine engine;
  const DrawLine grid;
  const std::vector<DrawLine::Segment> lines = grid.DrawGridInXZPlane(50, 1);
  ASSERT_EQ(lines.size(), 2u * 101);
  EXPECT_EQ(lines[0].from, Vec3(-50, 0.1f, 50));
  EXPECT_EQ(lines[0].to, Vec3(-50, 0.1f, -50));
  EXPECT_EQ(lines[100].from.x, 50);
  EXPECT_EQ(lines[101].from, Vec3(-50, 0.1f, 50));
  EXPECT_EQ(lines[101].to, Vec3(50, 0.1f, 50));
  EXPECT_EQ(lines[201].from.z, -50);

  const std::vector<DrawLine::Segment> origin = grid.DrawGridInXZPlane(0, 1);
  ASSERT_EQ(origin.size(), 2u) << "one line along each axis through the origin";
  EXPECT_EQ(origin[0].from, Vec3(0, 0.1f, 0));

  const std::vector<DrawLine::Segment> axes = DrawLine::DrawAxis(2);
  ASSERT_EQ(axes.size(), 3u);
  EXPECT_EQ(axes[1].to, Vec3(0, 2, 0));
  EXPECT_EQ(axes[2].color, Color::Bytes(0, 0, 255));
}

TEST_F(FieldScenario, DebugGridLinesLieOverTheTown) {
  PlayAs(kFighter);
  WaitUntilFree();
  DrawLine& grid = Camera::Main()->Object().Add<DrawLine>();
  ui.Run(0.3);
  const Ref<SceneObject> lines = SceneObject::FindAnywhere("GridLines");
  ASSERT_TRUE(lines);
  // One child for each segment of the default grid: 2 * 101 = 202.
  EXPECT_EQ(lines->ChildCount(), 202);
  ui.Screenshot("debug_grid");

  grid.SetEnabled(false);
  ui.Run(0.1);
  EXPECT_FALSE(SceneObject::FindAnywhere("GridLines")) << "the grid goes with its component";
}

}  // namespace
}  // namespace farland
