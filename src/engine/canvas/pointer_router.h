#pragma once

#include <map>

#include "engine/canvas/pointer.h"

namespace farland {

struct Touch;

// Turns the frame's touches into calls on pointer handlers, before any component's frame call.
class PointerRouter : public Lifetime {
 public:
  static constexpr double kLongPressSeconds = 0.5;
  // In canvas units.
  static constexpr float kDragThreshold = 10;

  PointerRouter();

  Subject<PointerEvent> AnyDown;

  // Presses that are under way end without a click.
  void SetEnabled(bool enabled) { _Enabled = enabled; }

  // The object that would be pressed if the pointer hit this one.
  static Ref<SceneObject> PressTarget(SceneObject* hit);

 private:
  struct Press {
    PointerEvent Event;
    Ref<SceneObject> FirstHit, Pressed, Dragged;
    double Start = 0;
    bool MayClick = true;
    bool MayLongPress = true;
    bool MayDrag = true;
  };

  void Route();
  void Begin(const Touch& touch);
  void Move(Press& press, const Touch& touch);
  void BeginDrag(Press& press);
  void Hold(Press& press);
  void End(Press& press, bool canceled);

  std::map<int, Press> _Presses;
  bool _Enabled = true;
};

}  // namespace farland
