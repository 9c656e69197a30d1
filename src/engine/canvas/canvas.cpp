#include "engine/canvas/canvas.h"

#include "engine/canvas/canvas_renderer.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/pointer_router.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/object_copies.h"

namespace farland {
namespace {

// Canvases and groups change how all that is on their object is drawn.
void RedrawAt(const Component& component) {
  if (RectTransform* element = component.Object().Peek<RectTransform>()) element->Redraw();
}

}  // namespace

Canvas& Canvas::Create(std::string name, int order) {
  Canvas& canvas = SceneObject::Create(std::move(name)).Add<Canvas>();
  canvas.SetSortOrder(order);
  return canvas;
}

float Canvas::Scale() {
  const Vec2 ratio = Screen::Size() / kReferenceSize;
  return std::max(std::min(ratio.x, ratio.y), 0.01f);
}

Vec2 Canvas::Size() { return Screen::Size() / Scale(); }

int Canvas::SortOrder() const {
  if (_Order) return *_Order;
  const Ref<Canvas> outer = Object().Parent() ? Object().Parent()->GetInParents<Canvas>() : nullptr;
  return outer ? outer->SortOrder() : 0;
}

void Canvas::Configure(LayoutReader& reader) {
  if (const auto order = reader.Get<int>("order")) _Order = order;
  SetEnabled(reader.Get("enabled", Enabled()));
  RectTransform::Of(*this).HoldCanvas(*this);
}

std::unique_ptr<Component> Canvas::MakeCopy() const { return std::make_unique<Canvas>(); }

void Canvas::TakeCopy(const Component& original, const ObjectCopies&) {
  _Order = static_cast<const Canvas&>(original)._Order;
  RectTransform::Of(*this).HoldCanvas(*this);
}

void Canvas::OnCreate() {
  RectTransform::Of(*this).HoldCanvas(*this);
  CanvasWalk::Enlist(*this);
  // The first canvas starts the interface's drawing and input.
  EngineLocal<CanvasRenderer>();
  EngineLocal<PointerRouter>();
}

void Canvas::SetSortOrder(std::optional<int> order) {
  if (std::exchange(_Order, order) != order) RedrawAt(*this);
}

void Canvas::OnEnable() { RedrawAt(*this); }
void Canvas::OnDisable() { RedrawAt(*this); }

void CanvasGroup::SetAlpha(float alpha) {
  if (std::exchange(_Alpha, alpha) != alpha) Refade();
}

void CanvasGroup::OnEnable() { Refade(); }
void CanvasGroup::OnDisable() { Refade(); }

// The element keeps the fade, so that a walk through a crowd's name plates need not visit their groups. Its own kept
// drawing stays, as the painter tells a drawing made at another fade apart and nothing of it is drawn while hidden: a
// name that a crowd leaves out for a while comes back as a moved copy.
void CanvasGroup::Refade() {
  RectTransform* element = Object().Peek<RectTransform>();
  if (!element) return;
  element->_Fade = IsActiveAndEnabled() ? _Alpha : 1;
  if (RectTransform* parent = element->ParentRect()) {
    parent->Redraw();
  } else {
    element->Redraw();  // a canvas's own root has no parent to draw it again
  }
}

void CanvasGroup::Configure(LayoutReader& reader) {
  reader.Read("alpha", _Alpha);
  reader.Read("blocksPointer", _BlocksPointer);
}

std::unique_ptr<Component> CanvasGroup::MakeCopy() const { return std::make_unique<CanvasGroup>(); }

void CanvasGroup::TakeCopy(const Component& original, const ObjectCopies&) {
  const auto& from = static_cast<const CanvasGroup&>(original);
  _Alpha = from._Alpha;
  _Interactable = from._Interactable;
  _BlocksPointer = from._BlocksPointer;
}

void CanvasGroup::OnCreate() { RectTransform::Of(*this)._Group = this; }

}  // namespace farland
