/*
 * Reads the touch list once a frame and hands what it finds to the listener registered for each
 * kind of event. Press, release and hold come straight from the phase of touch 0, while double
 * click, drag and pinch are worked out from state kept between frames. Each event goes through
 * DoProcessEvent, which looks up the listener and adds whether the touch is over the UI.
 */
#include "world/input/vessa_input.h"

#include "engine/canvas/pointer.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout_registry.h"

namespace farland {
namespace {

constexpr double kDoubleClickSeconds = 0.25;
constexpr size_t kDragSamples = 3;

const Touch* TouchAt(int index) {
  return index >= 0 && index < std::ssize(Input::Touches()) ? &Input::Touches()[index] : nullptr;
}

bool IsInPhase(int index, TouchPhase phase) {
  const Touch* touch = TouchAt(index);
  return touch && touch->phase == phase;
}

bool IsBackKeyHeld() { return Device::Platform() == PlatformKind::Android && Input::IsHeld(Key::Back); }

}  // namespace

FARLAND_COMPONENT(VessaInput);

void VessaInput::Register(EventType type, Owner owner, DelegateTouchEvent callback) {
  if (Listener& listener = ListenerOf(type); !listener.owner) listener = {std::move(owner), std::move(callback)};
}

void VessaInput::UnRegister(EventType type, const Owner& owner) {
  if (Listener& listener = ListenerOf(type); listener.owner == owner) listener = {};
}

bool VessaInput::GetInputDown(int button) { return IsInPhase(button, TouchPhase::Began); }

bool VessaInput::GetInputUp(int button) { return IsInPhase(button, TouchPhase::Ended); }

bool VessaInput::GetInput(int button) { return IsInPhase(button, TouchPhase::Stationary); }

Vec3 VessaInput::GetInputPosition(int touch) { return TouchAt(touch) ? Vec3(TouchAt(touch)->position, 0) : Vec3(0); }

int VessaInput::GetInputCount() { return static_cast<int>(Input::Touches().size()); }

bool VessaInput::IsOnUI() { return TouchAt(0) && IsPointerOverUi(TouchAt(0)->position); }

void VessaInput::DoProcessEvent(EventType eType, Vec3 kPos, float fDelta) {
  // Stored before the listener check, so that Up gets the right answer even when nobody listens
  // for Down.
  if (eType == EventType::Down) m_IsOnGUIBegan = IsOnUI();
  // A copy, since the listener may unregister itself.
  const Listener listener = ListenerOf(eType);
  if (!listener.owner) return;
  const bool isAboutBeginning = eType == EventType::Down || eType == EventType::Up;
  listener.callback(isAboutBeginning ? m_IsOnGUIBegan : IsOnUI(), kPos, fDelta);
}

void VessaInput::OnFrame() {
  if (GetInputDown(0)) {
    DoProcessEvent(EventType::Down, GetInputPosition(0));
    CountClick();
  }
  if (GetInputUp(0)) DoProcessEvent(EventType::Up, GetInputPosition(0));
  if (GetInput(0)) DoProcessEvent(EventType::Pressing, GetInputPosition(0));
  TrackDrag();
  TrackPinch();
}

void VessaInput::CountClick() {
  ++_Clicks;
  _ClickTimer.Cancel();
  // Each press restarts the wait, so the count is judged 0.25 s after the last one: presses at 0,
  // 0.2 and 0.4 s give a single DBClick at about 0.65 s.
  _ClickTimer = After(this, kDoubleClickSeconds, [this] {
    if (std::exchange(_Clicks, 0) >= 2) DoProcessEvent(EventType::DBClick, GetInputPosition(0));
  });
}

void VessaInput::TrackDrag() {
  if (GetInputDown(0) && !IsBackKeyHeld()) _DragSamples.emplace();
  if (!TouchAt(0) || TouchAt(0)->IsOver()) _DragSamples.reset();
  if (!_DragSamples) return;

  _DragSamples->push_back(GetInputPosition(0));
  if (_DragSamples->size() < kDragSamples) return;
  const Vec3 change = _DragSamples->back() - _DragSamples->front();
  // Empties the batch but leaves the optional engaged, so the drag goes on with the next samples.
  _DragSamples->clear();
  if (change.x != 0 && change.y != 0) DoProcessEvent(EventType::Drag, {change.x, 0, change.y});
}

void VessaInput::TrackPinch() {
  if (GetInputCount() < 2) return _PinchSpan.reset();
  if (!_PinchSpan && IsBackKeyHeld()) return;
  const float span = glm::distance(GetInputPosition(0), GetInputPosition(1));
  // The first frame with two touches has no earlier span and falls back to the current one, so the
  // change is 0 and nothing is sent. Spans of 100 and then 120 send 20.
  const float change = span - std::exchange(_PinchSpan, span).value_or(span);
  if (change != 0) DoProcessEvent(EventType::Pinch, Vec3(0), std::max(change, 0.f));
}

}  // namespace farland
