/*
 * Turns held pointers into events. PressTimer's heirs start a timer on the press, and a release or
 * a disabled component cancels it; ObservableLongPointerTrigger has no timer and relies on the
 * OnLongPress call.
 */
#include "ui/framework/long_press.h"

#include "engine/canvas/rect_transform.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(ObservableLongPointerTrigger);
FARLAND_KEPT_COMPONENT(ObservableLongPointerDownTrigger,
                       "a building block that a scene or a template may carry; none of the sample game's does");

void PressTimer::OnCreate() { RectTransform::Of(*this).SetBlocksPointer(true); }

void PressTimer::AfterHolding(float seconds, std::function<void()> call) {
  // One timer per component: a new wait replaces the pending one.
  _Timer.Cancel();
  _Timer = After(this, seconds, std::move(call), TimeKind::Unscaled);
}

void ObservableLongPointerTrigger::OnCreate() { RectTransform::Of(*this).SetBlocksPointer(true); }

bool ObservableLongPointerTrigger::OnLongPress(const PointerEvent&) {
  onLongPointerDown.Emit();
  return true;
}

void ObservableLongPointerDownTrigger::Configure(LayoutReader& layout) {
  layout.Read("delay", delayTime);
  layout.Read("interval", IntervalSecond);
}

void ObservableLongPointerDownTrigger::OnPointerDown(const PointerEvent&) {
  clicked = false;
  RepeatAt(Clock::UnscaledNow() + delayTime);
}

// Each step is timed from the press, so that the pace does not depend on the frame rate.
void ObservableLongPointerDownTrigger::RepeatAt(double time) {
  AfterHolding(static_cast<float>(time - Clock::UnscaledNow()), [this, time] {
    clicked = true;
    // Scheduled before the Emit, so that an observer that disables this component cancels the next
    // step too.
    RepeatAt(time + IntervalSecond);
    onLongPointerDown.Emit();
  });
}

void ObservableLongPointerDownTrigger::OnPointerClick(const PointerEvent&) {
  // With a delay of 1 and an interval of 0.1, a hold of 1.25 seconds emits at 1.0, 1.1 and 1.2,
  // and its click adds nothing.
  if (!clicked) onLongPointerDown.Emit();
}

void BaseBehaviourUI::OnPointerDown(const PointerEvent& event) {
  AfterHolding(LONG_PRESS_TIME, [this, event] { OnHeld(event); });
}

}  // namespace farland
