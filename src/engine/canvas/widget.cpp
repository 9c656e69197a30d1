/*
 * Keeps a widget's interactable and pressed state and turns it into a shade. Changes to either
 * flag end in UpdateShade, while AcceptsInput works out its answer anew at each call.
 */
#include "engine/canvas/widget.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/object_copies.h"

namespace farland {
namespace {

constexpr Color kPressedShade{0.74f, 0.74f, 0.78f, 1};
constexpr Color kDisabledShade{0.62f, 0.65f, 0.72f, 0.85f};

}  // namespace

void Widget::Configure(LayoutReader& reader) { SetInteractable(reader.Get("interactable", true)); }

void Widget::TakeCopy(const Component& original, const ObjectCopies&) {
  SetInteractable(static_cast<const Widget&>(original)._Interactable);
}

void Widget::SetInteractable(bool interactable) {
  _Interactable = interactable;
  UpdateShade();
}

bool Widget::AcceptsInput() const {
  if (!_Interactable || !IsActiveAndEnabled()) return false;
  // The walk begins at the widget's own object, and a single enabled group that forbids input is
  // enough; disabled groups are passed over.
  for (const SceneObject* object = &Object(); object; object = object->Parent()) {
    const CanvasGroup* group = object->Peek<CanvasGroup>();
    if (group && group->Enabled() && !group->Interactable()) return false;
  }
  return true;
}

void Widget::OnPointerDown(const PointerEvent&) { SetPressed(AcceptsInput()); }

void Widget::OnPointerUp(const PointerEvent&) { SetPressed(false); }

// Otherwise a widget disabled in mid-press could come back still darkened.
void Widget::OnDisable() { SetPressed(false); }

void Widget::SetPressed(bool pressed) {
  if (std::exchange(_Pressed, pressed) != pressed) UpdateShade();
}

void Widget::UpdateShade() {
  Transform().SetShade(!_Interactable ? kDisabledShade : _Pressed ? kPressedShade : kWhite, !_Interactable);
}

}  // namespace farland
