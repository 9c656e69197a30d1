/*
 * Follows touches from press to release and calls the handlers of the objects concerned. Once a
 * frame, Route finds a touch's Press by its id: Begin makes it, Move may turn it into a drag, Hold
 * into a long press, and End closes it before it is erased. Within one Press the May flags only go
 * from true to false, so it gets at most one long press and one search for a drag taker.
 */
#include "engine/canvas/pointer_router.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "support/log.h"

namespace farland {
namespace {

// Calls each running handler on the object, any of which may destroy it. True when one of them answered true.
template <class F>
bool AskHandlers(const Ref<SceneObject>& object, F ask) {
  bool answer = false;
  // There is no early exit: the rest are still called after one answers true. Object and count are
  // checked again each round, as a handler may change both.
  for (size_t i = 0; object && i < object->Components().size(); ++i) {
    Component& component = *object->Components()[i];
    auto* handler = dynamic_cast<PointerHandler*>(&component);
    if (handler && component.IsActiveAndEnabled()) Guarded(object->Name(), [&] { answer |= ask(*handler); });
  }
  return answer;
}

void Tell(const Ref<SceneObject>& object, void (PointerHandler::*call)(const PointerEvent&),
          const PointerEvent& event) {
  AskHandlers(object, [&](PointerHandler& handler) { return (handler.*call)(event), true; });
}

template <class F>
Ref<SceneObject> NearestThat(SceneObject* object, F ask) {
  while (object && !AskHandlers(object, ask)) object = object->Parent();
  return object;
}

}  // namespace

PointerRouter::PointerRouter() {
  Engine::Current().On(Phase::BeginFrame).Subscribe(this, [this] { Route(); });
}

Ref<SceneObject> PointerRouter::PressTarget(SceneObject* hit) {
  return NearestThat(hit, std::mem_fn(&PointerHandler::TakesPress));
}

void PointerRouter::Route() {
  for (const Touch& touch : std::vector(Input::Touches())) {
    // A touch that begins while input is off gets no Press, so it stays ignored even if input
    // comes back before it lifts.
    if (touch.phase == TouchPhase::Began && _Enabled) Begin(touch);
    const auto found = _Presses.find(touch.id);
    if (found == _Presses.end()) continue;
    Press& press = found->second;
    if (_Enabled && touch.position != press.Event.Position) Move(press, touch);
    if (touch.IsOver() || !_Enabled) {
      End(press, touch.phase != TouchPhase::Ended || !_Enabled);
      _Presses.erase(found);
    } else {
      Hold(press);
    }
  }
  if (const float notches = Input::Wheel(); notches != 0 && _Enabled) {
    NearestThat(HitTestUi(Input::PointerPosition()).Get(),
                [&](PointerHandler& handler) { return handler.OnWheel(notches); });
  }
}

void PointerRouter::Begin(const Touch& touch) {
  const PointerEvent event{touch.id, touch.position, touch.position, Vec2(0), HitTestUi(touch.position)};
  AnyDown.Emit(event);
  if (!event.Hit) return;
  const Press& press =
      _Presses[touch.id] = {event, event.Hit, PressTarget(event.Hit.Get()), nullptr, Clock::UnscaledNow()};
  Tell(press.Pressed, &PointerHandler::OnPointerDown, event);
}

void PointerRouter::Move(Press& press, const Touch& touch) {
  PointerEvent& event = press.Event;
  event.Delta = touch.position - std::exchange(event.Position, touch.position);
  event.Hit = HitTestUi(touch.position);
  // Measured from where the press began, in pixels: at a canvas scale of 2 it takes 20. The frame
  // that begins a drag also sends its first OnDrag below.
  if (press.MayDrag && glm::distance(event.Position, event.PressPosition) >= kDragThreshold * Canvas::Scale())
    BeginDrag(press);
  Tell(press.Dragged, &PointerHandler::OnDrag, event);
}

void PointerRouter::BeginDrag(Press& press) {
  // The search is made once. If nobody takes the drag, the press can still click but no longer
  // counts as a long press.
  press.MayDrag = press.MayLongPress = false;
  const Ref<SceneObject> taker =
      NearestThat(press.FirstHit.Get(), [&](PointerHandler& handler) { return handler.TakesDrag(press.Event); });
  if (!taker) return;
  press.MayClick = false;
  // Losing the press to another object sends the up now, and leaves End no pressed object to tell.
  if (press.Pressed != taker) Tell(std::exchange(press.Pressed, nullptr), &PointerHandler::OnPointerUp, press.Event);
  // Two fingers cannot drag one thing.
  if (std::ranges::any_of(_Presses, [&](const auto& other) { return other.second.Dragged == taker; })) return;
  press.Dragged = taker;
  Tell(taker, &PointerHandler::OnBeginDrag, press.Event);
}

void PointerRouter::Hold(Press& press) {
  if (!press.MayLongPress || !Clock::Reached(press.Start + kLongPressSeconds, TimeKind::Unscaled)) return;
  press.MayLongPress = false;
  if (AskHandlers(press.Pressed, [&](PointerHandler& handler) { return handler.OnLongPress(press.Event); }))
    press.MayClick = false;
}

void PointerRouter::End(Press& press, bool canceled) {
  PointerEvent& event = press.Event;
  event.Hit = HitTestUi(event.Position);
  // Worked out before the up is told, as its handlers may move or destroy what lies there. Release
  // over another element counts if it leads to the same pressed object.
  const bool clicked = press.MayClick && !canceled && PressTarget(event.Hit.Get()) == press.Pressed;
  Tell(press.Pressed, &PointerHandler::OnPointerUp, event);
  if (clicked) Tell(press.Pressed, &PointerHandler::OnPointerClick, event);
  Tell(press.Dragged, &PointerHandler::OnEndDrag, event);
}

}  // namespace farland
