/*
 * Gives a scene object a rectangle on the canvas, maps it to pixels, and tells the drawings kept
 * above it when it changes. Scene positions and screen points run y up, layout and pixel maps y
 * down, so conversions flip on the way in and out. Queries such as Size and ScreenRect first lay
 * out the path from the root down; ToPixels takes the layout as it stands and chains the parents'
 * maps through Within. Changes climb the other way: Redraw clears each kept drawing up to the
 * root, while OnMoved first tries to slide quads already kept.
 */
#include "engine/canvas/rect_transform.h"

#include <atomic>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/painter.h"
#include "engine/canvas/styling.h"
#include "engine/scene/object_copies.h"

namespace farland {
namespace {

constexpr Vec2 kFlip{1, -1};

// Rectangles made so far, on any thread: a parent that had none may have one since.
std::atomic<uint64_t> rectsMade = 0;

Rect ToScreen(Rect pixels) { return {pixels.x, FlipY(pixels.Max()).y, pixels.width, pixels.height}; }

// Neither scaled nor turned: it only moves what is in it.
bool IsPlain(const SceneObject& object) {
  return object.LocalScale().x == 1 && object.LocalScale().y == 1 && object.LocalRotation().w == 1;
}

}  // namespace

RectTransform::RectTransform() {
  MarkKinds(kRectKind);
  rectsMade.fetch_add(1, std::memory_order_relaxed);
}
RectTransform::~RectTransform() = default;

// Its moves concern what the elements above it keep. Before it is first active it is not drawn, and becoming active
// redraws it.
void RectTransform::OnCreate() {
  Object().SetMoveListener(this);
  HearPose();
}

void RectTransform::OnDestroy() {
  Object().SetMoveListener(nullptr);
  _PoseHeard = false;
}

void RectTransform::HearPose() {
  _Place = Vec2(Object().LocalPosition());
  _Plain = IsPlain(Object());
  _PoseHeard = true;
}

void RectTransform::Configure(LayoutReader& reader) {
  SetRules(ReadLayoutRules(reader));
  if (const auto offset = reader.Get<Vec2>("offset")) SetOffset(*offset);
  reader.Read("pivot", _Pivot);
  reader.Read("clip", _Clips);
  reader.Read("blocks", _BlocksPointer);
  bool keeps = KeepsDrawing();
  reader.Read("keepDrawing", keeps);
  SetKeepsDrawing(keeps);
}

std::unique_ptr<Component> RectTransform::MakeCopy() const { return std::make_unique<RectTransform>(); }

void RectTransform::TakeCopy(const Component& original, const ObjectCopies&) {
  const auto& from = static_cast<const RectTransform&>(original);
  SetRules(from.Rules());
  _Pivot = from._Pivot;
  _Clips = from._Clips;
  _BlocksPointer = from._BlocksPointer;
  _Shade = from._Shade;
  _Shaded = from._Shaded;
  _Grey = from._Grey;
  // Only the setting is copied: the copy keeps its drawing in a recording of its own.
  SetKeepsDrawing(from.KeepsDrawing());
}

void RectTransform::SetKeepsDrawing(bool keeps) {
  if (keeps == KeepsDrawing()) return;
  _Kept = keeps ? std::make_unique<PaintRecording>() : nullptr;
}

void RectTransform::Redraw() {
  // A kept drawing shows all that is inside it, so each one on the way up is out of date, not just
  // the nearest.
  for (RectTransform* element = this; element; element = element->ParentRect()) {
    if (element->_Kept) element->_Kept->Clear();
  }
}

void RectTransform::OnEnable() {
  InvalidateChildren();
  ConnectToCanvas();
}

void RectTransform::OnDisable() {
  Redraw();
  if (RectTransform* parent = ParentRect()) parent->InvalidateChildren();
}

void RectTransform::OnParentChanged() {
  // Comes first, while _ParentRect may still lead to the old parent, whose kept drawing shows this
  // element.
  Redraw();
  _ParentRect = nullptr;
  if (ActiveInHierarchy()) ConnectToCanvas();
}

void RectTransform::OnChildrenChanged() {
  Redraw();
  InvalidateChildren();
}

// The whole may move as it likes; a part that moves changes the whole, unless it only slides by whole pixels: then it
// moves its own quads in what the nearest element above it keeps, which need not be painted again.
void RectTransform::OnMoved() {
  // The old place is read before HearPose overwrites it. This element must be plain before and
  // after the move, and those between it and the keeper plain too, or the offset would differ in
  // the keeper's units; the keeper itself may be turned. Moving from y 10 to y 13 gives an offset
  // of -3, as y runs down there.
  const Vec2 from = _Place;
  bool slides = _PoseHeard && _Plain;
  HearPose();
  slides = slides && _Plain;
  RectTransform* keeper = ParentRect();
  for (; keeper && !keeper->_Kept; keeper = keeper->ParentRect())
    slides = slides && keeper->_PoseHeard && keeper->_Plain;
  // After a slide the keeper's own recording still holds, but those above it show this element at
  // its old place, so clearing starts at the keeper's parent.
  if (keeper && slides && keeper->_Kept->Slide(_Share, {_Place.x - from.x, from.y - _Place.y})) {
    keeper = keeper->ParentRect();
  }
  if (keeper) keeper->Redraw();
}

// A plain object that merely groups elements gets a rectangle that fills its parent's.
void RectTransform::ConnectToCanvas() {
  SceneObject* holder = Object().Parent();
  if (RectTransform* parent = ParentRect()) {
    parent->InvalidateChildren();
  } else if (holder && holder->GetInParents<RectTransform>()) {
    holder->Add<RectTransform>().SetAnchor(Anchor{Align::Stretch, Align::Stretch});
  }
}

void RectTransform::HoldCanvas(Canvas& canvas) {
  _Canvas = &canvas;
  _HasCanvas = true;
}

RectTransform* RectTransform::ParentRect() const {
  if (_ParentRect) return _ParentRect.Get();
  const SceneObject* parent = Object().Parent();
  if (!parent) return nullptr;
  const uint64_t made = rectsMade.load(std::memory_order_relaxed);
  // A parent found to have no rectangle is looked at again only once another rectangle has been
  // made somewhere.
  if (parent == _Unboxed && made == _UnboxedAt) return nullptr;
  _ParentRect = parent->Peek<RectTransform>();
  if (!_ParentRect) {
    _Unboxed = parent;
    _UnboxedAt = made;
  }
  return _ParentRect.Get();
}

LayoutBox* RectTransform::LayoutParent() const { return ActiveSelf() ? ParentRect() : nullptr; }

void RectTransform::CollectChildren(std::vector<LayoutBox*>& children) const {
  for (SceneObject* child : Object().Children()) {
    RectTransform* rect = child->ActiveSelf() ? child->Peek<RectTransform>() : nullptr;
    if (rect && rect->IsAlive()) children.push_back(rect);
  }
}

float RectTransform::ContentWidth() {
  float width = 0;
  for (const Ref<Graphic>& graphic : _Graphics) width = std::max(width, graphic ? graphic->ContentWidth() : 0);
  return width;
}

float RectTransform::ContentHeight(float width) {
  float height = 0;
  for (const Ref<Graphic>& graphic : _Graphics) height = std::max(height, graphic ? graphic->ContentHeight(width) : 0);
  return height;
}

// Below an inactive object nobody hears of what is switched on or off, so nothing kept there can be trusted.
void RectTransform::ForgetHiddenLayout() {
  if (ActiveInHierarchy()) return;
  SceneObject* top = &Object();
  while (top->Parent() && !top->Parent()->ActiveInHierarchy()) top = top->Parent();
  // Starts from the topmost inactive object, as a change anywhere in that subtree may alter the
  // sizes this element depends on.
  for (SceneObject* object : top->Subtree()) {
    if (RectTransform* rect = object->Peek<RectTransform>()) rect->InvalidateChildren();
  }
}

void RectTransform::RebuildLayout() {
  ForgetHiddenLayout();
  LayOutPath();
}

void RectTransform::LayOutPath() {
  RectTransform* parent = ParentRect();
  // Parents go first, as their size decides the room in which this one is placed.
  if (parent) parent->LayOutPath();
  // An active element without a pin was placed when its parent was arranged. What is left is
  // pinned, inactive or a root; an inactive one without a pin, in a parent that is not a box, has
  // no slot there, so it takes its preferred size where it last lay.
  if (parent && ActiveSelf() && !Rules().Pin) return;
  if (parent && (Rules().Pin || parent->Rules().ChildFlow == Flow::Box)) {
    LayOutIfPinned(*parent);
  } else if (!parent && _Canvas) {
    Arrange({0, 0}, Canvas::Size());
  } else {
    Arrange(ArrangedPosition(), {PreferredWidth(), PreferredHeight(PreferredWidth())});
  }
}

Vec2 RectTransform::Size() {
  RebuildLayout();
  return ArrangedSize();
}

Vec2 RectTransform::PreferredSize() {
  ForgetHiddenLayout();
  return {PreferredWidth(), PreferredHeight(PreferredWidth())};
}

void RectTransform::SetWidth(std::optional<float> width) {
  EditRules([&](LayoutRules& rules) { rules.Width = width; });
}

void RectTransform::SetHeight(std::optional<float> height) {
  EditRules([&](LayoutRules& rules) { rules.Height = height; });
}

void RectTransform::SetSize(Vec2 size) {
  SetWidth(size.x);
  SetHeight(size.y);
}

void RectTransform::SetAnchor(std::optional<Anchor> anchor) {
  EditRules([&](LayoutRules& rules) { rules.Pin = anchor; });
}

void RectTransform::SetPivot(Vec2 pivot) {
  if (std::exchange(_Pivot, pivot) != pivot) Redraw();
}

void RectTransform::SetClips(bool clips) {
  if (std::exchange(_Clips, clips) != clips) Redraw();
}

void RectTransform::SetShade(Color shade, bool grey) {
  if (shade == _Shade && grey == _Grey) return;
  _Shade = shade;
  _Shaded = shade != kWhite;
  _Grey = grey;
  Redraw();
}

Affine RectTransform::Within(const Affine& parent) const {
  // _Place is kept up only while moves are heard; otherwise the pose comes straight from the
  // object.
  const Vec2 place = _PoseHeard ? _Place : Vec2(Object().LocalPosition());
  const Vec2 corner = ArrangedPosition() + Vec2(place.x, -place.y);
  if (_PoseHeard ? _Plain : IsPlain(Object())) {
    // Only the origin shifts: in a parent at (100, 50) scaled by 2, a corner at (10, 20) lands at
    // (120, 90).
    return {parent[0], parent[1], parent[2] + parent[0] * corner.x + parent[1] * corner.y};
  }
  const SceneObject& object = Object();
  const Vec3& scale = object.LocalScale();
  // Turning about x or y shows as foreshortening, which is how a card flips.
  const glm::mat2 turned(Vec2(object.LocalRotation() * Vec3(scale.x, 0, 0)) * kFlip,
                         Vec2(object.LocalRotation() * Vec3(0, -scale.y, 0)) * kFlip);
  const glm::mat2 outer(parent[0], parent[1]);
  const glm::mat2 linear = outer * turned;
  // Turns and scales about the pivot, which stays put: scaled by 2 with the pivot at (50, 20) and
  // the corner at (0, 0), the origin goes to (-50, -20) in the parent's units.
  return {linear[0], linear[1], parent[2] + outer * (corner + PivotPoint() - turned * PivotPoint())};
}

Affine RectTransform::ParentToPixels() const {
  return ParentRect() ? ParentRect()->ToPixels() : Affine(Canvas::Scale());
}

Affine RectTransform::ToPixels() const { return Within(ParentToPixels()); }

Rect RectTransform::ScreenRect() {
  RebuildLayout();
  return ToScreen(PixelBounds(ToPixels(), ArrangedSize()));
}

Rect RectTransform::VisibleRect() {
  RebuildLayout();
  const DrawState state = CanvasWalk::StateOf(*this);
  return ToScreen(PixelBounds(state.ToPixels, ArrangedSize()).Intersection(state.Clip));
}

bool RectTransform::Contains(Vec2 screenPoint) {
  const Vec2 size = Size();
  // Tested in the element's own units, so a turned element is hit by its true shape and not by its
  // bounds.
  return Rect{0, 0, size.x, size.y}.Contains(Unproject(ToPixels(), FlipY(screenPoint)));
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) {
  RebuildLayout();
  return (Unproject(ToPixels(), FlipY(screenPoint)) - PivotPoint()) * kFlip;
}

Vec2 RectTransform::LocalToScreen(Vec2 localPoint) {
  RebuildLayout();
  return FlipY(ToPixels() * Vec3(PivotPoint() + localPoint * kFlip, 1));
}

Vec2 RectTransform::OffsetAt(Vec2 screenPoint) {
  RebuildLayout();
  // Solves Within for the offset that puts the pivot at the point. It goes through the parent's
  // map, as the element's own already includes the present offset.
  return (Unproject(ParentToPixels(), FlipY(screenPoint)) - ArrangedPosition() - PivotPoint()) * kFlip;
}

void RectTransform::KeepOnScreen(float margin) {
  const Rect rect = ScreenRect();
  const Vec2 low(margin * Canvas::Scale());
  const Vec2 high = Canvas::Size() * Canvas::Scale() - low - rect.Size();
  // The low limit is applied last, so a rectangle too large for the screen keeps its left and
  // bottom edges in view. At a scale of 1, a canvas width of 1000 and a margin of 10, one 200 wide
  // at x 900 is held to 790 and moves by -110.
  MoveTo(ScreenPosition() + glm::max(glm::min(rect.Min(), high), low) - rect.Min());
}

bool RectTransform::IsUnderEnabledCanvases() const {
  // Each canvas on the way up must be enabled, and the topmost element must hold one.
  if (_Canvas && !_Canvas->Enabled()) return false;
  return ParentRect() ? ParentRect()->IsUnderEnabledCanvases() : static_cast<bool>(_Canvas);
}

// The alpha that the walk would draw it with is the product of the fades and shades on the way up; only whether it is
// above nothing matters here, so the places and clips that the walk works out are left alone.
bool RectTransform::IsShown() {
  if (!ActiveInHierarchy() || !IsUnderEnabledCanvases()) return false;
  float alpha = 1;
  for (const RectTransform* element = this; element && alpha > 0; element = element->ParentRect()) {
    alpha *= element->_Fade * (element->_Shaded ? element->_Shade.a : 1);
  }
  return alpha > 0;
}

}  // namespace farland
