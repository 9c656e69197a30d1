/*
 * Scrolls a content rectangle behind a viewport by setting its offset, which is the only record of
 * the position. Configure finds the parts and must run before anything else here. Drag events move
 * the content directly, while the late frame either measures the drag's speed or lets the content
 * coast and spring back, then places the thumb and reports movement. Setting a position from code
 * or by the wheel clamps it and ends any motion.
 */
#include "engine/canvas/scroll_view.h"

#include <cmath>

#include "engine/scene/layout_reader.h"

namespace farland {
namespace {

// Positions count right and down, offsets right and up, and the content moves against the scroll:
// position (10, 30) is offset (-10, 30). The factor is its own inverse, so it converts both ways.
constexpr Vec2 kPositionToOffset{-1, 1};
constexpr float kSpeedKeptAfterASecond = 0.135f;
constexpr float kSpringRate = 14;
constexpr float kRestingSpeed = 4;
constexpr float kWheelStep = 64;
constexpr float kThumbWidth = 4;
constexpr float kShortestThumb = 28;

// The further past an end, the less the content follows the finger.
float Resisted(float excess, float viewSize) {
  // The result nears viewSize but never passes it: in a view of 400, an excess of 100 shows as
  // about 48.
  return std::copysign((1 - 1 / (std::abs(excess) * 0.55f / std::max(viewSize, 1.0f) + 1)) * viewSize, excess);
}

}  // namespace

void ScrollView::Configure(LayoutReader& reader) {
  _Viewport = Object().Find(".viewport")->Get<RectTransform>();
  _Content = Object().Find(".content")->Get<RectTransform>();
  _Thumb = Object().Find(".thumb")->Get<RectTransform>();
  reader.Choose("direction", _Axes, {{"vertical", Vec2(0, 1)}, {"horizontal", Vec2(1, 0)}, {"both", Vec2(1, 1)}});
  reader.Read("inertia", _Inertia);
  reader.Read("elastic", _Elastic);
  reader.Read("scrollbar", _Scrollbar);
  _Viewport->EditRules([this](LayoutRules& rules) {
    rules.OverflowX = IsHorizontal();
    rules.OverflowY = IsVertical();
  });
}

void ScrollView::OnDisable() {
  // Coming back enabled then starts from rest, even if the end of the drag never arrives.
  _Dragging = false;
  StopMovement();
}

Vec2 ScrollView::Position() const { return _Content->Offset() * kPositionToOffset; }

Vec2 ScrollView::MaxPosition() const { return glm::max(_Content->Size() - _Viewport->ArrangedSize(), 0.0f) * _Axes; }

void ScrollView::Place(Vec2 position) { _Content->SetOffset(position * kPositionToOffset); }

void ScrollView::SetPosition(Vec2 position) {
  StopMovement();
  _Stretched = false;
  // The start lies in any range, so going there needs no MaxPosition and no layout. _Pulled
  // follows so that a drag under way goes on from here.
  _Pulled = position == Vec2(0) ? position : glm::clamp(position, Vec2(0), MaxPosition());
  Place(_Pulled);
}

Vec2 ScrollView::NormalizedPosition() const {
  const Vec2 range = MaxPosition();
  return {range.x > 0 ? Position().x / range.x : 0, range.y > 0 ? 1 - Position().y / range.y : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 position) { SetPosition(Vec2(position.x, 1 - position.y) * MaxPosition()); }

Vec2 ScrollView::PositionOf(SceneObject& element, float alignment) const {
  const Vec2 size = RectTransform::Of(element).Size();
  Vec2 corner(0);
  for (SceneObject* object = &element; object && object != &Content(); object = object->Parent()) {
    const RectTransform& rect = RectTransform::Of(*object);
    corner += rect.ArrangedPosition() - rect.Offset() * kPositionToOffset;
  }
  // For a row 40 high at 500 in a view of 400, alignment 0 gives 500, 0.5 gives 320 and 1 gives
  // 140, before the clamp.
  return glm::clamp(corner + (size - _Viewport->ArrangedSize()) * alignment, Vec2(0), MaxPosition());
}

void ScrollView::ScrollTo(SceneObject& element, float alignment) { SetPosition(PositionOf(element, alignment)); }

void ScrollView::Reveal(SceneObject& element) {
  // Anything between end-aligned and start-aligned shows the element whole, so a position there
  // stays. For an element larger than the view the outer min wins and shows its start.
  SetPosition(glm::min(glm::max(Position(), PositionOf(element, 1)), PositionOf(element, 0)));
}

// A drag across the direction is left to a scroll view further out, if there is one.
bool ScrollView::TakesDrag(const PointerEvent& event) const {
  const Vec2 moved = glm::abs(event.Position - event.PressPosition);
  if (moved.x > moved.y ? IsHorizontal() : IsVertical()) return true;
  return !Object().Parent() || !Object().Parent()->GetInParents<ScrollView>();
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  _Dragging = true;
  _Pulled = Position();
  StopMovement();
  DragBegan.Emit();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const Vec2 moved = _Viewport->ScreenToLocal(event.Position) - _Viewport->ScreenToLocal(event.Position - event.Delta);
  // _Pulled gathers the movement without resistance, so that a finger going back retraces its way.
  // When not elastic it is cut at the ends, and turning back moves the content at once.
  _Pulled += moved * kPositionToOffset * _Axes;
  const Vec2 inside = glm::clamp(_Pulled, Vec2(0), MaxPosition());
  if (!_Elastic) _Pulled = inside;
  const Vec2 view = _Viewport->ArrangedSize();
  Place(inside + Vec2(Resisted(_Pulled.x - inside.x, view.x), Resisted(_Pulled.y - inside.y, view.y)));
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  _Dragging = false;
  _Stretched = true;
  if (!_Inertia) StopMovement();
  DragEnded.Emit();
}

bool ScrollView::OnWheel(float notches) {
  if (MaxPosition() == Vec2(0)) return false;
  SetPosition(Position() - (IsVertical() ? Vec2(0, 1) : Vec2(1, 0)) * notches * kWheelStep);
  return true;
}

void ScrollView::OnLateFrame() {
  const float seconds = Clock::UnscaledDelta();
  if (!_Dragging) {
    Coast(seconds);
  } else if (seconds > 0) {
    // Blends over frames to smooth out jitter: a frame of 1/60 s counts for a third, one of 1/20 s
    // or longer replaces the old speed.
    _Velocity = glm::mix(_Velocity, (Position() - _LastPosition) / seconds, std::min(seconds * 20, 1.0f));
  }
  PlaceThumb();
  if (std::exchange(_LastPosition, Position()) != Position()) Scrolled.Emit(NormalizedPosition());
}

// Content that has merely become shorter snaps back; only what the player flung or pulled springs.
void ScrollView::Coast(float seconds) {
  Vec2 position = Position() + _Velocity * seconds;
  _Velocity *= std::pow(kSpeedKeptAfterASecond, seconds);
  const Vec2 inside = glm::clamp(position, Vec2(0), MaxPosition());
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = position[axis] - inside[axis];
    if (excess != 0) {
      // The share of the excess left after this frame: at 1/60 s about 0.79, so 100 units become
      // 79. Zero snaps to the end and stops the axis.
      const float kept = _Elastic && _Stretched ? std::exp(-kSpringRate * seconds) : 0;
      _Velocity[axis] *= kept * kept;
      // The decay alone would never quite arrive; this lands exactly on the end, which the test
      // for rest below relies on.
      position[axis] = inside[axis] + (std::abs(excess) < 0.5f ? 0 : excess * kept);
    }
    if (std::abs(_Velocity[axis]) < kRestingSpeed) _Velocity[axis] = 0;
  }
  if (position == inside && _Velocity == Vec2(0)) _Stretched = false;
  if (position != Position()) Place(position);
}

void ScrollView::PlaceThumb() {
  const int axis = IsVertical() ? 1 : 0;
  const float range = MaxPosition()[axis];
  // The lower bound on the range also keeps the division by it below sound.
  _Thumb->SetActive(_Scrollbar && range >= 1);
  if (!_Thumb->ActiveSelf()) return;
  const Vec2 view = _Viewport->ArrangedSize();
  Vec2 size(kThumbWidth);
  // The thumb is to the view as the view is to the content: a view of 400 with a range of 600
  // gives 160.
  size[axis] = std::max(view[axis] * view[axis] / (view[axis] + range), kShortestThumb);
  // It sits just outside the rows, in the padding that a list usually has around it.
  Vec2 corner = view + 2.0f;
  corner[axis] = std::clamp(Position()[axis] / range, 0.0f, 1.0f) * (view[axis] - size[axis]);
  _Thumb->SetSize(size);
  _Thumb->SetOffset(-corner * kPositionToOffset);
}

}  // namespace farland
