/*
 * A pager that slides its content by whole pages. A page change goes through Aim, which settles
 * the target and rotates the children if wrapping; then either a glide or a direct Place brings
 * the content there. cellIndex is a place among the children, actualIndex a running count that
 * rotation leaves alone, and _Position the content's current offset in pages.
 */
#include "ui/framework/snap_scroll.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/layout.h"

namespace farland {

void SnapScroll::Configure(LayoutReader& reader) {
  reader.Read("vertical", Vertical);
  reader.Read("wrapAround", wrapAround);
  reader.Read("startingIndex", startingIndex);
  reader.Read("lerpTimeMilliSeconds", lerpTimeMilliSeconds);
  reader.Read("triggerPercent", triggerPercent);
  reader.Read("triggerAcceleration", triggerAcceleration);
}

int SnapScroll::CurrentIndex() const {
  const int count = std::max(LayoutElementCount(), 1);
  // The second remainder handles a negative counter: with 5 pages, -1 gives 4.
  return (actualIndex % count + count) % count;
}

void SnapScroll::SnapToIndex(int index) {
  Aim(index);
  StartLerping();
}

void SnapScroll::SnapBy(int pages) {
  if (!_Locked) SnapToIndex(cellIndex + pages);
}

void SnapScroll::GotoPageFast(int page) {
  // Turns a page of the layout's order into a place among the children by its distance from the
  // current page.
  Aim(cellIndex + page - CurrentIndex());
  _Glide.Kill();
  isLerping = false;
  Place(static_cast<float>(cellIndex));
}

void SnapScroll::MoveToIndex(int index) {
  // Here `index` is a place among the children, and the sums cancel so that Aim receives exactly
  // it. An invalid place becomes a move of 0.
  GotoPageFast(CurrentIndex() + (index >= 0 && index <= CalculateMaxIndex() ? index - cellIndex : 0));
}

void SnapScroll::Aim(int index) {
  const int last = CalculateMaxIndex();
  // With one page or none there is nothing to rotate, so wrapping is clamped as well.
  if (!wrapAround || last == 0) index = std::clamp(index, 0, last);
  // Counted before wrapping changes cellIndex. With 3 pages at place 2, aiming at 3 adds 1 here;
  // the first child then goes last, cellIndex returns to 2 and _Position drops from 2 to 1, so the
  // glide still runs one page forwards.
  actualIndex += index - cellIndex;
  cellIndex = index;
  while (cellIndex < 0 || cellIndex > last) WrapElementAround(cellIndex < 0 ? 1 : -1);
  if (_Marks) _Marks->Select(CurrentIndex());
  onRelease.Emit(actualIndex);
}

// Brings the page of the other end round to this one; nothing moves on the screen.
void SnapScroll::WrapElementAround(int step) {
  if (step > 0) {
    content->Child(CalculateMaxIndex()).MoveToFirst();
  } else {
    content->Child(0).MoveToLast();
  }
  cellIndex += step;
  Place(_Position + static_cast<float>(step));
}

void SnapScroll::UnshiftLayoutElement(SceneObject& element) {
  PushLayoutElement(element);
  // The element was appended last; this step brings it to the front and moves index and position
  // along, so the view does not jump.
  WrapElementAround(1);
}

void SnapScroll::RemovePage(int index) {
  if (LayoutElementCount() == 0) return;
  content->Child(index).DestroyNow();
  // A page removed before the current one shifts it down a place: 2 becomes 1. The page is already
  // destroyed, so the upper bound is the new one.
  cellIndex = std::clamp(cellIndex - (index < cellIndex), 0, CalculateMaxIndex());
  Place(static_cast<float>(cellIndex));
}

void SnapScroll::StartLerping() {
  isLerping = true;
  _Glide.Kill();
  _Glide = TweenValue(this, _Position, static_cast<float>(cellIndex), lerpTimeMilliSeconds / 1000,
                      [this](float pages) { Place(pages); });
  _Glide.SetEase(Ease::Linear).OnComplete(this, [this] {
    isLerping = false;
    onLerpComplete.Emit();
  });
}

void SnapScroll::Place(float pages) {
  _Position = pages;
  const Vec2 page = RectTransform::Of(*this).Size();
  RectTransform::Of(*content).SetOffset(Vertical ? Vec2(0, pages * page.y) : Vec2(-pages * page.x, 0));
}

bool SnapScroll::TakesDrag(const PointerEvent& event) const {
  const Vec2 moved = glm::abs(event.Position - event.PressPosition);
  // The larger movement must lie along the pager's own axis, with a tie counting as vertical. No
  // drag starts during a glide.
  return !_Locked && !isLerping && Vertical == (moved.y >= moved.x);
}

void SnapScroll::OnDrag(const PointerEvent& event) {
  RectTransform& view = RectTransform::Of(*this);
  const Vec2 moved = view.ScreenToLocal(event.Position) - view.ScreenToLocal(event.PressPosition);
  const float pages = Forward(moved / glm::max(view.Size(), Vec2(1)));
  // A single drag shows at most the neighbouring page.
  Place(static_cast<float>(cellIndex) + std::clamp(pages, -1.0f, 1.0f));
  const float milliseconds = Clock::UnscaledDelta() * 1000;
  if (milliseconds > 0 && std::abs(Forward(event.Delta)) / milliseconds > triggerAcceleration)
    indexChangeTriggered = true;
}

void SnapScroll::OnEndDrag(const PointerEvent& event) {
  const bool far = std::abs(_Position - static_cast<float>(cellIndex)) * 100 > triggerPercent;
  // The exchange stands first so that the flag is cleared at every release. With neither speed nor
  // distance enough, the content glides back to the same page.
  if (!std::exchange(indexChangeTriggered, false) && !far) return StartLerping();
  // The direction comes from the whole movement since the press. Past an end without wrapping, Aim
  // clamps back to the present page.
  SnapToIndex(cellIndex + (Forward(event.Position - event.PressPosition) > 0 ? 1 : -1));
}

FARLAND_COMPONENT(SnapScroll);

}  // namespace farland
