/*
 * Injects touches, keys and text between frames and checks what Input reports once the engine has
 * ticked. Injected events are held until a tick takes them up, and one tick may take only some of
 * them.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"

namespace farland {
namespace {

class InputTest : public testing::Test {
 protected:
  // The phases of the touches in the next frame.
  std::vector<TouchPhase> NextFrame() {
    _Engine.Tick(0.02);
    std::vector<TouchPhase> phases;
    for (const Touch& touch : Input::Touches()) phases.push_back(touch.phase);
    return phases;
  }

 private:
  Engine _Engine;
};

using enum TouchPhase;

TEST_F(InputTest, TapsWithinOneFrameAreSpreadOverSeveral) {
  for (const float x : {10.f, 20.f}) {
    Input::InjectTouchDown(0, {x, 5});
    Input::InjectTouchUp(0, {x, 5});
  }
  EXPECT_TRUE(Input::Touches().empty());

  for (const float x : {10.f, 20.f}) {
    EXPECT_EQ(NextFrame(), std::vector{Began});
    // The start and end of a tap do not share a frame, so two taps injected at once take four.
    EXPECT_EQ(NextFrame(), std::vector{Ended});
    EXPECT_EQ(Input::Touches()[0].position.x, x);
  }
  EXPECT_TRUE(NextFrame().empty());
}

TEST_F(InputTest, TwoFingersMoveApartAndALossOfFocusEndsEverything) {
  Input::InjectTouchDown(7, {0, 0});
  Input::InjectTouchDown(3, {100, 0});
  Input::InjectKeyDown(Key{'w'});
  EXPECT_EQ(NextFrame(), (std::vector{Began, Began}));

  Input::InjectTouchMove(3, {104, 0});
  Input::InjectTouchMove(3, {110, 2});
  // Touches are listed in the order they went down, not by id: 7 stays, 3 moves. Its two moves are
  // joined into one, from (100, 0) to (110, 2).
  EXPECT_EQ(NextFrame(), (std::vector{Stationary, Moved}));
  EXPECT_EQ(Input::Touches()[1].delta, Vec2(10, 2));

  Input::InjectFocusLoss();
  EXPECT_EQ(NextFrame(), (std::vector{Canceled, Canceled}));
  // No key up was injected: losing focus is what releases the key.
  EXPECT_TRUE(Input::WasReleased(Key{'w'}));
  EXPECT_FALSE(Input::IsHeld(Key{'w'}));
}

TEST_F(InputTest, ARepeatTypesButIsNoNewPress) {
  Input::InjectComposition("하");
  Input::InjectKeyDown(Key::Backspace);
  NextFrame();
  EXPECT_TRUE(Input::WasPressed(Key::Backspace));
  EXPECT_EQ(Input::Composition(), "하");

  Input::InjectText("한");
  // No key up came in between, so this is a repeat: listed as a keystroke, but not as a press.
  Input::InjectKeyDown(Key::Backspace);
  NextFrame();
  EXPECT_FALSE(Input::WasPressed(Key::Backspace));
  EXPECT_EQ(Input::Keystrokes(), (std::vector<Keystroke>{"한", Key::Backspace}));
  EXPECT_EQ(Input::Composition(), "");
}

}  // namespace
}  // namespace farland
