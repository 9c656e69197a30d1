/*
 * Moves a map picture by finger or by code. A drag sets the content's local position from where
 * the drag began, clamped to a rectangle computed from the picture and viewport sizes, and after
 * the release the late-frame step carries it on until its speed runs out. MapMoveController
 * borrows that rectangle to centre a point, so it must be recalculated after a change of size or
 * scale. AdjustPosition uses the viewport halves cached on enabling instead.
 */
#include "ui/features/map/view/map_dragger.h"

#include <cmath>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/layout.h"
#include "ui/features/map/view/mini_map_followers.h"
#include "ui/features/map/view/mini_map_helper.h"

namespace farland {

FARLAND_COMPONENT(MapDragger);
FARLAND_COMPONENT(MapMoveController);

void MapDragger::Configure(LayoutReader& reader) {
  _Content = reader.Get<Ref<SceneObject>>("content").value_or(nullptr);
  _Picture = reader.Get<Ref<SceneObject>>("picture").value_or(nullptr);
  const Vec2 offset = reader.Get<Vec2>("offset").value_or(Vec2(0));
  _offsetX = offset.x;
  _offsetY = offset.y;
  reader.Read("velocityScale", _velocityScale);
  reader.Read("decelerationRate", _decelerationRate);
}

// Half the scaled picture less half the viewport is how far the centred picture can shift before
// its edge shows. A width of 1000 at scale 1 in a viewport of 400 with offset 20 gives 500 - 200 +
// 20 = 320, so x runs from -320 to 320. Zero or less locks the axis at 0.
void MapDragger::CalculateBoundary() {
  const Vec3 scale = Content().LocalScale();
  const Vec2 size = RectTransform::Of(_Picture ? *_Picture : Content()).Size() * Vec2(scale.x, scale.y);
  const Vec2 viewport = RectTransform::Of(Object()).Size();
  const float across = size.x / 2 - viewport.x / 2 + _offsetX * scale.x;
  const float down = size.y / 2 - viewport.y / 2 + _offsetY * scale.y;
  _boundaryRect.xMin = across > 0 ? -across : 0;
  _boundaryRect.xMax = across > 0 ? across : 0;
  // Kept as the picture's rules have it: the first y is the upper bound.
  _boundaryRect.yMin = down > 0 ? down : 0;
  _boundaryRect.yMax = down > 0 ? -down : 0;
}

void MapDragger::InitMiniMapPosition() { Content().SetLocalPosition(Vec3(0)); }

void MapDragger::UpdateBounds() {
  Vec3 position = Content().LocalPosition();
  bool clamped = false;
  if (position.x < _boundaryRect.xMin) {
    position.x = _boundaryRect.xMin, clamped = true;
  } else if (position.x > _boundaryRect.xMax) {
    position.x = _boundaryRect.xMax, clamped = true;
  }
  if (position.y > _boundaryRect.yMin) {
    position.y = _boundaryRect.yMin, clamped = true;
  } else if (position.y < _boundaryRect.yMax) {
    position.y = _boundaryRect.yMax, clamped = true;
  }
  if (clamped) Content().SetLocalPosition({position.x, position.y, 0});
}

void MapDragger::OnPointerDown(const PointerEvent&) { _velocity = 0; }

void MapDragger::OnBeginDrag(const PointerEvent& event) {
  _dragStartPos = {event.Position, 0};
  _startPos = Content().LocalPosition();
  _isDragging = true;
}

void MapDragger::OnDrag(const PointerEvent& event) {
  if (!_isDragging) return;
  // Measured from the drag's start, not from the last event, so clamping adds no drift: a finger
  // 50 past the edge must come back 50 before the picture follows.
  _movePos = Vec3(event.Position, 0) - _dragStartPos;
  Content().SetLocalPosition({_startPos.x + _movePos.x, _startPos.y + _movePos.y, _startPos.z});
  UpdateBounds();
}

void MapDragger::OnEndDrag(const PointerEvent& event) {
  const Vec3 moved = Vec3(event.Position, 0) - _dragStartPos;
  const float length = glm::length(moved);
  // The whole drag's length sets the speed. With the default rates a drag of 300 gives 3 a frame,
  // then 2.5, 2 and so on, 10.5 in six frames.
  _velocity = length * _velocityScale;
  _normalVector = length > 0 ? moved / length : Vec3(0);
  _isDragging = false;
}

void MapDragger::OnLateFrame() {
  if (_isDragging || _velocity <= 0) return;
  Content().SetLocalPosition(Content().LocalPosition() + _normalVector * _velocity);
  _velocity -= _decelerationRate;
  UpdateBounds();
}

void MapMoveController::Configure(LayoutReader& reader) {
  _Content = reader.Get<Ref<SceneObject>>("content", Object());
  if (const auto dragger = reader.Get<Ref<SceneObject>>("dragger"); dragger && *dragger) {
    _MapDragger = (*dragger)->Get<MapDragger>();
  }
  _Viewport = reader.Get<Ref<SceneObject>>("viewport").value_or(nullptr);
  _PlayerArrow = reader.Get<Ref<SceneObject>>("arrow").value_or(nullptr);
  reader.Read("margin", _OffSetPosition);
}

void MapMoveController::OnEnable() {
  if (_Viewport) {
    const Vec2 viewport = RectTransform::Of(*_Viewport).Size();
    _maskBgWidth = viewport.x / 2;
    _maskBgHeight = viewport.y / 2;
  }
  _minimapScale = -MiniMapHelper::GetMiniMapScale();
}

void MapMoveController::MoveToCenterPosition(float x, float y, float miniMapScale, float angle) {
  _minimapScale = miniMapScale;
  // With a negative scale the content shifts opposite to the point: x = 10 at -5 gives -50 before
  // the turn.
  Vec3 centre = MiniMapMoveFollower::ConvertRotationPosition({_minimapScale * x, _minimapScale * y, 0}, angle);
  if (_MapDragger) {
    const MapDragger::Bounds& bounds = _MapDragger->Boundary();
    centre.x = std::max(centre.x, bounds.xMin);
    centre.x = std::min(centre.x, bounds.xMax);
    // yMax is the lower bound and yMin the upper, so the two swap roles compared with x.
    centre.y = std::max(centre.y, bounds.yMax);
    centre.y = std::min(centre.y, bounds.yMin);
  }
  if (_Content) _Content->SetLocalPosition({centre.x, centre.y, 0});
}

}  // namespace farland

namespace farland {
namespace {

// How far a coordinate lies past half the viewport `half`, turned into the shift that brings it `margin` back inside.
float ShiftInto(float coordinate, float half, float margin) {
  // With half 200 and margin 20, a coordinate of 250 gives -70 and lands on 180, while 190 is
  // still within the half and gives 0.
  if (coordinate > half) return -(coordinate - half) - margin;
  if (coordinate < -half) return margin - (coordinate + half);
  return 0;
}

}  // namespace

void MapMoveController::AdjustPosition() {
  if (!_PlayerArrow || !_Content) return;
  const float angle = glm::degrees(glm::eulerAngles(Object().LocalRotation()).z);
  const Vec3 local = _PlayerArrow->LocalPosition();
  const Vec3 turned = MiniMapMoveFollower::ConvertRotationPosition({local.x, local.y, 0}, angle);
  // The marker is measured as if the content stood at 0, so the shift is the new position itself
  // and not an addition to the old one.
  _Content->SetLocalPosition(
      {ShiftInto(turned.x, _maskBgWidth, _OffSetPosition), ShiftInto(turned.y, _maskBgHeight, _OffSetPosition), 0});
}

}  // namespace farland
