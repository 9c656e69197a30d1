#include "ui/features/map/view/map_ui.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/toggle.h"
#include "engine/canvas/widgets.h"
#include "engine/render/screen.h"
#include "field/battle.h"
#include "net/client/network_client.h"
#include "protocol/messages/field_unit.h"
#include "protocol/messages/party_records.h"
#include "rules/directions.h"
#include "tests/scenarios/field_scenario.h"
#include "ui/features/map/view/difficulty_guider.h"
#include "ui/features/map/view/map_dragger.h"
#include "ui/features/map/view/mini_map_controller.h"
#include "ui/features/map/view/mini_map_helper.h"
#include "ui/features/map/view/mini_map_markers.h"
#include "ui/features/map/view/mini_map_ui.h"
#include "ui/features/map/view/mini_map_ui_guider.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/framework/battle_ui_controller.h"
#include "world/entities/entity_manager.h"
#include "world/map/path_guider_controller.h"
#include "world/map/walkable.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr int32_t kGatekeeper = 10011, kWarden = 20011;

class MapScenario : public FieldScenario {
 protected:
  void OpenMap() {
    ui.Tap("SetFullBtn");
    ui.WaitForShown("AreaViewport");
  }
  static MiniMapController& Area() { return *MapUI::Instance()->Object().GetInChildren<MiniMapController>(); }
  static MiniMapUIGuider& Arrows() { return Area().Guider(); }
  Vec3 PictureLocal() { return ui.Find("MapContent").LocalPosition(); }
  // The brightest channel of what `drawn` puts on the screen.
  int Brightest(SceneObject& drawn) {
    const std::vector<Vec2> points = PixelsDrawnBy(ui, drawn, RectTransform::Of(drawn).ScreenRect());
    const Bitmap shown = ui.Capture();
    int most = 0;
    for (const Vec2& point : points) {
      const Pixel& pixel = shown.At(static_cast<int>(point.x), shown.height - 1 - static_cast<int>(point.y));
      most = std::max({most, static_cast<int>(pixel.r), static_cast<int>(pixel.g), static_cast<int>(pixel.b)});
    }
    return most;
  }
};

TEST_F(MapScenario, ATapOnTheAreaMapWalksThePlayerThere) {
  PlayAs(kFighter);
  OpenMap();
  EXPECT_FALSE(ui.IsShown("MiniMapInfo"));  // folded on opening
  ui.Tap("MapUI/FoldBtn");
  ui.WaitForShown("NPCContentMain");
  ui.Run(1);
  ui.Screenshot("area_map");
  EXPECT_TRUE(Area().IsPathMove());

  // A point a few cells away, found on the picture and tapped there.
  const Vec3 start = EntityManager::MyUnit()->Position();
  const Vec3 goal = GetNearWalkablePos(start + Vec3(-4, 0, -3));
  SceneObject& icons = ui.Find("IconRoot");
  const Vec2 screen = RectTransform::Of(icons).LocalToScreen(Vec2(goal.x, goal.z) * MiniMapHelper::GetMiniMapScale());
  const Vec3 back = Area().ScreenToWorld(screen);
  EXPECT_NEAR(back.x, goal.x, 0.05f);
  EXPECT_NEAR(back.z, goal.z, 0.05f);
  ui.TapAt(screen);
  // The path is marked on the picture, and its marks go as the player passes them.
  ui.WaitUntil([] { return Arrows().Count() > 0; }, "the guide arrows");
  const int laid = Arrows().Count();
  ui.WaitUntil([&] { return Arrows().Count() < laid; }, "a passed arrow", 15);
  ui.WaitUntil([&] { return glm::distance(EntityManager::MyUnit()->Position(), goal) < 1.0f; }, "the walk", 15);
  ui.WaitUntil([] { return Arrows().Count() == 0; }, "the arrows of the finished walk");
}

// A point behind a house or the inn, or beside one, is walked to round it, not stopped short against its wall; each
// walk starts where the last ended, so the ways cross the town. The notice of the walk stands clear of the map's panel.
TEST_F(MapScenario, ATapBehindAHouseWalksRoundIt) {
  PlayAs(kFighter);
  OpenMap();
  ui.Run(0.5);
  const PathGuiderController& guide = *PathGuiderController::Instance();
  // The middle cells of the town's houses and inns, each five cells square.
  const Vec3 buildings[] = {{-11.5f, 0, 14.5f}, {13.5f, 0, 13.5f}, {6.5f, 0, 12.5f},
                            {-14.5f, 0, 6.5f},  {11.5f, 0, 6.5f},  {11.5f, 0, -10.5f}};
  // Just behind it on the screen, beside it, and in front.
  const Vec3 sides[] = {{0, 0, 3}, {3, 0, 0}, {0, 0, -3}};
  bool pictured = false;
  for (const Vec3& building : buildings) {
    for (const Vec3& side : sides) {
      const Vec3 goal = building + side;
      SCOPED_TRACE(testing::Message() << goal.x << ", " << goal.z);
      ASSERT_EQ(GetNearWalkablePos(goal), goal) << "not a walkable cell";
      Area().MoveToCenterPosition(goal.x, goal.z);
      ui.Run(0.3);
      const Vec2 screen =
          RectTransform::Of(ui.Find("IconRoot")).LocalToScreen(Vec2(goal.x, goal.z) * MiniMapHelper::GetMiniMapScale());
      ASSERT_TRUE(RectTransform::Of(ui.Find("AreaViewport")).ScreenRect().Contains(screen));
      ui.TapAt(screen);
      ui.WaitUntil([&] { return guide.IsMove(); }, "the walk");
      ui.Run(0.5);
      if (!std::exchange(pictured, true)) ui.Screenshot("area_map_walk");
      ASSERT_TRUE(ui.IsShown("MoveNotice"));
      EXPECT_FALSE(RectTransform::Of(ui.Find("MoveNotice"))
                       .ScreenRect()
                       .Overlaps(RectTransform::Of(ui.Find("MapUI/Base")).ScreenRect()));
      ui.WaitUntil([&] { return !guide.IsMove(); }, "the end of the walk", 40);
      ui.WaitUntil([&] { return !Me().IsMoving(); }, "the last steps", 10);
      EXPECT_LT(Helpers::GetDistanceXZ(Me().Position(), goal), 0.5f);
    }
  }
}

// The map button beside the minimap hides and shows it, its look telling which; after the minimap's own fold it
// unfolds.
TEST_F(MapScenario, TheMapButtonHidesAndShowsTheMinimap) {
  PlayAs(kFighter);
  const auto expectMinimap = [&](bool shown, std::string_view after) {
    ui.Run(0.3);
    EXPECT_EQ(ui.IsShown("MiniMap/Map"), shown) << after;
    EXPECT_EQ(ui.IsShown("MinimapOn"), shown) << after;
    EXPECT_EQ(ui.IsShown("MinimapOff"), !shown) << after;
  };
  expectMinimap(true, "the start");
  ui.Tap("MiniMapToggle");
  expectMinimap(false, "a tap");
  ui.Screenshot("minimap_hidden");
  ui.Tap("MiniMapToggle");
  expectMinimap(true, "a second tap");

  ui.Tap("MiniMap/FoldBtn");
  expectMinimap(false, "the fold");
  ui.Tap("MiniMapToggle");
  expectMinimap(true, "a tap after the fold");
}

// A walk that the guide is asked for, and one that stops, take the named NPC off the area map.
TEST_F(MapScenario, AGuidedWalkAskedForOrStoppedTakesTheNamedNpcAway) {
  PlayAs(kFighter);
  OpenMap();
  ui.Tap("MapUI/FoldBtn");
  ui.WaitForShown("NPCContentMain");
  ui.Run(0.5);
  const auto name = [&] {
    ui.Tap(*MapUI::Instance()->GetNpcListItem(kGatekeeper)->Find("InfoBtn"));
    ui.WaitForShown("NPCNameSelect");
  };
  PathGuiderController& guide = *PathGuiderController::Instance();
  name();
  guide.Create(Me().Position(), true, false);  // a quest walk's flag, and no walk
  EXPECT_FALSE(ui.IsShown("NPCNameSelect"));
  name();
  guide.Stop(false);
  EXPECT_FALSE(ui.IsShown("NPCNameSelect"));
}

// The picture is laid out anew for every window shape; a tap must land where the player sees the ground, in either
// frame: the drawn arrow reads back as the player's own place, and a tapped point is where the walk ends. The first
// tap comes while the halt of entering the field still holds, and is walked once it lifts.
TEST_F(MapScenario, ATapLandsWhereItIsSeenWhateverTheWindowsShape) {
  struct Case {
    int width, height;
    bool fullScreen;
  };
  constexpr Case kCases[] = {
      {1280, 720, false}, {2400, 1080, false}, {1024, 768, false}, {1920, 1080, true}, {960, 720, true}};
  PlayAs(kFighter);
  const struct Restore {
    ~Restore() { Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight); }
  } restore;
  Vec3 offset(-4, 0, -3);
  for (const Case& shape : kCases) {
    SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << (shape.fullScreen ? " full" : " small"));
    if (Screen::Width() != shape.width || Screen::Height() != shape.height) Screen::SetSize(shape.width, shape.height);
    OpenMap();
    if (shape.fullScreen) ui.Tap("FullScreenBtn");
    ui.Run(0.3);  // the window's slide
    if (&shape == kCases) ASSERT_TRUE(Battle::Instance()->MoveStop);
    const Vec3 start = EntityManager::MyUnit()->Position();
    const Vec3 arrow = Area().ScreenToWorld(RectTransform::Of(ui.Find("MapUI/Arrow")).ScreenRect().Center());
    EXPECT_NEAR(arrow.x, start.x, 0.3f);
    EXPECT_NEAR(arrow.z, start.z, 0.3f);

    const Vec3 goal = GetNearWalkablePos(start + offset);
    const Vec2 screen =
        RectTransform::Of(ui.Find("IconRoot")).LocalToScreen(Vec2(goal.x, goal.z) * MiniMapHelper::GetMiniMapScale());
    ASSERT_TRUE(RectTransform::Of(ui.Find("AreaViewport")).ScreenRect().Contains(screen));
    ui.TapAt(screen);
    ui.WaitUntil([&] { return glm::distance(EntityManager::MyUnit()->Position(), goal) < 1.0f; }, "the walk", 15);
    ui.Tap("MapUI/CloseBtn");
    ui.WaitUntil([] { return !MapUI::Instance()->Opened(); }, "the map to close");
    ui.Run(0.5);
    offset = -offset;  // and back again
  }
}

// A stage is easy at or above its recommended power, a fair fight within three tenths below it, hard further down, and
// hard for a character without a weapon whatever its power.
TEST_F(MapScenario, AStageIsRatedByThePowerItRecommends) {
  constexpr uint32_t kField = 1002;
  PlayAs(kFighter);
  const auto playerClass = TableManager::GetDefaultClassStat(UserInfo::Instance()->SelectCharType);
  const auto row = TableManager::GetRecommendStage(kField, playerClass->ClassType);
  ASSERT_TRUE(row);
  const int32_t recommended = static_cast<int32_t>(row->RecommendCombatPower);
  ASSERT_GE(recommended, 20);  // room below for the fair band
  // The lowest power within reach: its product with 1.3 in single precision meets the recommendation.
  int32_t fair = recommended - 1;
  while (static_cast<float>(fair - 1) * 1.3f >= static_cast<float>(recommended)) --fair;
  struct Case {
    int32_t power;
    bool armed;
    Difficulty expected;
  };
  const Case kCases[] = {{recommended + 100, true, Difficulty::EASY}, {recommended, true, Difficulty::EASY},
                         {recommended - 1, true, Difficulty::NORMAL}, {fair, true, Difficulty::NORMAL},
                         {fair - 1, true, Difficulty::HARD},          {0, true, Difficulty::HARD},
                         {recommended + 100, false, Difficulty::HARD}};
  Unit2D& me = *EntityManager::MyUnit();
  const int32_t weapon = me.WeaponIndex;
  ASSERT_GE(weapon, 1);
  DifficultyGuider& guider = *DifficultyGuider::Instance();
  for (const Case& c : kCases) {
    CharacterInfo::Instance()->CharInfo.CharPower.Set(c.power);
    me.WeaponIndex = c.armed ? weapon : 0;
    guider.Calculate(kField);
    EXPECT_EQ(guider.GetDifficulty(kField), c.expected) << c.power << (c.armed ? "" : " unarmed");
  }
  me.WeaponIndex = weapon;
  // A stage that recommends nothing keeps whatever it had: none.
  guider.Calculate(9001);
  EXPECT_EQ(guider.GetDifficulty(9001), Difficulty::NONE);
}

TEST_F(MapScenario, TheAreaMapPansCoastsWithinItsEdgesAndCentresOnThePlayerAgain) {
  PlayAs(kFighter);
  OpenMap();
  ui.Tap("MapUI/FoldBtn");  // a smaller viewport, which the picture overfills
  ui.Run(0.5);
  ui.Tap("MyMiniMapBtn");
  const Vec3 centred = PictureLocal();
  ui.Drag("AreaViewport", Vec2(400, -300));
  ui.Run(1);
  const Vec3 dragged = PictureLocal();
  EXPECT_GT(glm::distance(dragged, centred), 20.0f);
  // Never past the bounds, however far the finger went.
  const MapDragger& dragger = *ui.Find("AreaViewport").Get<MapDragger>();
  EXPECT_LE(dragged.x, dragger.Boundary().xMax + 0.01f);
  EXPECT_GE(dragged.y, dragger.Boundary().yMax - 0.01f);
  ui.Tap("MyMiniMapBtn");
  EXPECT_NEAR(PictureLocal().x, centred.x, 0.5f);
  EXPECT_NEAR(PictureLocal().y, centred.y, 0.5f);

  // An NPC of the list is named over its place, with its title.
  ui.Tap(*MapUI::Instance()->GetNpcListItem(kGatekeeper)->Find("InfoBtn"));
  ui.WaitForShown("NPCNameSelect");
  EXPECT_EQ(ui.TextOf("NPCNameSelect"), "Gatekeeper Tamsin");
  EXPECT_TRUE(ui.IsShown("NPCNameSelect/JobNameBG"));
  ui.Run(0.5);
  ui.Screenshot("area_map_npc");
}

TEST_F(MapScenario, TheFullScreenMapLaysItsListBesideThePictureAndKeepsTheCharacterWindowDown) {
  PlayAs(kFighter);
  OpenMap();
  ui.Tap("FullScreenBtn");
  ui.WaitForShown("FullTab");
  EXPECT_TRUE(MapUI::Instance()->IsFullScreen());
  EXPECT_TRUE(ui.IsShown("MiniMapInfo"));
  EXPECT_FALSE(ui.IsShown("MapUI/FoldBtn"));
  EXPECT_TRUE(BattleUIController::Instance()->CheckOpenAnotherMenu());
  ui.Tap("DifficultyDescBtn");
  ui.WaitForShown("DifficultyDesc");
  ui.Run(0.5);
  ui.Screenshot("area_map_full");
  ui.Run(2);
  EXPECT_FALSE(ui.IsShown("DifficultyDesc"));

  // The other strip follows the tab.
  ui.Tap("Full_Toggle_Area");
  ui.WaitForShown("WorldMapItems");
  EXPECT_EQ(MapUI::Instance()->Tab(), MapTabIndexType::WorldMap);
  ui.Run(0.5);
  ui.Screenshot("world_map_full");
  ui.Tap("FullScreenCloseBtn");
  EXPECT_FALSE(MapUI::Instance()->IsFullScreen());
  EXPECT_FALSE(BattleUIController::Instance()->CheckOpenAnotherMenu());
  EXPECT_TRUE(ui.Find("Mini_Toggle_Area").Get<Toggle>()->IsOn());

  // Closing brings back the small frame and the area tab, whatever showed.
  ui.Tap("FullScreenBtn");
  ui.Tap("MapUI/CloseBtn");
  ui.Run(0.5);
  OpenMap();
  EXPECT_FALSE(MapUI::Instance()->IsFullScreen());
  EXPECT_EQ(MapUI::Instance()->Tab(), MapTabIndexType::MiniMap);
}

// A time boss is marked on the area map and on the head-up one while it is in the world, and the area map lists it
// with its hours.
TEST_F(MapScenario, ATimeBossIsMarkedOnBothMapsWhileItIsInTheWorld) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  // It stands there before the player comes.
  const int32_t warden = StageInEmptyMeadow(anna).Spawn(kWarden, {4, 0, 2}).id;
  EnterWorld(anna);
  WaitForUnit(warden);
  const auto marks = [](SceneObject& map) {
    return std::ranges::count_if(map.Subtree(), [](const SceneObject* object) {
      return object->Get<MiniMapMonsterIcon>() && object->ActiveInHierarchy();
    });
  };
  SceneObject& hud = MiniMapUI::Instance()->Object();
  EXPECT_EQ(marks(hud), 1);
  OpenMap();
  ui.Tap("FullScreenBtn");
  ui.WaitForShown("FullTab");
  ui.Run(0.5);
  EXPECT_EQ(marks(Area().Object()), 1);
  ui.Screenshot("area_map_time_boss");
  SceneObject* listed = nullptr;
  for (SceneObject* object : ui.Find("MonsterContentMain").Subtree()) {
    if (object->Get<MiniMapMonsterSlot>() && object->Find("TimeBossIcon")->ActiveInHierarchy()) listed = object;
  }
  ASSERT_TRUE(listed) << "the boss is listed among the monsters, marked as one that comes at its hours";
  ui.Tap(*listed->Find("InfoBtn"));
  ui.WaitForShown("MapMonsterDropInfo");
  EXPECT_TRUE(ui.Shows("Appears at 0,6,12,18 o'clock"));
  ui.Tap("MapMonsterDropInfo/BtnClose");

  Script().Push(STC_LEAVE_FIELD_BRCT{.DeleteList = {warden}});
  ui.WaitUntil([&] { return marks(Area().Object()) == 0 && marks(hud) == 0; }, "the marks gone with the boss");
}

// The tutorial's map steps frame the world tab, or the list button, as the map opens; the list button also when the
// map was last left on the planet, where it is hidden.
TEST_F(MapScenario, TheTutorialsMapStepsFrameTheWorldTabOrTheListButton) {
  PlayAs(kFighter);
  TutorialUI& tutorial = *TutorialUI::Instance();
  const auto framed = [&](std::string_view name) {
    ui.WaitUntil(
        [&] {
          const Ref<SceneObject> target = tutorial.FocusTarget();
          return target && target->Name() == name && target->ActiveInHierarchy() && target->Get<Canvas>() &&
                 target->Get<Canvas>()->SortOrder() == TutorialUI::kTargetOrder;
        },
        std::string(name));
  };
  const auto close = [&] {
    tutorial.ClearTutorial();
    tutorial.OnUI(false);
    ui.Tap("MapUI/CloseBtn");
    ui.WaitUntil([] { return !MapUI::Instance()->Opened(); }, "the map to close");
    ui.Run(0.5);
  };
  tutorial.SetNowTutorialIndex(1000017);
  OpenMap();
  framed("Mini_Toggle_Area");
  close();

  OpenMap();
  ui.Tap("ZoomOutBtn");
  ui.Tap("ZoomOutBtn");
  ASSERT_FALSE(ui.IsShown("MapUI/FoldBtn"));
  close();
  tutorial.SetNowTutorialIndex(1000030);
  OpenMap();
  framed("FoldBtn");
  close();
}

TEST_F(MapScenario, TheZoomButtonsStepBetweenThePlanetTheWorldAndTheArea) {
  PlayAs(kFighter);
  OpenMap();
  ui.Tap("ZoomInBtn");  // nothing nearer than the area
  EXPECT_EQ(MapUI::Instance()->Tab(), MapTabIndexType::MiniMap);
  EXPECT_FALSE(ui.IsShown("ZoomInOn"));
  ui.Tap("ZoomOutBtn");
  EXPECT_EQ(MapUI::Instance()->Tab(), MapTabIndexType::WorldMap);
  ui.Tap("ZoomOutBtn");
  EXPECT_EQ(MapUI::Instance()->Tab(), MapTabIndexType::PlanetMap);
  EXPECT_EQ(ui.TextOf("MapUI/MapName"), "The World");
  EXPECT_FALSE(ui.IsShown("ZoomOutOn"));
  // The planet names its groups and marks the player's.
  EXPECT_EQ(ui.TextOf("PlanetMapItems/1"), "Emberland");
  EXPECT_TRUE(ui.IsShown("PlanetMapItems/1/Point/CurrentPoint"));
  ui.Run(0.5);
  ui.Screenshot("planet_map");
  ui.Tap("ZoomOutBtn");
  EXPECT_EQ(MapUI::Instance()->Tab(), MapTabIndexType::PlanetMap);
  EXPECT_FALSE(MapUI::Instance()->IsDragging());
  ui.Tap("ZoomInBtn");
  ui.Tap("ZoomInBtn");
  EXPECT_EQ(MapUI::Instance()->Tab(), MapTabIndexType::MiniMap);
}

TEST_F(MapScenario, TheWorldMapOffersAnotherStageForItsCost) {
  PlayAs(kFighter);
  OpenMap();
  ui.Tap("Mini_Toggle_Area");
  ui.WaitForShown("WorldMapItems");
  // The player's own area is chosen, and offers no teleport.
  ui.Tap("MapUI/FoldBtn");
  ui.WaitForShown("WorldMapContentMain/1001/BGSelected");
  EXPECT_FALSE(ui.IsShown("TeleportBtn"));
  ui.Run(0.5);
  ui.Screenshot("world_map");
  // The crypt, out of use, wears a lock and keeps its name as bright as an open area's, in its difficulty's colour.
  EXPECT_TRUE(ui.IsShown("WorldMapItems/1003/Locked"));
  EXPECT_FALSE(ui.IsShown("WorldMapItems/1002/Locked"));
  const int open = Brightest(ui.Find("WorldMapItems/1002/Name"));
  EXPECT_GE(open, 200);
  EXPECT_GE(Brightest(ui.Find("WorldMapItems/1003/Name")), open * 9 / 10);
  ui.Tap("WorldMapContentMain/1002/InfoBtn");
  ui.WaitForShown("TeleportBtn");
  EXPECT_EQ(MapUI::Instance()->GetWorldMapSelectIndex(), 1002u);
  EXPECT_EQ(MapUI::Instance()->Tab(), MapTabIndexType::MiniMap);
  // Its recommended power reads clear of the picture and so of every marker on it, the gate's among them.
  ASSERT_TRUE(ui.IsShown("CombatPowerInfo"));
  const Rect legend = RectTransform::Of(ui.Find("CombatPowerInfo")).ScreenRect();
  const Rect seen = RectTransform::Of(ui.Find("AreaViewport")).ScreenRect();
  EXPECT_FALSE(legend.Overlaps(seen));
  int markers = 0;
  for (SceneObject* marker : ui.Find("IconRoot").Children()) {
    if (!marker->ActiveInHierarchy()) continue;
    ++markers;
    const Rect drawn = RectTransform::Of(*marker).ScreenRect();
    EXPECT_FALSE(drawn.Intersection(seen).Overlaps(legend)) << marker->Name();
    // A marker in view at the start shows whole, none cut at the picture's edge.
    if (drawn.Overlaps(seen)) EXPECT_EQ(drawn.Intersection(seen), drawn) << marker->Name();
  }
  EXPECT_GT(markers, 0);
  ui.Screenshot("area_map_other_stage");
  // Its monsters tell what they drop, each item once and never the zen. The area tab's list is folded of its own.
  EXPECT_FALSE(ui.IsShown("MiniMapInfo"));
  ui.Tap("MapUI/FoldBtn");
  ui.WaitForShown("MonsterContentMain/InfoBtn");
  ui.Tap("MonsterContentMain/InfoBtn");
  ui.WaitForShown("MapMonsterDropInfo");
  EXPECT_EQ(ui.TextOf("DropTitle"), "What Bog Slime drops");
  EXPECT_GT(ui.Find("DropItems").GetInChildren<ScrollView>()->Content().Children().size(), 0u);
  ui.Screenshot("map_drops");
  ui.Tap("MapMonsterDropInfo/BtnClose");

  ui.Tap("TeleportBtn");
  ui.WaitForShown("NeedResourceWindow");
  ui.Run(0.5);  // past its fade
  ui.Screenshot("teleport");
  ui.Tap("NeedResourceWindow/Button_Accept");
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == 1002; }, "the move", 15);
  ui.WaitForField();
  EXPECT_EQ(NetworkClient::Instance()->MapIndex, 1002);
}

TEST_F(MapScenario, AMemberIsMarkedOnTheWorldMapInTheAreaWhereHeWasLastReported) {
  PlayAs(kFighter);
  const auto bobby = Share(PartyMemberInfo{.MemberName = "Bobby", .Online = true, .Number = 2});
  PartyManager::Instance()->AddPartyMemberInfo(bobby);
  const auto report = [this](int stage) {
    const FarlandProtocol::PartyUpdatePartherInfoT info{.CharName = "Bobby", .MapIndex = stage};
    Publish(PartyMemberMoved{*Packed(info)});
    ui.Run(0.1);  // a marker taken away goes at the end of the frame
  };
  const auto marked = [&](std::string_view area) {
    size_t shown = 0;
    for (SceneObject* marker : ui.Find(area).Find("PartyGrid")->Children()) shown += marker->ActiveSelf();
    return shown;
  };
  OpenMap();
  report(1002);  // no number known yet: no marker
  ui.Tap("Mini_Toggle_Area");
  ui.Tap("MapUI/FoldBtn");
  ui.WaitForShown("WorldMapContentMain/1002");
  EXPECT_EQ(marked("WorldMapItems/1002"), 0u);
  MapUI::Instance()->UpdatePartyNumber(*bobby, 2);
  report(1002);
  EXPECT_EQ(marked("WorldMapItems/1002"), 1u);
  EXPECT_EQ(marked("WorldMapContentMain/1002"), 1u);
  ui.Screenshot("world_map_party");
  report(1001);
  EXPECT_EQ(marked("WorldMapItems/1002"), 0u);
  EXPECT_EQ(marked("WorldMapItems/1001"), 1u);
  PartyManager::Instance()->DeletePartyMember("Bobby");
  ui.Run(0.1);
  EXPECT_EQ(marked("WorldMapItems/1001"), 0u);
}

TEST_F(MapScenario, TheGatekeeperListsItsGatesAndEachAsksItsFare) {
  PlayAs(kFighter);
  const auto gatekeeper = EntityManager::Instance()->GetEntityByUnitIndex(kGatekeeper);
  ASSERT_TRUE(gatekeeper);
  TapUnit(*gatekeeper);
  ui.WaitForShown("TeleportList");
  ui.WaitUntil([&] { return ui.FindAll("Content/TeleportName").size() == 2; }, "both gates");
  EXPECT_EQ(ui.TextOf("Content/2002/NeedCost"), "1,500");
  ui.Run(0.5);
  ui.Screenshot("teleport_list");

  // The question names the place.
  ui.Tap("Content/2002/BgBtn");
  ui.WaitForShown("NeedResourceWindow");
  EXPECT_NE(ui.TextOf("NeedResourceWindow/Message").find("Travel to Sunken Crypt?"), std::string::npos);
  ui.Tap("NeedResourceWindow/Button_Cancel");
  ui.Run(0.5);

  // The details weigh the fare against the purse, and wait for enough.
  ui.Tap("Content/2001/DetailBtn");
  ui.WaitForShown("TeleportAccept");
  EXPECT_EQ(ui.TextOf("TeleportAccept/NeedCost"), "300");
  EXPECT_EQ(ui.TextOf("TeleportAccept/HaveCost"), "5,000");
  ui.Screenshot("teleport_accept");
  ui.Tap("TeleportAccept/OkBtn");
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == 1002; }, "the move", 15);
  ui.WaitForField();
}

// A portal chosen in the list is walked to and gone through, as a step onto it would be.
TEST_F(MapScenario, AWalkFromTheListOntoAPortalGoesThroughIt) {
  PlayAs(kFighter);
  WaitUntilFree();
  WalkThroughTheListsPortal("Whisperwood", kMeadow);
  ui.Screenshot("list_walk_through_portal");
  EXPECT_EQ(ui.TextOf("MapName"), "Whisperwood");
}

class MapTutorialScenario : public MapScenario {
 protected:
  static TutorialUI& Tutorial() { return *TutorialUI::Instance(); }
  static bool FocusedIs(std::string_view name) {
    const auto target = Tutorial().FocusTarget();
    return target && target->Name() == name;
  }
  void TapFocused(std::string_view name) {
    ui.WaitUntil([&] { return FocusedIs(name) && ui.IsShown("FocusEffect"); }, name);
    ui.Tap(*Tutorial().FocusTarget());
    ui.Run(0.6);  // past the click block
  }
  void WaitForTheEnd() {
    ui.WaitUntil([] { return Tutorial().NowTutorialIndex() == 0 && !Tutorial().IsTutorialOn(); }, "the step's end");
  }
};

TEST_F(MapTutorialScenario, TheMapTourShowsTheWorldTabAndEndsAtTheCloseButton) {
  PlayAs(kFighter);
  WaitUntilFree();
  Tutorial().TutorialPlayer(1000017);
  TapFocused("MiniMapBtn");
  ui.WaitUntil([] { return FocusedIs("Mini_Toggle_Area"); }, "the world tab");
  ui.Screenshot("tutorial_map");
  ui.Tap("NextBtn");
  ui.Run(0.5);
  TapFocused("CloseBtn");
  WaitForTheEnd();
  EXPECT_FALSE(MapUI::IsOpen());
}

TEST_F(MapTutorialScenario, TheQuickMoveTourOpensTheListAndWalksToTheGatekeeper) {
  PlayAs(kFighter);
  WaitUntilFree();
  Tutorial().TutorialPlayer(1000030);
  TapFocused("MiniMapBtn");
  TapFocused("FoldBtn");
  const Ref<SceneObject> entry = MapUI::Instance()->GetNpcListItem(kGatekeeper);
  ASSERT_TRUE(entry);
  ui.WaitUntil([&] { return Tutorial().FocusTarget() == entry; }, "the gatekeeper's entry");
  ui.Tap(*entry);
  ui.WaitUntil([] { return Tutorial().NowTutorialIndex() != 1000030; }, "the next step");
  // The tapped entry starts the walk to its NPC.
  const Vec3 gate = EntityManager::Instance()->GetEntityByUnitIndex(kGatekeeper)->Position();
  ui.WaitUntil([&] { return glm::distance(Me().Position(), gate) < 2.0f; }, "the walk to the gatekeeper", 15);
}

}  // namespace
}  // namespace farland
