/*
 * Covers three editor tools: the validator that colours and words problems with trigger indexes,
 * the path helpers, and the exporters that write map points to text files. The validator tests
 * look indexes up in small tables loaded by the fixture. The export tests build a scene, let an
 * engine tick start the exporters, and read the files back from a temporary working folder.
 */
#include "tools/trigger_validator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/tables/table_set.h"
#include "engine/device/device.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "rules/scene_layers.h"
#include "tests/data/tables/sample_tables.h"
#include "tools/map_point_export.h"

namespace farland {
namespace {

namespace fs = std::filesystem;

class TriggerValidatorTest : public testing::Test {
 protected:
  // The sample tables go in first, then the quest and teleport tables are set to rows the tests
  // know. Teleport 1001 leads to a stage that exists, and 77 to stage 4242, which does not.
  TriggerValidatorTest() {
    LoadSampleTables();
    TableSet::Current().Load("FLM_Quest", R"({"Quest": [{"Index": 5}, {"Index": 6}]})");
    TableSet::Current().Load("FLM_Teleport", R"({"Teleport": [{"Index": 1001, "StageIndex": 1001},
                                                             {"Index": 77, "StageIndex": 4242}]})");
  }

  Engine engine;
};

TEST_F(TriggerValidatorTest, ColoursAndWarnsAboutIndexesThatTheTablesLack) {
  EXPECT_EQ(TriggerValidator::EventValidColor(3), TriggerValidator::kValid);
  EXPECT_EQ(TriggerValidator::EventValidColor(0), TriggerValidator::kUnset);

  using List = std::vector<int32_t>;
  // An empty list counts as valid: no quest is named, so none can be missing.
  EXPECT_EQ(TriggerValidator::QuestValidColor(List{}), TriggerValidator::kValid);
  EXPECT_EQ(TriggerValidator::QuestValidColor(List{5, 6}), TriggerValidator::kValid);
  EXPECT_EQ(TriggerValidator::QuestValidColor(List{5, 999999}), TriggerValidator::kInvalid);
  EXPECT_EQ(TriggerValidator::QuestWarning(List{}), std::nullopt);
  // The first bad entry decides the warning. With 0 ahead of 999999 it speaks of an unset index;
  // with the two swapped it names 999999.
  EXPECT_EQ(TriggerValidator::QuestWarning(List{5, 0, 999999}), " [경고] 설정되지 않은 퀘스트 인덱스가 있습니다. ");
  EXPECT_EQ(TriggerValidator::QuestWarning(List{5, 999999, 0}), " [경고] 999999는 테이블에 없는 퀘스트 인덱스입니다.");

  EXPECT_EQ(TriggerValidator::ValidateTeleportIndexMessage(0), "텔레포트 인덱스를 입력하세요");
  EXPECT_EQ(TriggerValidator::ValidateTeleportIndexMessage(5), "텔레포트 인덱스 5 가 존재하지 않습니다. ");
  EXPECT_EQ(TriggerValidator::ValidateTeleportIndexMessage(1001),
            "텔포 인덱스 1001(" + TableManager::GetLocaleMessage("Stage_Town") + ")");
  EXPECT_NE(TableManager::GetLocaleMessage("Stage_Town"), "Stage_Town") << "the stage's name is a text";
  EXPECT_EQ(TriggerValidator::ValidateTeleportIndexMessage(77), "스테이지(4242) 로드 실패함.(테이블 확인!)");
  // The colour looks only at the teleport's own row, so 77 is valid here although its message
  // above reports that the stage fails to load.
  EXPECT_EQ(TriggerValidator::ValidateTeleportIndexColor(77), TriggerValidator::kValid);
  EXPECT_EQ(TriggerValidator::ValidateTeleportIndexColor(0), TriggerValidator::kInvalid);
  EXPECT_EQ(TriggerValidator::ValidateTeleportIndexColor(5), TriggerValidator::kInvalid);
}

TEST(PathExtend, GivesForwardSlashesAndProjectPaths) {
  Engine engine;
  EXPECT_EQ(PathExtend::GetFullPath("a\\b/c.txt").find('\\'), std::string::npos);
  EXPECT_TRUE(PathExtend::GetFullPath("a\\b/c.txt").ends_with("/a/b/c.txt"));
  // Going to the full path and back must give the same path under "Assets/", whether or not the
  // file exists.
  for (const char* path : {"Maps/town.xml", "x", "deep/er/file"}) {
    EXPECT_EQ(PathExtend::FullPathToPorjectPath(PathExtend::GetFullPath(path)), std::string("Assets/") + path);
  }
}

// Runs in a project folder of its own, since the exports go into the working folder's project.
class MapPointExportTest : public testing::Test {
 protected:
  // The old working folder is read before the change. The destructor's body goes back to it before
  // the members are destroyed, so the temporary folder is no longer in use when it is removed.
  MapPointExportTest() : _previous(fs::current_path()) { fs::current_path(project.Path()); }
  ~MapPointExportTest() override { fs::current_path(_previous); }

  // A file that is missing reads as "", so an export that wrote nothing fails the comparison
  // instead of stopping the test.
  static std::string Read(const char* file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TempFolder project;
  Engine engine;

 private:
  fs::path _previous;
};

TEST_F(MapPointExportTest, AppendsGroundPointsAndColliderBlocks) {
  SceneObject& base = SceneObject::Create("Spawns");
  SceneObject::Create("A", &base).SetLocalPosition({1.5f, 0, -2.25f});
  // Even this small height takes the object off the ground, so it has no line in the expected
  // text.
  SceneObject::Create("Raised", &base).SetLocalPosition({3, 0.0001f, 3});
  SceneObject& group = SceneObject::Create("Group", &base);
  group.SetLocalPosition({10, 0, 0});
  // Points are written in world coordinates: 0.1 inside a group at 10 becomes 10.1.
  SceneObject::Create("B", &group).SetLocalPosition({0.1f, 0, 1.0f / 3});

  SpawnPointMaker& spawns = SceneObject::Create("Maker").Add<SpawnPointMaker>();
  // The base must be set before the tick, which is what makes the component write its file.
  spawns._SpawnPointBase = &base;
  engine.Tick(0.02);
  // Each line is x and z, parents before their children, and the base itself comes first.
  const std::string once = "0,0\n1.5,-2.25\n10,0\n10.1,0.3333333\n";
  EXPECT_EQ(Read(SpawnPointMaker::kFile), once);
  spawns.MakeTxt();
  EXPECT_EQ(Read(SpawnPointMaker::kFile), once + once) << "a second run appends";

  SceneObject& map = SceneObject::Create("Map");
  map.SetLocalPosition({-4, 0, 0});
  SceneObject& floor = SceneObject::Create("Floor", &map);
  floor.SetLocalPosition({1, 0, 1});
  floor.SetLayer(LayerNumber(SceneLayer::Tile));
  SceneObject& drawn = SceneObject::Create("Drawn", &map);
  drawn.SetLocalPosition({3, 0, 3});
  drawn.Add<SpriteRenderer>();
  SceneObject& wall = SceneObject::Create("Wall", &map);
  // World x is -4 + 6 = 2, which gives the line "2,5". The height of 1 does not leave the wall
  // out, unlike a raised spawn point, and neither does the collider it already has.
  wall.SetLocalPosition({6, 1, 5});
  wall.Add<BoxCollider>();
  SceneObject::Create("Block", &map).SetLocalPosition({7, 0, 2});
  ColliderMapMaker& colliders = SceneObject::Create("Blocks").Add<ColliderMapMaker>();
  colliders._MapBase = &map;
  // A maker without a base must get through the tick without harm.
  SceneObject::Create("NoBase").Add<SpawnPointMaker>();
  engine.Tick(0.02);
  // Tiles and what is drawn stay as they are; every other block gets its box, the base included.
  EXPECT_EQ(Read(ColliderMapMaker::kFile), "-4,0\n2,5\n3,2\n");
  EXPECT_FALSE(floor.Get<BoxCollider>());
  EXPECT_FALSE(drawn.Get<BoxCollider>());
}

}  // namespace
}  // namespace farland
