#pragma once

#include <functional>

#include "engine/scene/geometry.h"

namespace farland {

// Calls its owner's handlers with the phases of the first touch. Positions are (x, y, 0) on the screen.
class TouchDispatcher {
 public:
  using TouchDelegate = std::function<void(Vec3 pos)>;

  // The owner calls these once a frame, before and after its own handling.
  void BeginFrame();
  void EndFrame();

  Vec3 BeginPosition() const { return _beginPosition; }
  Vec3 PrevTouchPosition() const { return _prevPosition; }
  // The most fingers that were down at once during this touch.
  int GetMaxTouchCount() const { return MaxTouchCount; }

  // Zero without such a touch.
  static Vec3 GetTouchPosition();
  static Vec3 GetNextTouchPosition();
  // Back to where the first touch was in the last frame.
  static Vec3 GetTouchDeltaPosition();
  static int GetTouchCount();
  static bool IsTouchBegan();
  static bool IsTouchMoved();
  static bool IsTouchPressed();
  static bool IsTouchEnded();

  TouchDelegate BeganDelegate, MovedDelegate, PressedDelegate, EndedDelegate, DoublePressedDelegate;
  bool UsableDBClickMode = false;
  bool ProcessOneTouch = false;  // The last touch to end was a single one,
  Vec3 TouchPosition{0};         // and ended here.
  int BeginTouchCount = 0;

 private:
  void EndTouch();

  Vec3 _beginPosition{0};
  Vec3 _prevPosition{0};
  double _prevTouchTime = 0;
  int MaxTouchCount = 0;
};

}  // namespace farland
