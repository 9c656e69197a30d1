/*
 * Checks how the tool lays out a grid of whole-number cells around itself and fills it with pooled
 * effects or units. The pool's count of spawned objects shows what is alive, both after an
 * effect's time is up and after a second unit grid replaces the first.
 */
#include "tools/effect_performance_tool.h"

#include <gtest/gtest.h>

#include "engine/scene/layout.h"
#include "foundation/master_pool.h"
#include "tests/driver/ui_driver.h"

namespace farland {
namespace {

TEST(EffectPerformanceTool, GridsCellsAroundTheTool) {
  // The position loses its fraction towards zero and half the size is taken off: x starts at 10 -
  // 15 = -5 and ends at 24, z starts at -3 - 1 = -4 and ends at -3.
  const auto cells = EffectPerformanceTool::Cells({10.7f, 0, -3.2f}, 30, 2);
  ASSERT_EQ(cells.size(), 60u);
  EXPECT_EQ(cells.front(), std::pair(-5, -4));
  EXPECT_EQ(cells.back(), std::pair(24, -3));
  EXPECT_EQ(EffectPerformanceTool::Cells({}, 31, 31).size(), 30u * 30) << "an odd size gives a cell fewer";
  // Half of 1 is 0 in whole numbers, so there is no cell in that direction and the grid is empty.
  EXPECT_TRUE(EffectPerformanceTool::Cells({}, 1, 30).empty());
}

TEST(EffectPerformanceTool, SpawnsPooledEffectsForAWhileAndKeepsOnlyTheLatestUnits) {
  UiDriver ui;
  const TemplatePtr spark = Template::Decode("<Object/>", "spark.xml");
  const TemplatePtr unit = Template::Decode("<Object/>", "dummy.xml");
  EffectPerformanceTool& tool = SceneObject::Create("Tool").Add<EffectPerformanceTool>();
  tool.TargetPrefab = spark;
  tool.UnitPrefab = unit;
  tool.animations = {AnimatorController::Decode("<Animator><State name='idle'/></Animator>", "a.animator")};

  // Text that is no number leaves the scale at 1.
  tool.Check("4", "letters");
  EXPECT_EQ(tool.zScale, 1);
  tool.Check("4", "2");
  tool.CreateEffectCount();
  EXPECT_EQ(MasterPool::CountSpawned(spark), 4 * 2);
  ui.Run(3.2);
  EXPECT_EQ(MasterPool::CountSpawned(spark), 0) << "each effect goes back to the pool after 3 s";

  tool.CreateRandomEffect();
  EXPECT_EQ(MasterPool::CountSpawned(spark), 0) << "no effect is marked for the random grid";

  tool.unitXScale = tool.unitZScale = 4;
  tool.SetUnit();
  EXPECT_EQ(MasterPool::CountSpawned(unit), 16);
  // Four cells centred on 0 start at -2, and a unit stands in the middle of its cell, hence -1.5.
  EXPECT_EQ(tool.createdUnits.front()->Position(), Vec3(-1.5f, 0, -1.5f));
  tool.unitXScale = tool.unitZScale = 2;
  tool.SetUnit();
  EXPECT_EQ(MasterPool::CountSpawned(unit), 4) << "the earlier grid went back to the pool";
}

}  // namespace
}  // namespace farland
