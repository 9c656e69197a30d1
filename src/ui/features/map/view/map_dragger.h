#pragma once

#include "engine/canvas/pointer.h"
#include "engine/scene/control.h"

namespace farland {

// Pans a map picture inside the viewport that shows it, by a finger's drag, and lets it coast after the release. The
// picture never shows beyond its edges: where it is no larger than the viewport, it cannot move on that axis. It
// stands on the viewport, which takes the finger. Attributes: `content` (the moved object, by name), `picture` (what
// is measured, when not the content itself), `offset="x y"` (extra travel beyond the picture's edge),
// `velocityScale`, `decelerationRate`. A tap that is no drag is reported.
class MapDragger : public Component, public PointerHandler {
 public:
  // The allowed local positions of the picture: x from -X to X, y from -Y to Y.
  struct Bounds {
    float xMin = 0, xMax = 0;
    float yMin = 0, yMax = 0;  // yMin is the upper bound +Y, yMax the lower -Y
  };

  void Configure(LayoutReader& reader) override;
  // After the picture or the viewport changed size.
  void CalculateBoundary();
  void InitMiniMapPosition();
  bool IsDragging() const { return _isDragging; }
  void UpdateBounds();
  const Bounds& Boundary() const { return _boundaryRect; }
  Subject<PointerEvent> Tapped;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override { Tapped.Emit(event); }
  bool TakesDrag(const PointerEvent&) const override { return true; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  void OnEnable() override { CalculateBoundary(); }
  void OnStart() override { CalculateBoundary(); }
  // After the frame's other steps: the coasting, by a fixed loss of speed a frame.
  void OnLateFrame() override;

  SceneObject& Content() const { return _Content ? *_Content : Object(); }

  Ref<SceneObject> _Content;
  Ref<SceneObject> _Picture;
  Bounds _boundaryRect;
  float _offsetX = 0, _offsetY = 0;
  Vec3 _startPos{0};
  Vec3 _dragStartPos{0};
  Vec3 _movePos{0};
  Vec3 _normalVector{0};
  bool _isDragging = false;
  float _velocity = 0;
  float _velocityScale = 0.01f;
  float _decelerationRate = 0.5f;
};

// Places a map so that one of its points lies at the viewport's centre, turned and scaled as the picture is, within
// the bounds of its dragger, or so that the player's marker stays in view. Attributes: `content` (the moved object, by
// name), `dragger`, `viewport`, `arrow` (the player's marker inside the content) and `margin` (kept between the marker
// and the viewport's edge).
class MapMoveController : public Component {
 public:
  void Configure(LayoutReader& reader) override;
  void SetViewport(Ref<SceneObject> viewport) { _Viewport = std::move(viewport); }
  // `miniMapScale` turns map units into picture units, negated: -5 for an area map, -1 for the world map.
  void MoveToCenterPosition(float x, float y, float miniMapScale, float angle);
  // Shifts the content just enough that the marker lies `margin` inside the viewport.
  void AdjustPosition();

 private:
  void OnEnable() override;

  Ref<SceneObject> _Content;
  Ref<MapDragger> _MapDragger;
  Ref<SceneObject> _Viewport;
  Ref<SceneObject> _PlayerArrow;
  float _OffSetPosition = 0;
  float _minimapScale = 0;
  float _maskBgWidth = 0, _maskBgHeight = 0;
};

}  // namespace farland
