/*
 * Plays touches into the UI and checks what VessaInput tells its listeners and what LeftJoystick
 * makes of a finger. Listen turns each event into a short text in heard, so a gesture is compared
 * as a list of strings. Press and Move never lift the finger, so it stays down for the moves that
 * follow.
 */
#include "engine/canvas/rect_transform.h"
#include "tests/world/map_fixture.h"
#include "world/input/left_joystick.h"
#include "world/input/vessa_input.h"

namespace farland {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Event = VessaInput::EventType;

class WorldInputTest : public MapFixture {
 protected:
  static constexpr Vec2 kWorld{800, 400};

  WorldInputTest() { ui.ShowXml("<Box><Include layout='ui/hud/joystick'/></Box>"); }

  void Listen(Event type, std::string name) {
    VessaInput::Instance()->Register(type, listener, [this, name](bool onUi, Vec3, float distance) {
      heard.push_back(name + (onUi ? " on ui" : "") + (distance != 0 ? fmt::format(" {}", distance) : ""));
    });
  }

  void Press(Vec2 at, int finger = 0) {
    Input::InjectTouchDown(finger, at);
    ui.Step();
  }
  void Move(Vec2 to, int finger = 0) {
    Input::InjectTouchMove(finger, to);
    ui.Step();
  }

  Scope listener;
  std::vector<std::string> heard;
};

TEST_F(WorldInputTest, TheFirstLivingListenerHearsWhereATouchBegan) {
  Listen(Event::Up, "gone");
  listener.Reset();
  Listen(Event::Up, "first");
  Listen(Event::Up, "second");

  // The drag ends in the world but still counts as on the UI, because the flag tells where the
  // touch began.
  ui.DragBetween(RectTransform::Of(ui.Find("Joystick")).ScreenPosition(), kWorld);
  ui.TapAt(kWorld);
  EXPECT_THAT(heard, ElementsAre("first on ui", "first"));
}

TEST_F(WorldInputTest, OnlyTapsInQuickSuccessionAreADoubleClick) {
  Listen(Event::DBClick, "double");
  // heard is not cleared between rounds, which works because the first one expects nothing. Three
  // taps 0.06 apart make one double click, reported only once the tapping has stopped.
  for (const auto& [pause, doubles] : {std::pair(0.3, 0), std::pair(0.06, 1)}) {
    for (int tap = 0; tap < 3; ++tap) {
      ui.TapAt(kWorld);
      ui.Run(pause);
    }
    EXPECT_THAT(heard, IsEmpty());
    ui.Run(0.3);
    EXPECT_EQ(heard.size(), doubles);
  }
}

TEST_F(WorldInputTest, ReportsSlantedDragsAndHowFarAPinchSpreads) {
  Listen(Event::Drag, "drag");
  Listen(Event::Pinch, "pinch");
  Press(kWorld);
  for (const Vec2& step : {Vec2(5, 0), Vec2(10, 0), Vec2(15, 0), Vec2(20, 5), Vec2(0, 10)}) Move(kWorld + step);
  Press(kWorld + Vec2(100, 10), 1);
  // Finger 0 rests at an offset of (0, 10), so the fingers start 100 apart and 130 is a spread of
  // 30. The unchanged 130 and the narrower 110 together add one entry, without a distance.
  for (const float x : {130, 130, 110}) Move(kWorld + Vec2(x, 10), 1);
  EXPECT_THAT(heard, ElementsAre("drag", "pinch 30", "pinch"));
}

TEST_F(WorldInputTest, TheStickPointsAtTheFingerAndLetsGoWhenItIsHidden) {
  LeftJoystick& stick = ui.Get<LeftJoystick>("Joystick");
  const Rect area = RectTransform::Of(stick).ScreenRect();
  Press(area.Center());
  Move(area.Center() + Vec2(area.width / 4, 0));
  EXPECT_EQ(stick.GetInputDirection(), Vec3(0.5f, 0, 0));
  // The offset is 500 long. The direction is cut to length 1, giving 300/500 and 400/500, while
  // deltaVector keeps the full offset.
  Move(area.Center() + Vec2(300, 400));
  EXPECT_LT(glm::distance(stick.GetInputDirection(), Vec3(0.6f, 0.8f, 0)), 1e-4f);
  EXPECT_EQ(stick.deltaVector(), Vec2(300, 400));

  // The finger is still down, so hiding the stick has to clear the direction by itself.
  stick.SetActive(false);
  EXPECT_EQ(stick.GetInputDirection(), Vec3(0));
}

TEST_F(WorldInputTest, AFloatingStickFollowsTheFingerWithinTheLeftHalf) {
  ui.ShowXml(R"(<Box><Box name="Floating" component="LeftJoystick" anchor="top-left" size="100" blocks="true">
                  <Image name="Knob"/>
                </Box></Box>)");
  ui.Drag("Floating", {1100, -100});
  EXPECT_NEAR(RectTransform::Of(ui.Find("Floating")).ScreenRect().Max().x, 640, 0.01f);
  EXPECT_EQ(ui.Get<LeftJoystick>("Floating").GetInputDirection(), Vec3(0));
}

}  // namespace
}  // namespace farland
