/*
 * Drives the follow, scene and land cameras through their public calls and injected touches, then
 * reads back position, culling mask or zoom. Input and targets set beforehand take effect in the
 * next ui.Step, so a check on the rig or its root follows a step.
 */
#include "engine/render/camera.h"
#include "tests/world/map_fixture.h"
#include "world/camera/follow_camera.h"
#include "world/camera/land_camera.h"
#include "world/camera/scene_camera.h"

namespace farland {
namespace {

using CameraTest = MapFixture;

TEST_F(CameraTest, TheRigEasesTowardANearPlayerAndSnapsToAFarOne) {
  FollowCamera& rig = *FollowCamera::OfMainCamera();
  rig.Player = SceneObject::Create("Player");
  rig.UseLerp = true;
  // The snap distance lies between the two cases: at 30.5 one step covers 0.3 of the way, 9.15,
  // while at 30.6 the rig arrives at once.
  for (const auto& [distance, reached] : {std::pair(30.5f, 30.5f * 0.3f), std::pair(30.6f, 30.6f)}) {
    rig.Init(Vec3(0));
    rig.Player->SetPosition({distance, 0, 0});
    ui.Step();
    EXPECT_NEAR(rig.Object().Position().x, reached, 1e-3f);
  }
}

TEST_F(CameraTest, PowerSavingTwiceStillRestoresTheView) {
  Camera::Main()->SetCullingMask(0b101);
  // The second true must not store the already emptied mask as the one to restore, or the final
  // false would bring back 0.
  for (const bool saving : {true, true, false}) {
    SceneCamera::Instance()->ChangeToPowerSavingMode(saving);
    EXPECT_EQ(Camera::Main()->CullingMask(), saving ? 0 : 0b101);
  }
}

class LandCameraTest : public MapFixture {
 protected:
  // At size 20, 18 pixels are a unit.
  SceneObject& rig = Place(R"(<Object>
                                <Object name="Root"/>
                                <LandCamera name="Land" root="Root" camera="Eye" component="SmoothCamera" follows="Root">
                                  <Camera name="Eye" rotation="30 45 0" size="20"/>
                                </LandCamera>
                              </Object>)");
  LandCamera& land = *LandCamera::Instance();
  SceneObject& root = *rig.Find("Root");

  void Step(void (*inject)(int, Vec2), int finger, float x) {
    inject(finger, {x, 360});
    ui.Step();
  }
};

TEST_F(LandCameraTest, PansPastAThresholdAndWithinLimitsThatShrinkAsItZoomsOut) {
  Step(Input::InjectTouchDown, 0, 640);
  Step(Input::InjectTouchMove, 0, 640 + 4 * 18);
  EXPECT_EQ(root.LocalPosition(), Vec3(0));
  // The first four units stay under the threshold and are not made up for: 6 - 4 leaves 2, against
  // the finger's direction.
  Step(Input::InjectTouchMove, 0, 640 + 6 * 18);
  EXPECT_LT(glm::distance(root.LocalPosition(), Vec3(-2, 0, 0)), 1e-3f);

  land.MoveCamera({1000, 0, 0}, 0);
  ui.Step();
  EXPECT_EQ(root.LocalPosition(), Vec3(71, 0, 36));
  land.SettingZoom(70);
  ui.Step();
  EXPECT_EQ(root.LocalPosition(), Vec3(0));
}

TEST_F(LandCameraTest, APinchOvershootsAndBouncesBackOnlyFromTooClose) {
  // The fingers start 100 pixels apart. Spread to 800 they reach 5, which springs back to 10 on
  // release; the second round starts from that 10.
  for (const auto& [span, pinched, rested] : {std::tuple(800.f, 5.f, 10.f), std::tuple(10.f, 60.f, 60.f)}) {
    Step(Input::InjectTouchDown, 0, 300);
    Step(Input::InjectTouchDown, 1, 400);
    Step(Input::InjectTouchMove, 1, 300 + span);
    EXPECT_EQ(land.ZoomDistance(), pinched);

    Step(Input::InjectTouchUp, 1, 300 + span);
    Step(Input::InjectTouchUp, 0, 300);
    ui.Run(1);
    EXPECT_EQ(land.ZoomDistance(), rested);
  }
}

}  // namespace
}  // namespace farland
