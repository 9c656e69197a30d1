/*
 * Checks the world's maps from loading to play: zones, navigation graphs, portals, quest
 * conditions and tap markers, then the plain data types behind them. The MapTest cases run on the
 * fixture's scene, and those that need a map call LoadStage first and then read the result through
 * Navigation, MapController or TriggerManagement. The cases declared with TEST need no scene and
 * work on values or on a temporary folder.
 */
#include <set>

#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "rules/device_rules.h"
#include "support/files.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"
#include "tests/world/map_fixture.h"
#include "ui/features/quest/state/quest_manager.h"
#include "world/map/arrange_data.h"
#include "world/map/battle_scene_controller.h"
#include "world/map/data_container.h"
#include "world/map/graph_export.h"
#include "world/map/map_controller.h"
#include "world/map/path_guider_controller.h"
#include "world/map/teleport_triggers.h"
#include "world/map/trigger_management.h"
#include "world/map/zone_data.h"

namespace farland {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using MapTest = MapFixture;

// Reads the zone from the graph node nearest to the point at height 0. It needs a loaded graph,
// since the node is dereferenced.
TBL::ZoneType ZoneAt(float x, float z) { return TBL::ZoneType{Navigation::Nearest({x, 0, z})->FarlandAreaType}; }

TEST_F(MapTest, ZonesSurviveTheMapsStartAndTheLastPointOnACellWins) {
  LoadStage(kField);
  EXPECT_EQ(ZoneAt(-24, 0), TBL::ZoneType_Safety);
  EXPECT_EQ(ZoneAt(0, 0), TBL::ZoneType_Normal);
  EXPECT_EQ(ZoneAt(20, 14), TBL::ZoneType_Battle);

  // Both points lie in the cell around (12.5, -3.5), with the JSON y used as the world's z. The
  // Safety read back below therefore comes from the second entry.
  const std::string zones = R"({"Data": [{"type": 3, "x": 12.4, "y": -3.6}, {"type": 2, "x": 12.9, "y": -3.1}]})";
  // Data for a map other than the loaded one must leave the current graph alone.
  ApplyZoneData(zones, "map_town");
  EXPECT_EQ(ZoneAt(0, 0), TBL::ZoneType_Normal);
  // Applying zones replaces the old ones instead of merging. This JSON has no defaultArea, so (0,
  // 0) drops from Normal to None.
  ApplyZoneData(zones, "map_field");
  EXPECT_EQ(ZoneAt(12.5f, -3.5f), TBL::ZoneType_Safety);
  EXPECT_EQ(ZoneAt(0, 0), TBL::ZoneType_None);
}

TEST_F(MapTest, AMapLoadsWithoutZonesThatAreDamagedOrMissing) {
  const auto file = FLM_Extentions::GetZoneDataPath("map_town_zone", ".json");
  ExpectLoggedError("The zone data of map_town is malformed");
  // The texts are cut off, not an object, and an object with a bad entry in Data. The last has a
  // readable defaultArea, yet the zone stays None: a damaged file is refused as a whole.
  for (const char* damaged : {R"({"defaultArea": 2, "Da)", "[]", R"({"defaultArea": 2, "Data": [4]})"}) {
    ASSERT_TRUE(WriteFileAtomically(file, damaged));
    LoadStage(kTown);
    EXPECT_EQ(ZoneAt(0, 0), TBL::ZoneType_None) << damaged;
  }

  std::filesystem::remove(file);
  LoadStage(kTown);
  EXPECT_THAT(LoggedText(), HasSubstr("map_town_zone of map_town is missing"));
  EXPECT_TRUE(TriggerManagement::instance());
}

TEST_F(MapTest, AMapWhoseGraphIsMissingOrMalformedDoesNotWalkOnTheLastOne) {
  for (const std::string graph : {"nowhere/graph", "settings/log"}) {
    // A good graph is loaded first, so that a failed load has something to clear. Keeping it would
    // let units walk on the wrong map.
    LoadStage(kTown);
    ExpectLoggedError("The navigation graph of broken");
    Place("<MapController map='broken' graph='" + graph + "'/>");
    ui.Step();
    EXPECT_EQ(Navigation::Graph(), nullptr) << graph;
  }
}

TEST_F(MapTest, ASecondControllerOfAMapTakesItsPlaceAndShiftsItsGraph) {
  LoadStage(kTown);
  const Ref<MapController> first = MapController::FindController("map_town");
  const Vec3 corner = first->navGraph()->Corner();
  SceneObject& second = Place("<MapController map='map_town' graph='map_town/graph' position='10 0 -20'/>");
  ui.Step();
  EXPECT_EQ(Navigation::Graph()->Corner(), corner + Vec3(10, 0, -20));

  // The first controller goes after the second has taken over the name, so its removal must not
  // take the newer entry with it.
  first->Object().DestroyNow();
  EXPECT_EQ(MapController::FindController("map_town"), second.Get<MapController>());
}

TEST_F(MapTest, APortalOpensOnlyWhileThePlayerIsNear) {
  LoadStage(kField);
  const auto portal = TriggerManagement::instance()->GetTriggerListByType<NearScaleIconTrigger>().at(0);
  EXPECT_THAT(TriggerManagement::instance()->GetTriggerListByType<TelpoertTriggerBase>(), ::testing::IsEmpty());
  // Puts a unit on the portal's spot and runs 0.4 seconds, so that the portal can notice it. Of
  // the two layers used here, 20 opens it and 10 does not.
  const auto arrive = [&](int layer) -> SceneObject& {
    SceneObject& unit = Place(fmt::format("<CapsuleCollider layer='{}' position='-24 0 0'/>", layer));
    ui.Run(0.4);
    return unit;
  };

  arrive(10);
  EXPECT_FALSE(portal->Executeable());
  SceneObject& player = arrive(20);
  EXPECT_TRUE(portal->Executeable());

  const Ref<SceneObject> icon = portal->Object().Find("ScaleIcon");
  EXPECT_FLOAT_EQ(icon->LocalScale().x, 1.25f);
  const Ref<Camera> camera = Camera::Main();
  // The ray through the icon's place on screen must hit the icon itself, or a tap on it would land
  // on something else.
  const auto hit = Physics::Raycast(camera->ScreenRay(camera->WorldToScreen(icon->Position())));
  EXPECT_EQ(hit.value().Object, icon);

  // The player is switched off without moving away, and the portal still has to close. The unit on
  // layer 10 is still standing there and must not hold it open.
  player.SetActive(false);
  player.SetLayer(10);
  ui.Run(0.4);
  EXPECT_FALSE(portal->Executeable());
}

TEST_F(MapTest, QuestConditionsCountOnlyTheQuestsThatThePlayerHas) {
  constexpr int kDone = 1, kOpen = 2, kUnknown = 3;
  QuestManager::MakeInstance().AddQuestInfo(Share(QuestInfo{.QuestIndex = kDone, .CompletedState = true}));
  QuestManager::Instance()->AddQuestInfo(Share(QuestInfo{.QuestIndex = kOpen}));
  using enum ListOperator;
  using enum TriggerQuestStatus;

  // Each letter of an expected string answers one of these lists, in order. Under COMPLETE with
  // And, the first list holds because the unknown quest is skipped, and the last because no quest
  // is left to fail. With Or, the last list does not hold, as no quest is left to succeed.
  const std::vector<int32_t> lists[] = {{kDone, kUnknown}, {kOpen}, {kDone, kOpen}, {kUnknown}};
  const std::tuple<TriggerQuestStatus, ListOperator, std::string_view> cases[] = {
      {COMPLETE, And, "ynny"}, {COMPLETE, Or, "ynyn"}, {IN_PROGRESS, And, "nyny"}, {IN_PROGRESS, Or, "ynny"}};
  for (const auto& [status, op, expected] : cases) {
    std::string holds;
    for (const auto& list : lists) {
      const bool result = QuestCondition{op, status, list, true}.Executeable();
      // The last member is the wanted answer, so false must turn every result round.
      EXPECT_NE((QuestCondition{op, status, list, false}.Executeable()), result);
      holds += result ? 'y' : 'n';
    }
    EXPECT_EQ(holds, expected) << EnumName(status) << " " << EnumName(op);
  }
  EXPECT_TRUE(QuestCondition().Executeable());
}

TEST_F(MapTest, TheTapMarkersStayUntilArrivalOrForASecond) {
  BattleSceneController& scene = *BattleSceneController::Instance();
  scene.MoveTouchPoint({4, 0, 0});
  // The marker is at x 4: a player 1.5 away leaves it on, and one at distance 1 counts as arrived.
  scene.OffViewTouch(true, 2.5f, 0);
  EXPECT_EQ(scene.GetViewTouchPos(), Vec3(4, 0.01f, 0));
  scene.OffViewTouch(true, 3, 0);
  EXPECT_FALSE(scene.IsPlayingViewTouch());

  // The ring shrinks into place once for each tap, and the halo round it keeps breathing until the marker goes.
  scene.MoveTouchPoint({4, 0, 0});
  const Ref<SceneObject> marker = SceneObject::FindAnywhere("TouchPoint");
  ASSERT_TRUE(marker);
  const SceneObject& ring = *marker->Find("Ring");
  const SceneObject& halo = *marker->Find("Stay");
  std::set<float> haloScales;
  for (int frame = 0; frame < 90; ++frame) {
    ui.Run(1.0 / 60);
    // Samples run from about 0.77 to 1.5 seconds. A halo that froze after one second would give
    // some 15 different scales, short of the 20 asked for below.
    if (frame >= 45) haloScales.insert(halo.LocalScale().x);
  }
  EXPECT_FLOAT_EQ(ring.LocalScale().x, 1);
  EXPECT_GT(haloScales.size(), 20u) << "the halo stood still after its first second";
  EXPECT_GT(*haloScales.rbegin() - *haloScales.begin(), 0.2f);
  scene.MoveTouchPoint({6, 0, 0});
  ui.Run(1.0 / 60);
  EXPECT_GT(ring.LocalScale().x, 1.5f) << "a second tap did not start the ring again";
  scene.OffViewTouch(false, 0, 0);

  // The second tap comes 0.7 seconds after the first and starts the time again. The marker is thus
  // still there 1.4 seconds after the first tap, and gone 1.1 seconds after the second.
  for (int tap = 0; tap < 2; ++tap) {
    scene.UnWalkableTouchPoint({1, 0, 1});
    ui.Run(0.7);
  }
  EXPECT_TRUE(SceneObject::FindAnywhere("UnwalkableTouchPoint"));
  ui.Run(0.4);
  EXPECT_FALSE(SceneObject::FindAnywhere("UnwalkableTouchPoint"));
}

TEST(PathGuideTest, LegsEndOnTheFirstCornerThatMakesThemLongEnough) {
  // A leg of 14 is too short, so the first one goes on to (14, 2) and the next passes (14, 16) to
  // end at (14, 17), 15 away. The last corner is kept although its leg is only 6, and heights
  // become 0.
  const std::vector<Vec3> corners{{0, 1, 0}, {14, 1, 0}, {14, 1, 2}, {14, 1, 16}, {14, 1, 17}, {20, 1, 17}};
  EXPECT_THAT(PathGuiderController::CaluateDestinationList(corners),
              ElementsAre(Vec3(14, 0, 2), Vec3(14, 0, 17), Vec3(20, 0, 17)));
}

TEST(ArrangeDataTest, ReadsPlacementsWithTheirDefaultsAndRefusesWhatIsNoRecord) {
  const auto save = NPCDataSave::Parse(
      R"({"npcSpawnDatas": [{"npcIndex": 7, "rotation": 3, "x": 1, "z": 2, "multiplePos": [[4, 0, 5], [9]]}]})");
  NPCData placement = save.value().npcSpawnDatas.at(0);
  EXPECT_EQ(placement.npcCount, 1);
  EXPECT_TRUE(placement.groupAutoSpawn);
  // Rotation counts steps of 45 degrees, so 3 gives 135.
  EXPECT_EQ(placement.DirectionToRotation(), 135);
  EXPECT_FALSE(save->mapUsedNpcList);

  // (1, 0, 2) is the placement's own spot and is not added. (4, 0, 5) is already in the JSON, and
  // one removal leaves no copy of it. The incomplete [9] yields no point.
  for (const Vec3& point : {Vec3(1, 0, 2), Vec3(4, 0, 5), Vec3(6, 0, 6)}) placement.AddMultiplePos(point);
  placement.RemoveMultiplePos({4, 0, 5});
  EXPECT_THAT(placement.MultiplePos(), ElementsAre(Vec3(6, 0, 6)));

  for (const char* text : {"", "{", "[]", R"({"npcSpawnDatas": [1]})", R"({"spawnPoints": {}})"}) {
    EXPECT_FALSE(NPCDataSave::Parse(text)) << text;
  }
}

TEST(DataContainerTest, KeepsTheFirstRecordOfEachKeyInOrder) {
  DataContainer<int32_t, SpawnPointData> points;
  // The third record repeats key 5 and is dropped, so x 1 stays. The list comes back in the order
  // of loading, not sorted by key.
  points.LoadList({{.index = 5, .x = 1}, {.index = 2, .x = 2}, {.index = 5, .x = 3}}, &SpawnPointData::index);
  std::vector<SpawnPointData> list;
  points.CopyToList(list);
  EXPECT_THAT(list, ElementsAre(::testing::Field(&SpawnPointData::x, 1), ::testing::Field(&SpawnPointData::x, 2)));
}

TEST(GraphExportTest, LoadsAMapByItsExactNameAndReportsDamage) {
  const TempFolder temp;
  const std::filesystem::path folder = temp / "graphs";
  const SerializedAstarGraph cave{"cave", {{0, 0.5f, -1.5f, true}, {1, 1.5f, -1.5f, false}}, 2, 1};
  // Only cave_deep is saved at first, so asking for cave must throw instead of accepting a name
  // that merely begins the same.
  SerializedAstarGraph::SaveToFile({"cave_deep"}, folder);
  EXPECT_THROW(SerializedAstarGraph::LoadAstarData(folder, "cave"), std::runtime_error);

  SerializedAstarGraph::SaveToFile(cave, folder);
  // A .bytes file that is no graph must not disturb loading, and LoadAllAstarData still counts
  // two.
  ASSERT_TRUE(WriteFileAtomically(folder / "table.bytes", "other"));
  EXPECT_EQ(SerializedAstarGraph::LoadAstarData(folder, "cave"), cave);
  EXPECT_EQ(SerializedAstarGraph::LoadAllAstarData(folder).size(), 2);

  ASSERT_TRUE(WriteFileAtomically(folder / "cave_navGraph.bytes", "cut"));
  EXPECT_THROW(SerializedAstarGraph::LoadAstarData(folder, "cave"), std::runtime_error);
}

}  // namespace
}  // namespace farland
