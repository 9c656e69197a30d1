/*
 * Draws the texture centred, at the largest size that fits whole, and asks for a redraw when it is
 * swapped.
 */
#include "engine/canvas/raw_image.h"

#include <algorithm>

#include "engine/canvas/painter.h"
#include "engine/scene/layout_registry.h"

namespace farland {

FARLAND_COMPONENT(RawImage);

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  _Texture = std::move(texture);
  Redraw();
}

void RawImage::Paint(Painter& painter, Vec2 size) {
  if (!_Texture || _Texture->Width() <= 0 || _Texture->Height() <= 0 || Alpha() <= 0) return;
  const Vec2 own(static_cast<float>(_Texture->Width()), static_cast<float>(_Texture->Height()));
  // The smaller ratio fits both sides: 200 by 100 in a square of 100 becomes 100 by 50, with 25
  // above.
  const Vec2 fitted = own * std::min(size.x / own.x, size.y / own.y);
  const Vec2 corner = (size - fitted) / 2.0f;
  painter.DrawTexture(*_Texture, {corner.x, corner.y, fitted.x, fitted.y}, GetColor());
}

}  // namespace farland
