/*
 * Ties a mask to the elements it masks from both ends: the element's rectangle points at one mask,
 * and that mask lists the element. Mask, Unmask and OnDestroy change both ends together, while
 * OnLateFrame compares the area with the previous frame's and redraws the masked elements when it
 * differs.
 */
#include "engine/canvas/clip_mask.h"

#include <algorithm>
#include <stdexcept>

#include "engine/canvas/canvas_walk.h"
#include "engine/scene/layout_registry.h"

namespace farland {

FARLAND_COMPONENT(ClipMask);

void ClipMask::Mask(SceneObject& element) {
  // The climb starts at the mask's own object, so masking that is refused too, before anything has
  // changed.
  for (const SceneObject* holder = &Object(); holder; holder = holder->Parent()) {
    if (holder == &element) throw std::invalid_argument("a mask cannot mask what holds it: " + element.Path());
  }
  RectTransform& masked = RectTransform::Of(element);
  if (masked._MaskedBy == this) return;
  if (masked._MaskedBy) masked._MaskedBy->Unmask(element);
  masked._MaskedBy = this;
  _Masked.emplace_back(masked);
  masked.Redraw();
}

void ClipMask::Unmask(SceneObject& element) {
  RectTransform* masked = element.Peek<RectTransform>();
  if (!masked || masked->_MaskedBy != this) return;
  masked->_MaskedBy = nullptr;
  std::erase(_Masked, masked);
  masked->Redraw();
}

Rect ClipMask::Area() const {
  auto& element = const_cast<RectTransform&>(RectTransform::Of(*this));
  if (!element.IsShown()) return {};
  const DrawState state = CanvasWalk::StateOf(element);
  return PixelBounds(state.ToPixels, element.ArrangedSize()).Intersection(state.Clip);
}

// What an element keeps of its drawing does not see the mask move, so it is told.
void ClipMask::OnLateFrame() {
  // Null references go first, as the loop below dereferences what is left unchecked.
  std::erase(_Masked, nullptr);
  const Rect area = Area();
  if (std::exchange(_Shown, area) == area) return;
  for (const Ref<RectTransform>& masked : _Masked) masked->Redraw();
}

void ClipMask::OnDestroy() {
  for (const Ref<RectTransform>& masked : _Masked) {
    if (masked) masked->_MaskedBy = nullptr;
  }
  _Masked.clear();
}

}  // namespace farland
