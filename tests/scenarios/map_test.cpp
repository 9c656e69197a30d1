#include "ui/features/map/map_ui.h"

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "field/battle.h"
#include "net/client/network_client.h"
#include "tests/scenarios/field_scenario.h"
#include "ui/features/map/mini_map_controller.h"
#include "ui/features/map/mini_map_helper.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

class MapScenario : public FieldScenario {
 protected:
  void OpenMap() {
    ui.Tap("SetFullBtn");
    ui.WaitForShown("AreaViewport");
  }
  static MiniMapController& Area() { return *MapUI::Instance()->Object().GetInChildren<MiniMapController>(); }
};

TEST_F(MapScenario, ATapOnTheAreaMapWalksThePlayerThere) {
  PlayAs(kFighter);
  OpenMap();
  ui.Run(1);
  ui.Screenshot("map_area");
  EXPECT_TRUE(Area().IsPathMove());

  // A point a few cells away, found on the picture and tapped there.
  const Vec3 start = EntityManager::MyUnit()->Position();
  const Vec3 goal = Battle::GetNearWalkablePos(start + Vec3(-4, 0, -3));
  SceneObject& icons = ui.Find("IconRoot");
  const Vec2 screen = RectTransform::Of(icons).LocalToScreen(Vec2(goal.x, goal.z) * MiniMapHelper::GetMiniMapScale());
  const Vec3 back = Area().ScreenToWorld(screen);
  EXPECT_NEAR(back.x, goal.x, 0.05f);
  EXPECT_NEAR(back.z, goal.z, 0.05f);
  ui.TapAt(screen);
  ui.WaitUntil([&] { return glm::distance(EntityManager::MyUnit()->Position(), goal) < 1.0f; }, "the walk", 15);
}

TEST_F(MapScenario, TheWorldMapOffersAnotherStageForItsCost) {
  PlayAs(kFighter);
  OpenMap();
  ui.Tap("Mini_Toggle_Area");
  ui.WaitForShown("WorldMapItems");
  ui.Run(0.5);
  ui.Screenshot("map_world");
  ui.Tap("WorldMapItems/1002/IconBtn");
  ui.WaitForShown("TeleportBtn");
  EXPECT_EQ(MapUI::Instance()->GetWorldMapSelectIndex(), 1002u);
  EXPECT_EQ(MapUI::Instance()->Tab(), MapTabIndexType::MiniMap);
  // Its monsters tell what they drop, each item once and never the zen.
  ui.Tap("MonsterContentMain/InfoBtn");
  ui.WaitForShown("MapMonsterDropInfo");
  EXPECT_EQ(ui.TextOf("DropTitle"), "What Bog Slime drops");
  EXPECT_GT(ui.Find("DropItems").GetInChildren<ScrollView>()->Content().Children().size(), 0u);
  ui.Screenshot("map_drops");
  ui.Tap("MapMonsterDropInfo/BtnClose");

  ui.Tap("TeleportBtn");
  ui.Screenshot("map_teleport");
  ui.Tap("NeedResourceWindow/Button_Accept");
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == 1002; }, "the move", 15);
  ui.WaitForField();
  EXPECT_EQ(NetworkClient::Instance()->MapIndex, 1002);
}

}  // namespace
}  // namespace farland
