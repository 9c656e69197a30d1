#pragma once

#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"

namespace farland {

// Disable the component to stop the player from scrolling.
class ScrollView : public Component, public PointerHandler {
 public:
  // The normalised position, in each frame in which the content has moved.
  Subject<Vec2> Scrolled;
  Subject<> DragBegan, DragEnded;

  template <class F>
  Subscription Listen(Owner owner, F observer) {
    return Scrolled.Subscribe(std::move(owner), std::move(observer));
  }

  // The parent of the rows.
  SceneObject& Content() const { return _Content->Object(); }
  RectTransform& ContentRect() const { return *_Content; }
  RectTransform& Viewport() const { return *_Viewport; }
  bool IsHorizontal() const { return _Axes.x > 0; }
  bool IsVertical() const { return _Axes.y > 0; }

  // Units scrolled from the left and from the top. It leaves 0 to MaxPosition() only while stretched.
  Vec2 Position() const;
  Vec2 MaxPosition() const;
  // These clamp, and stop any motion.
  void SetPosition(Vec2 position);
  void ScrollToStart() { SetPosition({0, 0}); }
  void ScrollToEnd() { SetPosition(MaxPosition()); }
  // Scrolls no further than it takes to show a descendant.
  void Reveal(SceneObject& element);
  // Lines a descendant up with the view's start (0), middle (0.5) or end (1).
  void ScrollTo(SceneObject& element, float alignment = 0);
  // What ScrollTo would set: the goal for a tween.
  Vec2 PositionOf(SceneObject& element, float alignment = 0) const;

  // x runs from 0 at the left to 1; y from 0 at the bottom to 1 at the top.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);

  // Units a second, in the sense of Position.
  Vec2 Velocity() const { return _Velocity; }
  void StopMovement() { _Velocity = {0, 0}; }
  void SetInertia(bool inertia) { _Inertia = inertia; }
  bool IsDragging() const { return _Dragging; }

  void Configure(LayoutReader& reader) override;
  bool TakesPress() const override { return false; }
  bool TakesDrag(const PointerEvent& event) const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool OnWheel(float notches) override;

 private:
  void OnDisable() override;
  void OnLateFrame() override;
  void Place(Vec2 position);
  void Coast(float seconds);
  void PlaceThumb();

  Ref<RectTransform> _Viewport, _Content, _Thumb;
  Vec2 _Axes{0, 1};
  Vec2 _Velocity{0};
  Vec2 _Pulled{0};  // Where the finger would have it, were there no ends.
  Vec2 _LastPosition{0};
  bool _Dragging = false;
  bool _Stretched = false;
  bool _Inertia = true;
  bool _Elastic = true;
  bool _Scrollbar = true;
};

}  // namespace farland
