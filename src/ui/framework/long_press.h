#pragma once

#include "engine/canvas/pointer.h"

namespace farland {

// The base of components that want to know of a press being held. Their element takes the pointer.
class PressTimer : public Component, public PointerHandler {
 public:
  void OnPointerUp(const PointerEvent&) override { _Timer.Cancel(); }

 protected:
  void OnCreate() override;
  void OnDisable() override { _Timer.Cancel(); }
  // Unless the press ends first.
  void AfterHolding(float seconds, std::function<void()> call);

 private:
  Subscription _Timer;
};

// Tells a tap from a long press, which fires once and is then no click.
class ObservableLongPointerTrigger : public Component, public PointerHandler {
 public:
  Subject<> onPointerDown, onPointerUp, onPointerClick, onLongPointerDown;

  void OnPointerDown(const PointerEvent&) override { onPointerDown.Emit(); }
  void OnPointerUp(const PointerEvent&) override { onPointerUp.Emit(); }
  void OnPointerClick(const PointerEvent&) override { onPointerClick.Emit(); }
  bool OnLongPress(const PointerEvent&) override;

 private:
  void OnCreate() override;
};

// For plus and minus buttons: one step for a tap, and a stream of them while it is held.
// Attributes: `delay`, `interval`.
class ObservableLongPointerDownTrigger : public PressTimer {
 public:
  Subject<> onLongPointerDown;

  template <class F>
  Subscription Listen(Owner owner, F observer) {
    return onLongPointerDown.Subscribe(std::move(owner), std::move(observer));
  }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void Configure(LayoutReader& layout) override;

 private:
  void RepeatAt(double time);

  float IntervalSecond = 0.1f;
  float delayTime = 1;
  bool clicked = false;
};

// Hears of a press that is held a little, and of the click all the same.
class BaseBehaviourUI : public PressTimer {
 public:
  static constexpr float LONG_PRESS_TIME = 0.4f;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent&) override { OnClicked(); }

 protected:
  virtual void OnHeld(const PointerEvent&) {}
  virtual void OnClicked() {}
};

}  // namespace farland
