#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/physics.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"
#include "net/client/network_client.h"
#include "rules/scene_layers.h"
#include "tests/world/field_fixture.h"
#include "world/camera/follow_camera.h"
#include "world/title_bar/plate_spacing.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

using FieldViewTest = FieldFixture;

// What a plate covers on the screen: the name's row, with the bars when they hang under it.
Rect PlateOnScreen(UnitTitleUI& bar) {
  Rect area = RectTransform::Of(*bar.Object().Find("Plate")).ScreenRect();
  const Ref<SceneObject> bars = bar.Object().Find("Bars");
  if (!bars || !bars->ActiveInHierarchy()) return area;
  const Rect under = RectTransform::Of(*bars).ScreenRect();
  const Vec2 low = glm::min(area.Min(), under.Min()), high = glm::max(area.Max(), under.Max());
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The top of what the unit's body draws, in the same pixels.
float BodyTop(Unit2D& unit) {
  const View view = Camera::Main()->CurrentView();
  const SceneObject& body = unit.CharacterSprite()->Object();
  const float height = unit.CharacterSprite()->GetSprite()->Bounds().Max().y * body.Scale().y;
  return view.Project(body.Position() + view.up * height).y;
}

TEST(PlateSpacingTest, PlatesRiseClearOfTheBodyAndOfEachOther) {
  const auto plate = [](float x, float y, bool mine = false, float bodyTop = -1000) {
    return PlateFootprint{.Plate = {x, y, 100, 20}, .BodyTop = bodyTop, .Mine = mine};
  };
  struct Case {
    const char* what;
    std::vector<PlateFootprint> plates;
    std::vector<float> lifts;
  };
  const std::vector<Case> cases{
      {"apart, none moves", {plate(0, 0), plate(200, 0), plate(0, 40)}, {0, 0, 0}},
      {"the player's own stays, the other rises over it", {plate(50, 10), plate(0, 0, true)}, {12, 0}},
      {"the lower stays, the higher rises", {plate(0, 10), plate(50, 0)}, {12, 0}},
      {"a stack rises plate by plate", {plate(0, 0), plate(0, 15), plate(0, 30)}, {0, 7, 14}},
      {"a plate on its body rises above the body", {plate(0, 0, false, 25)}, {27}},
      {"side by side, touching edges do not count", {plate(0, 0), plate(100, 0)}, {0, 0}},
  };
  for (const Case& each : cases) {
    const std::vector<float> lifts = SettlePlates(each.plates, 2);
    EXPECT_EQ(lifts, each.lifts) << each.what;
  }
}

TEST_F(FieldViewTest, UnitsStandWalkAndFightUnderTheirNamesAndCanBeTapped) {
  Instantiate("world/scene/field");
  NetworkClient::MakeInstance().MapIndex = 1002;
  Template::Decode("<Object component='BattleMapController'/>", "map")->Instantiate();
  ui.Step(6);
  GenerateUserInfo record = PlayerRecord(kMe, At(0.5f, 0.5f));
  record.PetIndex = kFox;
  const Ref<Unit2D> me = Spawn(record);
  const Ref<Unit2D> goblin = SpawnNpc(2, kGoblin, At(1.5f, -0.5f));
  const Ref<Unit2D> slime = SpawnNpc(3, kSlime, At(-3.5f, -1.5f));
  const Ref<Unit2D> skeleton = SpawnNpc(4, kSkeleton, At(-0.5f, -5.5f));
  const Ref<Unit2D> boss = SpawnNpc(5, kBoss, At(5.5f, -2.5f));
  const Ref<Unit2D> merchant = SpawnNpc(6, kMerchant, At(-2.5f, 4.5f));
  SpawnNpc(7, kElder, At(-5.5f, 4.5f));
  const Ref<Entity> loot = Entities().CreateEntity({.EntityId = 8, .UnitIndex = kPotion, .Pos = At(-2.5f, -3.5f)});
  FollowCamera::OfMainCamera()->Player = me->Object();
  ui.Run(1.2);

  goblin->OnTargeted(true);
  boss->OnClickted(true);
  Attack(*me, *goblin, 17, DamageType::CriticalWithHarmDelay);
  Attack(*skeleton, *me, 90);
  for (int step = 1; step <= 7; ++step) {
    Tick(*slime, {-3.5f, 0, -1.5f + static_cast<float>(step) * 0.2f});
    ui.Run(0.1);
  }
  ui.Screenshot("units");
  for (const char* text : {"Ann", "Goblin Raider", "Lord of Cinders", "Mira"}) EXPECT_TRUE(ui.Shows(text)) << text;
  EXPECT_FALSE(ui.Shows("Bog Slime")) << "a monster is named only while it is selected";

  const auto tapped = [](Vec3 point) -> Ref<Entity> {
    const Ray ray = Camera::Main()->ScreenRay(Camera::Main()->WorldToScreen(point));
    const auto hit = Physics::Raycast(ray, 1000, LayerMask(SceneLayer::Unit));
    return hit ? hit->Object->GetInParents<Entity>() : nullptr;
  };
  for (const Ref<Unit2D>& unit : {goblin, slime, skeleton, boss, merchant}) {
    EXPECT_EQ(tapped(unit->Position() + Vec3(0, unit->UnitHeight * 0.9f, 0)), unit.Get()) << unit->NickName;
  }
  EXPECT_EQ(tapped(loot->position() + Vec3(0, 0.3f, 0)), loot);
}

TEST_F(FieldViewTest, ABarStandsOverThePictureOfItsUnitUntilTheBarIsGivenAway) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  const Ref<Unit2D> goblin = SpawnNpc(2, kGoblin, At(1.5f, -0.5f));
  ASSERT_TRUE(goblin->TitleUI());
  goblin->GetAnimator()->SetEnabled(false);
  UnitTitleUI& bar = *goblin->TitleUI();
  const Ref<SceneObject> base = bar.Object().Find("Base");
  ASSERT_TRUE(base);
  const auto show = [&](int height) {
    goblin->CharacterSprite()->SetSprite(Sprite::FromBitmap(Bitmap(64, height)));
    ui.Step();
    return base->LocalPosition().y;
  };
  const float low = show(64);
  const float high = show(128);
  EXPECT_NEAR(high - low, 5 * 1.15f, 1.f) << "a world unit taller";
  goblin->CharacterSprite()->SetSprite(nullptr);
  ui.Step();
  EXPECT_EQ(base->LocalPosition().y, high) << "no picture, no move";

  bar.InitTitle(me->Object(), "Ann");
  const float given = base->LocalPosition().y;
  show(256);
  EXPECT_EQ(base->LocalPosition().y, given) << "the goblin's picture is no longer the bar's";
}

TEST_F(FieldViewTest, NamePlatesStandOverTheirBodiesAndClearOfEachOther) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  const Ref<Unit2D> goblin = SpawnNpc(2, kGoblin, At(1.2f, -0.2f));
  FollowCamera::OfMainCamera()->Player = me->Object();
  ui.Run(1.2);
  goblin->OnTargeted(true);
  ui.Step(2);
  UnitTitleUI &mine = *me->TitleUI(), &target = *goblin->TitleUI();
  EXPECT_FALSE(PlateOnScreen(mine).Overlaps(PlateOnScreen(target))) << "the target's label stays off the own plate";
  const Rect before = PlateOnScreen(mine);

  // A big form: its body reaches far above where the player's plate stood.
  me->PolyUnitIndex = kBoss;
  me->CheckChangePoly();
  ui.Step(3);
  ui.Screenshot("plates_big_form");
  EXPECT_GT(BodyTop(*me), before.y) << "the form is taller than the plate was high";
  // Within the pixel by which a breathing body rises above its first picture.
  EXPECT_GE(PlateOnScreen(mine).y + 1, BodyTop(*me)) << "the plate stands over the form's body";
  EXPECT_FALSE(PlateOnScreen(mine).Overlaps(PlateOnScreen(target)));

  me->PolyUnitIndex = 0;
  me->CheckChangePoly();
  goblin->OnTargeted(false);
  ui.Step(3);
  EXPECT_EQ(PlateOnScreen(mine).y, before.y) << "back in its own look, the plate comes down again";
}

TEST_F(FieldViewTest, ABalloonHighOnTheScreenComesDownClearOfTheMenuRowAndStaysOnScreen) {
  Instantiate("world/scene/field");
  const Ref<Unit2D> me = SpawnMe();
  FollowCamera::OfMainCamera()->Player = me->Object();
  const Ref<Unit2D> high = SpawnNpc(6, kMerchant, At(7.5f, 7.f));
  const Ref<Unit2D> aside = SpawnNpc(7, kElder, At(-1.f, 13.f));
  // Two side by side in the middle, whose balloons would cover each other.
  const Ref<Unit2D> smith = SpawnNpc(8, kSmith, At(2.5f, 2.5f)), keeper = SpawnNpc(9, kKeeper, At(3.f, 2.f));
  // The menu row along the top, as the head-up display has it.
  SceneObject& hud = Canvas::Create("Hud").Object();
  Template::Decode("<Box anchor='top' size='1280 76' component='WorldTextCover'/>", "menu row")->Instantiate(&hud);
  ui.Run(1.2);
  const std::vector<Ref<Unit2D>> speakers{high, aside, smith, keeper};
  for (const Ref<Unit2D>& npc : speakers) npc->TitleUI()->AddTalk("Steel for the road, sharpened this morning.", 5);
  ui.Step(2);
  ui.Screenshot("balloons_at_the_edges");
  const float screenTop = Screen::Size().y;
  const auto balloonOf = [](const Ref<Unit2D>& npc) {
    return RectTransform::Of(*npc->TitleUI()->Object().Find("Balloon")).ScreenRect();
  };
  EXPECT_FALSE(balloonOf(smith).Overlaps(balloonOf(keeper))) << "neighbours' balloons stand apart";
  for (const Ref<Unit2D>& npc : {high, aside}) {
    const Rect balloon = balloonOf(npc);
    EXPECT_LE(balloon.y + balloon.height, screenTop - 76) << npc->NickName << ": under the menu row";
    EXPECT_GE(balloon.x, 0) << npc->NickName;
    EXPECT_LE(balloon.x + balloon.width, Screen::Size().x) << npc->NickName;
  }
}

}  // namespace
}  // namespace farland
