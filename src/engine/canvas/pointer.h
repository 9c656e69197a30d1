#pragma once

#include "engine/rx/subject.h"
#include "engine/scene/component.h"

namespace farland {

// Positions are screen pixels from the bottom left.
struct PointerEvent {
  int Id = 0;  // The touch; the mouse is 0.
  Vec2 Position{0};
  Vec2 PressPosition{0};
  Vec2 Delta{0};         // Since the last event.
  Ref<SceneObject> Hit;  // The topmost element under the pointer now.
};

// Implemented by components that answer the pointer. A press goes to the nearest object, from the element that was hit
// upwards, with an enabled handler that takes presses; a drag likewise. The element must block the pointer to be hit.
class PointerHandler {
 public:
  virtual bool TakesPress() const { return true; }
  virtual void OnPointerDown(const PointerEvent&) {}
  // Also when another object takes the press over as a drag.
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the pressed object, with no drag between.
  virtual void OnPointerClick(const PointerEvent&) {}
  // Held for half a second. Return true to cancel the click.
  virtual bool OnLongPress(const PointerEvent&) { return false; }

  // Asked once the pointer has moved a little.
  virtual bool TakesDrag(const PointerEvent&) const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  // The mouse wheel, in notches away from the user. Return true when it was used.
  virtual bool OnWheel(float /*notches*/) { return false; }

 protected:
  ~PointerHandler() = default;
};

// Makes its element block the pointer, and reports what the pointer does there. It takes only what has an observer, so
// a row that listens for clicks still lets its list scroll.
class PointerEvents : public Component, public PointerHandler {
 public:
  Subject<PointerEvent> Down, Up, Clicked, LongPressed, DragBegan, Dragged, DragEnded;

  template <class F>
  Subscription Listen(Owner owner, F observer) {
    return Clicked.Subscribe(std::move(owner), std::move(observer));
  }

  bool TakesPress() const override;
  void OnPointerDown(const PointerEvent& event) override { Down.Emit(event); }
  void OnPointerUp(const PointerEvent& event) override { Up.Emit(event); }
  void OnPointerClick(const PointerEvent& event) override { Clicked.Emit(event); }
  bool OnLongPress(const PointerEvent& event) override;
  bool TakesDrag(const PointerEvent&) const override;
  void OnBeginDrag(const PointerEvent& event) override { DragBegan.Emit(event); }
  void OnDrag(const PointerEvent& event) override { Dragged.Emit(event); }
  void OnEndDrag(const PointerEvent& event) override { DragEnded.Emit(event); }

 private:
  void OnCreate() override;
};

// The topmost element that blocks the pointer there.
Ref<SceneObject> HitTestUi(Vec2 screenPoint);
inline bool IsPointerOverUi(Vec2 screenPoint) { return static_cast<bool>(HitTestUi(screenPoint)); }

// Every press, before its handlers and even when it hit nothing.
const Subject<PointerEvent>& AnyPointerDown();
// While off, the interface ignores the pointer.
void SetUiInputEnabled(bool enabled);

}  // namespace farland
