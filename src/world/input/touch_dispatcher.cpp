/*
 * Follows the first touch and calls the handlers as it begins, moves, is held and ends. The frame
 * in which a touch begins calls BeganDelegate alone. EndFrame stores the position last, so
 * PrevTouchPosition is one frame old while the owner handles the next.
 */
#include "world/input/touch_dispatcher.h"

#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "world/input/vessa_input.h"

namespace farland {
namespace {

constexpr double kDoublePressSeconds = 0.1;

void Call(const TouchDispatcher::TouchDelegate& handler) {
  if (handler) handler(TouchDispatcher::GetTouchPosition());
}

}  // namespace

Vec3 TouchDispatcher::GetTouchPosition() { return VessaInput::GetInputPosition(0); }

Vec3 TouchDispatcher::GetNextTouchPosition() { return VessaInput::GetInputPosition(1); }

Vec3 TouchDispatcher::GetTouchDeltaPosition() {
  // Negated: a finger that went from x 100 to 110 gives -10.
  return GetTouchCount() > 0 ? Vec3(-Input::Touches().front().delta, 0) : Vec3(0);
}

int TouchDispatcher::GetTouchCount() { return VessaInput::GetInputCount(); }

bool TouchDispatcher::IsTouchBegan() { return VessaInput::GetInputDown(0); }

bool TouchDispatcher::IsTouchMoved() {
  return GetTouchCount() > 0 && Input::Touches().front().phase == TouchPhase::Moved;
}

bool TouchDispatcher::IsTouchPressed() { return VessaInput::GetInput(0); }

bool TouchDispatcher::IsTouchEnded() { return GetTouchCount() > 0 && Input::Touches().front().IsOver(); }

void TouchDispatcher::BeginFrame() {
  if (IsTouchBegan()) {
    _beginPosition = _prevPosition = GetTouchPosition();
    BeginTouchCount = MaxTouchCount = GetTouchCount();
    return Call(BeganDelegate);
  }
  if (IsTouchMoved()) Call(MovedDelegate);
  if (IsTouchPressed()) Call(PressedDelegate);
  // Counted before EndTouch, so the handler called there sees this frame's fingers too.
  MaxTouchCount = std::max(MaxTouchCount, GetTouchCount());
  if (IsTouchEnded()) EndTouch();
}

void TouchDispatcher::EndTouch() {
  const bool isDouble =
      UsableDBClickMode && DoublePressedDelegate && Clock::Now() - _prevTouchTime <= kDoublePressSeconds;
  ProcessOneTouch = !isDouble;
  // Zero keeps a third quick touch from pairing with the second: after ends at 5.00 and 5.08, one
  // at 5.12 is single again.
  _prevTouchTime = isDouble ? 0 : Clock::Now();
  if (!isDouble) TouchPosition = GetTouchPosition();
  // The first touch of a double one has already called EndedDelegate.
  Call(isDouble ? DoublePressedDelegate : EndedDelegate);
}

void TouchDispatcher::EndFrame() {
  if (GetTouchCount() > 0) _prevPosition = GetTouchPosition();
}

}  // namespace farland
