#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "net/client/network_client.h"
#include "rules/scene_layers.h"
#include "tests/world/field_fixture.h"
#include "world/camera/follow_camera.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

using FieldViewTest = FieldFixture;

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

}  // namespace
}  // namespace farland
