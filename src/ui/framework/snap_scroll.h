#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/control.h"
#include "engine/tween/tween.h"

namespace farland {

// A pager: its element shows one child of "Pages" at a time, and a drag glides on to the next. Each page must be as
// large as the element. The toggles of "PageMarks", if there is one, follow the page.
// Attributes: `vertical`, `startingIndex`, `wrapAround`, `lerpTimeMilliSeconds`, `triggerPercent`,
// `triggerAcceleration`.
class SnapScroll : public Component, public PointerHandler {
 public:
  // The page counter, which keeps counting through wrap-arounds, whenever a page is aimed at.
  Subject<int> onRelease;
  Subject<> onLerpComplete;

  int LayoutElementCount() const { return content->ChildCount(); }
  int CalculateMaxIndex() const { return std::max(LayoutElementCount() - 1, 0); }
  // The page in the layout's order, and its place among the children, which wrapping rotates.
  int CurrentIndex() const;
  int CurrentCellIndex() const { return cellIndex; }
  SceneObject& CurrentPage() const { return content->Child(cellIndex); }
  bool GetLerping() const { return isLerping; }

  void SnapToIndex(int index);
  void SnapToNext() { SnapBy(1); }
  void SnapToPrev() { SnapBy(-1); }
  void GotoPage(int page) { SnapToIndex(cellIndex + page - CurrentIndex()); }
  // These two jump. MoveToIndex ignores a place that does not exist.
  void GotoPageFast(int page);
  void MoveToIndex(int index);
  // Neither drags nor SnapToNext and SnapToPrev turn a locked pager.
  void SetLocked(bool locked) { _Locked = locked; }

  // The page in view stays in view, unless it is the one removed.
  void PushLayoutElement(SceneObject& element) { element.SetParent(content.Get()); }
  void UnshiftLayoutElement(SceneObject& element);
  void PopLayoutElement() { RemovePage(CalculateMaxIndex()); }
  void ShiftLayoutElement() { RemovePage(0); }

  void Configure(LayoutReader& reader) override;
  bool TakesPress() const override { return false; }
  bool TakesDrag(const PointerEvent& event) const override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  void OnStart() override { MoveToIndex(startingIndex); }
  void SnapBy(int pages);
  void Aim(int index);
  void WrapElementAround(int step);
  void RemovePage(int index);
  void StartLerping();
  void Place(float pages);
  // How far a movement on the screen turns the pages forwards, in pixels.
  float Forward(Vec2 movement) const { return Vertical ? movement.y : -movement.x; }

  Control<SceneObject> content{this, "Pages"};
  Control<ToggleGroup> _Marks{this, "PageMarks", kOptional};
  bool Vertical = false;
  bool wrapAround = false;
  int startingIndex = 0;
  float lerpTimeMilliSeconds = 200;
  float triggerPercent = 5;       // Of a page: a release beyond it turns the page,
  float triggerAcceleration = 1;  // and so does a drag faster than this many pixels a millisecond.
  int actualIndex = 0;
  int cellIndex = 0;
  float _Position = 0;  // In pages.
  bool indexChangeTriggered = false;
  bool isLerping = false;
  bool _Locked = false;
  Tween _Glide;
};

}  // namespace farland
