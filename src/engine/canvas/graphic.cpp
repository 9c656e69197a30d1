/*
 * Ties a drawable to its element's rectangle, which it looks up on first use and keeps, and asks
 * that rectangle for a redraw when the colour changes.
 */
#include "engine/canvas/graphic.h"

#include <algorithm>

#include "engine/canvas/theme.h"
#include "engine/scene/object_copies.h"

namespace farland {

RectTransform& Graphic::Transform() const {
  if (!_Transform) _Transform = RectTransform::Of(Object());
  return *_Transform;
}

void Graphic::SetColor(Color color) {
  if (color == _Color) return;
  _Color = color;
  Redraw();
}

void Graphic::SetColor(std::string_view name) { SetColor(ThemeColor(name)); }

void Graphic::TakeCopy(const Component& original, const ObjectCopies&) {
  SetColor(static_cast<const Graphic&>(original)._Color);
  JoinRect();
}

void Graphic::JoinRect() {
  RectTransform& rect = Transform();
  // OnCreate, copying and Image's Configure may all come here for one graphic, so a second call
  // must leave the list as it is.
  if (std::ranges::count(rect._Graphics, Ref<Graphic>(this)) > 0) return;
  rect._Graphics.emplace_back(this);
  rect.InvalidateLayout();
}

}  // namespace farland
