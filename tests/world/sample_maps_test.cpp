#include "data/tables/groups/teleport_table.h"
#include "data/tables/table_text.h"
#include "engine/navigation/navigation.h"
#include "engine/render/camera.h"
#include "engine/render/post_effect.h"
#include "engine/render/sprite_renderer.h"
#include "rules/directions.h"
#include "tests/world/map_fixture.h"
#include "ui/features/map/mini_map_helper.h"
#include "world/camera/follow_camera.h"
#include "world/map/teleport_triggers.h"
#include "world/map/trigger_management.h"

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
    for (const auto& gate : Gates()) EXPECT_EQ(regionOf(gate->Object().Position()), ground);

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

}  // namespace
}  // namespace farland
