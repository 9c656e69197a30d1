#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/rx/subscription.h"
#include "foundation/singleton.h"

namespace farland {

// Turns the first touch into events for the world. Each kind of event has one listener.
class VessaInput : public MonoSingleton<VessaInput> {
 public:
  enum class EventType { Pressing, Down, Up, DBClick, Drag, Pinch, Max };
  // `position` is the touch on the screen as (x, y, 0), a drag's change as (dx, 0, dy), and zero for a pinch, which
  // alone has a `distance`. For Up, `bIsOnGUI` tells where the touch began.
  using DelegateTouchEvent = std::function<void(bool bIsOnGUI, Vec3 position, float distance)>;

  // Ignored while the event has a listener whose owner lives.
  void Register(EventType type, Owner owner, DelegateTouchEvent callback);
  void UnRegister(EventType type, const Owner& owner);

  // Whether that touch began, ended, or is held still in this frame.
  static bool GetInputDown(int button);
  static bool GetInputUp(int button);
  static bool GetInput(int button);
  // Zero without such a touch.
  static Vec3 GetInputPosition(int touch);
  static int GetInputCount();
  static bool IsOnUI();

  void DoProcessEvent(EventType eType, Vec3 kPos, float fDelta = 0);

 private:
  struct Listener {
    Owner owner;
    DelegateTouchEvent callback;
  };

  void OnFrame() override;

  Listener& ListenerOf(EventType type) { return mDelegates.at(static_cast<size_t>(type)); }
  void CountClick();
  void TrackDrag();
  void TrackPinch();

  std::array<Listener, static_cast<size_t>(EventType::Max)> mDelegates;
  bool m_IsOnGUIBegan = false;
  int _Clicks = 0;
  Subscription _ClickTimer;
  std::optional<std::vector<Vec3>> _DragSamples;  // While a drag is tracked.
  std::optional<float> _PinchSpan;
};

}  // namespace farland
