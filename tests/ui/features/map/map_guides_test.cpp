// The marks that the map window lays along a walk, and the placing of a map around the player's marker.

#include <gtest/gtest.h>

#include "tests/driver/ui_driver.h"
#include "ui/features/map/view/map_dragger.h"
#include "ui/features/map/view/mini_map_ui_guider.h"

namespace farland {
namespace {

using ImageType = MiniMapUIGuider::ImageType;

// Point i lies at x = i, so a position along this path is also the index of its point.
std::vector<Vec3> Straight(int points) {
  std::vector<Vec3> path;
  for (int i = 0; i < points; ++i) path.push_back({static_cast<float>(i), 0, 0});
  return path;
}

// Builds a guider and a small map view from inline layout. The Holder is both the controller and
// the content it moves, and the Marker is its child, so the marker's local position stays the same
// while the map shifts.
class MapGuidesTest : public ::testing::Test {
 protected:
  MapGuidesTest() {
    ui.ShowXml(R"(<Box name="Screen">
                    <Box name="Guides" component="MiniMapUIGuider" arrow="ui/map/guide_arrow"
                         endCross="ui/map/guide_cross"/>
                    <Box name="Viewport" size="200 100" anchor="center" clip="true">
                      <Box name="Holder" component="MapMoveController" content="Holder" viewport="Viewport"
                           arrow="Marker" margin="10" anchor="center" size="0">
                        <Box name="Marker" size="4"/>
                      </Box>
                    </Box>
                  </Box>)");
    ui.Run(0.1);
  }
  static MiniMapUIGuider& Guides() { return *SceneObject::FindAnywhere("Guides")->Get<MiniMapUIGuider>(); }
  // The path points that the picture's marks stand on.
  static std::vector<float> Laid() {
    std::vector<float> points;
    for (SceneObject* mark : SceneObject::FindAnywhere("Guides")->Children()) {
      // Hidden marks are passed over. On the picture a path point's x is multiplied by 5, so a
      // mark at x = 20 reads back as point 4.
      if (mark->ActiveSelf()) points.push_back(mark->LocalPosition().x / 5);
    }
    return points;
  }

  UiDriver ui;
};

TEST_F(MapGuidesTest, MarksStandEveryIntervalAndTheLastIsACrossShortOfTheEnd) {
  struct Case {
    int points, interval, count;
    std::vector<float> laid;
  };
  // The end of the path gets no mark: six points give 0, 2 and 4, but five give only 0 and 2, as 4
  // is the end. A count of 0 sets no limit, while 3 on ten points stops the marks after 2. An
  // interval of 0 works as 1.
  for (const Case& c : {Case{6, 2, 0, {0, 2, 4}}, Case{5, 2, 0, {0, 2}}, Case{1, 2, 0, {}}, Case{2, 2, 0, {0}},
                        Case{10, 2, 3, {0, 2}}, Case{4, 0, 0, {0, 1, 2}}}) {
    Guides().SpawnGuideArrows(Straight(c.points), ImageType::UI, c.interval, c.count);
    EXPECT_EQ(Laid(), c.laid) << c.points << " points, every " << c.interval;
  }
  Guides().SpawnGuideArrows(Straight(6), ImageType::UI, 2);
  EXPECT_EQ(SceneObject::FindAnywhere("Guides")->Children().back()->Name(), "GuideCross");
  Guides().RecycleGuideArrows();
  EXPECT_EQ(Guides().Count(), 0);
}

TEST_F(MapGuidesTest, OnTheGroundAMarkStandsAboveItsPointFacingTheNext) {
  // Of three points the first two get marks, as the end has none. The step from the first to the
  // second runs along +z, so the rotation must leave the forward axis where it is.
  Guides().SpawnGuideArrows({{1, 0, 1}, {1, 0, 3}, {1, 0, 5}}, ImageType::GAMEOBJECT, 1);
  ASSERT_EQ(Guides().Count(), 2);
  const Ref<SceneObject> first = SceneObject::FindAnywhere("GuideArrow");
  ASSERT_TRUE(first);
  // Marks on the ground have no parent, unlike those of the picture, which are children of Guides.
  EXPECT_FALSE(first->Parent());
  EXPECT_NEAR(first->Position().y, 0.2f, 1e-5f);
  EXPECT_NEAR(glm::distance(first->Rotation() * Vec3(0, 0, 1), Vec3(0, 0, 1)), 0, 1e-4f);
}

TEST_F(MapGuidesTest, TheMapShiftsOnlyAsFarAsKeepsThePlayersMarkInView) {
  MapMoveController& mover = *SceneObject::FindAnywhere("Holder")->Get<MapMoveController>();
  SceneObject& marker = *SceneObject::FindAnywhere("Marker");
  SceneObject& holder = *SceneObject::FindAnywhere("Holder");
  struct Case {
    Vec2 marker, shift;
  };
  // The view is 200 by 100 around its center, and the margin of 10 leaves the marker 90 to each
  // side and 40 up and down. A marker at x = 130 thus needs a shift of -40, and one at (-120, -70)
  // needs 30 on both axes. At (20, 10) it is inside and the map stays put.
  for (const Case& c : {Case{{20, 10}, {0, 0}}, Case{{130, 0}, {-40, 0}}, Case{{-120, -70}, {30, 30}}}) {
    marker.SetLocalPosition({c.marker, 0});
    mover.AdjustPosition();
    EXPECT_NEAR(holder.LocalPosition().x, c.shift.x, 1e-4f) << c.marker.x;
    EXPECT_NEAR(holder.LocalPosition().y, c.shift.y, 1e-4f) << c.marker.y;
  }
}

}  // namespace
}  // namespace farland
