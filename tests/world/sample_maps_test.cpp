#include "data/tables/groups/teleport_table.h"
#include "data/tables/table_text.h"
#include "engine/navigation/navigation.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/post_effect.h"
#include "engine/render/sprite_renderer.h"
#include "rules/directions.h"
#include "tests/world/map_fixture.h"
#include "ui/features/map/view/mini_map_helper.h"
#include "world/camera/follow_camera.h"
#include "world/entities/entity_manager.h"
#include "world/map/teleport_triggers.h"
#include "world/map/trigger_management.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

using SampleMapsTest = MapFixture;

Vec3 PointOf(const TBL::FLM_Teleport::Teleport& teleport) { return ParseTablePosition(teleport.Point.at(0)).value(); }

std::vector<Ref<TeleportTrigger>> Gates() {
  const auto triggers = TriggerManagement::instance();
  return triggers ? triggers->GetTriggerListByType<TeleportTrigger>() : std::vector<Ref<TeleportTrigger>>();
}

TEST_F(SampleMapsTest, EveryArrivalUnitAndGateCanBeReachedFromTheStart) {
  for (const int index : {kTown, kField, kCrypt, kPrison}) {
    SCOPED_TRACE(index);
    LoadStage(index);
    const auto regionOf = [](Vec3 point) { return Navigation::Nearest(point)->Region(); };
    const uint32_t ground = regionOf(PointOf(*TableManager::GetTeleport(index)));
    ASSERT_NE(ground, 0);

    for (const NPCData& unit : MiniMapHelper::LoadArrangeData(TableManager::GetStage(index))) {
      EXPECT_EQ(regionOf(unit.basePosition()), ground) << unit.npcIndex;
    }
    EXPECT_EQ(Gates().empty(), index == kPrison);
    for (const auto& gate : Gates()) {
      EXPECT_EQ(regionOf(gate->Object().Position()), ground);
      // Nothing asks before a gate walked into moves the player, so it takes no fare.
      EXPECT_EQ(TableManager::GetTeleport(gate->teleportIndex)->ItemCost, 0u) << gate->teleportIndex;
    }

    for (const auto& teleport : TBL::FLM_Teleport::RootObject::root().Teleport) {
      if (std::cmp_not_equal(teleport.StageIndex, index)) continue;
      EXPECT_EQ(regionOf(PointOf(teleport)), ground) << teleport.Index;
      // Or the player would be sent straight back.
      for (const auto& gate : Gates())
        EXPECT_GT(Helpers::GetDistanceXZ(PointOf(teleport), gate->Object().Position()), 2);
    }
  }
}

TEST_F(SampleMapsTest, EachMapIsDrawnWithThePortalsOfItsOwnStageOnly) {
  struct Sight {
    int stage;
    Vec3 at;
    const char* name;
    const char* titles;
  };
  const Sight sights[] = {
      {kTown, {-2, 0, 8}, "map_town", "Sunken Crypt\n"},
      {kTown, {13, 0, 1}, "map_town_portal", "Whisperwood\n"},
      {kField, {-22, 0, 1}, "map_field_camp", "Emberfall\n"},
      {kField, {2, 0, -8}, "map_field_lake", ""},
      {kField, {19, 0, 13}, "map_field_ruin", ""},
      {kCrypt, {-12, 0, -12}, "map_crypt", "Emberfall\n"},
  };
  for (const Sight& sight : sights) {
    LoadStage(sight.stage);
    FollowCamera::OfMainCamera()->Init(sight.at);
    Camera::Main()->Object().Get<PostEffect>()->SetProfile(
        VessaAddressableManager::LoadAssetForceSync<PostProfile>(fmt::format("posteffect_{}", sight.stage)));
    ui.Run(2);
    ui.Screenshot(sight.name);
    EXPECT_THAT(ui.ScreenText(), ::testing::HasSubstr(sight.titles));
    EXPECT_EQ(SceneObject::FindAnywhere("TriggerTitles")->ChildCount(), std::ssize(Gates())) << sight.name;
  }
}

// A part that rises above a thing of the map, as a fountain's spray, a brazier's embers or a chimney's smoke, is drawn
// where the thing stands, so that a tall body in front of the thing stays in front of its parts as well. Only what
// lies on the ground, and the marks drawn over everything, keep a place of their own.
TEST_F(SampleMapsTest, ThePartsOfAMapsThingsStandWhereTheThingStands) {
  constexpr int kSnakeTower = 3101;
  for (const int index : {kTown, kField, kCrypt, kSnakeTower}) {
    SCOPED_TRACE(index);
    LoadStage(index);
    int raised = 0;
    for (SceneObject* root : SceneObject::Roots()) {
      for (SceneObject* object : root->Subtree()) {
        const Renderer* part = object->Peek<Renderer>();
        if (!part || !object->Parent() || !object->Parent()->Peek<Renderer>()) continue;
        const auto sprite = dynamic_cast<const SpriteRenderer*>(part);
        const bool onGround = part->GetSortingLayer() == SortingLayer::Ground ||
                              part->GetSortingLayer() == SortingLayer::Decal ||
                              (sprite && sprite->Plane() == SpritePlane::Ground);
        if (onGround || part->GetSortingLayer() == SortingLayer::Overlay) continue;
        ++raised;
        EXPECT_TRUE(part->SortsWithParent()) << object->Path();
        EXPECT_EQ(part->GetSortingLayer(), SortingLayer::Default) << object->Path();
      }
    }
    EXPECT_GT(raised, 0);
  }
}

// Pictures of the view with some of the given renderers and nothing else of the world.
class Sights {
 public:
  Sights(UiDriver& ui, std::vector<Renderer*> shown) : _Ui(ui), _Shown(std::move(shown)) {
    for (SceneObject* root : SceneObject::Roots()) {
      for (SceneObject* object : root->Subtree()) {
        Renderer* renderer = object->Peek<Renderer>();
        if (renderer && renderer->Enabled() && std::ranges::find(_Shown, renderer) == _Shown.end())
          _Hidden.push_back(renderer);
      }
    }
    for (Renderer* renderer : _Hidden) renderer->SetEnabled(false);
  }
  ~Sights() {
    for (Renderer* renderer : _Hidden) renderer->SetEnabled(true);
  }

  Bitmap Of(std::initializer_list<const Renderer*> drawn) {
    for (Renderer* renderer : _Shown) renderer->SetEnabled(std::ranges::find(drawn, renderer) != drawn.end());
    Bitmap sight = _Ui.Capture();
    for (Renderer* renderer : _Shown) renderer->SetEnabled(true);
    return sight;
  }

 private:
  UiDriver& _Ui;
  std::vector<Renderer*> _Shown, _Hidden;
};

// Where a body and a thing are both drawn, inside the edges of both, how many pixels show either of them.
struct Covering {
  int bodyOver = 0, thingOver = 0;
};

Covering WhichCovers(const Bitmap& both, const Bitmap& body, const Bitmap& thing, const Bitmap& neither) {
  const auto near = [](const Pixel& a, const Pixel& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24;
  };
  const auto inside = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Pixel& nothing = neither.At(x + dx, y + dy);
        if (near(body.At(x + dx, y + dy), nothing) || near(thing.At(x + dx, y + dy), nothing)) return false;
      }
    }
    return !near(body.At(x, y), thing.At(x, y));
  };
  Covering covering;
  for (int y = 1; y + 1 < both.height; ++y) {
    for (int x = 1; x + 1 < both.width; ++x) {
      if (!inside(x, y)) continue;
      covering.bodyOver += near(both.At(x, y), body.At(x, y));
      covering.thingOver += near(both.At(x, y), thing.At(x, y));
    }
  }
  return covering;
}

// A body in front of a thing of the map is drawn over it, and one behind it under it, whatever its size. Where players
// arrive, a form twice a character's height stands before the town's fountain and the camp's brazier and covers them:
// they show past its wings and between its horns, not over it.
TEST_F(SampleMapsTest, ABodyIsDrawnOverTheThingsBehindItAndUnderThoseInFrontOfIt) {
  constexpr int32_t kMe = 1, kFighter = 10001, kSlime = 20001, kDemon = 20010;
  struct Thing {
    int stage;
    const char* name;
    Vec3 at;
    float clear;  // how far along each axis a body stands clear of it
  };
  const Thing things[] = {{kTown, "Fountain", {0.5f, 0, 0.5f}, 1.7f}, {kField, "Brazier", {-19.5f, 0, 3.5f}, 0.7f}};
  for (const char* layout : {"world/scene/effects", "world/scene/entities"}) Instantiate(layout);
  EntityManager& entities = *EntityManager::Instance();
  entities.MyEntityId = kMe;
  const GenerateUserInfo record{.EntityId = kMe, .NickName = "Ann", .UnitIndex = kFighter, .Hp = 100, .Speed = 100};
  const Ref<Unit2D> me = entities.CreateEntity(record, 0).As<Unit2D>();
  SpriteRenderer& body = *me->CharacterSprite();
  body.SetShadow(0);  // it darkens what it falls on, which would count for neither
  me->TitleUI()->Object().SetActive(false);

  for (const Thing& thing : things) {
    LoadStage(thing.stage);
    SpriteRenderer* picture = nullptr;
    for (SceneObject* root : SceneObject::Roots()) {
      for (SceneObject* object : root->Subtree()) {
        if (object->Name() == thing.name && glm::distance(object->Position(), thing.at) < 0.1f)
          picture = object->Get<SpriteRenderer>().Get();
      }
    }
    ASSERT_TRUE(picture) << thing.name;
    FollowCamera::OfMainCamera()->Init(thing.at);
    ui.Step(3);
    Sights sights(ui, {&body, picture});
    const Bitmap neither = sights.Of({}), thingAlone = sights.Of({picture});
    // Just before and just behind it, and a form twice a character's height where players arrive.
    const struct {
      int32_t form;
      float offset;  // along each axis
    } stands[] = {{kSlime, -thing.clear}, {kSlime, thing.clear},  {0, -thing.clear},    {0, thing.clear},
                  {kDemon, -3},           {kDemon, -thing.clear}, {kDemon, thing.clear}};
    for (const auto& [form, offset] : stands) {
      const Vec3 at = thing.at + Vec3(offset, 0, offset);
      SCOPED_TRACE(fmt::format("{}, form {}, at {} {}", thing.name, form, at.x, at.z));
      if (me->PolyUnitIndex != form) {
        me->PolyUnitIndex = form;
        me->CheckChangePoly();
      }
      me->Object().SetPosition(at);
      me->ReceiveUnitPosition(at);
      ui.Step(3);
      const Covering covering = WhichCovers(sights.Of({&body, picture}), sights.Of({&body}), thingAlone, neither);
      const bool before = offset < 0;
      EXPECT_GT(before ? covering.bodyOver : covering.thingOver, 100) << "they overlap";
      EXPECT_EQ(before ? covering.thingOver : covering.bodyOver, 0);
    }
  }
}

}  // namespace
}  // namespace farland
