/*
 * Checks how the graph turns damage values into line points and how it tracks its smallest and
 * largest value, starting from the 20 sample values it creates for itself.
 */
#include "tools/damage_graph.h"

#include <gtest/gtest.h>

#include <cmath>

namespace farland {
namespace {

TEST(DamageGraph, PlotsEachValueToTheRightOfTheLast) {
  Engine engine;
  DamageGraph& graph = SceneObject::Create("Graph").Add<DamageGraph>();
  ASSERT_EQ(graph.Datas().size(), 20u);
  EXPECT_EQ(graph.LastX(), 500);
  const std::vector<Vec3>& points = graph.Object().Get<LineRenderer>()->Points();
  ASSERT_EQ(points.size(), 20u);
  // Points lie 25 apart and the first is at 25, so the twentieth is at 500, the LastX checked
  // above.
  for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i].x, 25.0f * (i + 1));
  for (const ExampleData& data : graph.Datas()) {
    EXPECT_GE(data.damage, 0);
    EXPECT_LT(data.damage, 50);
    EXPECT_GE(graph.ValueMax(), data.damage);
  }
  EXPECT_EQ(graph.GetDataYPosition(static_cast<float>(graph.ValueMax())), 300);
  EXPECT_EQ(graph.GetDataXPosition(graph.Datas()[3]) <= 700.f / 20 * 3, true) << "the first equal value counts";
  // Each place is 700 / 20 = 35 wide. A value that is not in the list counts as place -1, which
  // gives -35.
  EXPECT_EQ(graph.GetDataXPosition({-5}), -700.f / 20);
  EXPECT_EQ(graph.MaxCacheData(), 50);

  graph.ValueMin(0);
  graph.Calc({0});
  graph.Calc({7});
  EXPECT_EQ(graph.ValueMin(), 7) << "0 is never kept as the smallest";
  graph.ValueMax(0);
  EXPECT_FALSE(std::isfinite(graph.GetDataYPosition(3)));
}

}  // namespace
}  // namespace farland
