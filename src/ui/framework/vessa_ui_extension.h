#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

// A canvas position counts canvas units from the middle of the screen, y up.
namespace farland::VessaUIExtension {

inline Vec2 ViewportToCanvasPosition(Vec2 viewportPosition) { return (viewportPosition - 0.5f) * Canvas::Size(); }

inline Vec2 ScreenToCanvasPosition(Vec2 screenPosition) {
  return ViewportToCanvasPosition(screenPosition / Vec2(Screen::Size()));
}

inline Vec2 WorldToCanvasPosition(Vec3 worldPosition, const Ref<Camera>& camera = Camera::Main()) {
  return ScreenToCanvasPosition(camera->WorldToScreen(worldPosition));
}

// The offset that puts `to` where `from` is.
inline Vec2 SwitchToElement(RectTransform& from, RectTransform& to) { return to.OffsetAt(from.ScreenRect().Center()); }

// On the screen, around the element and its direct children.
inline Rect CalculateBounds(RectTransform& element) {
  Vec2 low = element.ScreenRect().Min(), high = element.ScreenRect().Max();
  for (SceneObject* child : element.Object().Children()) {
    const Rect rect = RectTransform::Of(*child).ScreenRect();
    low = glm::min(low, rect.Min());
    high = glm::max(high, rect.Max());
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace farland::VessaUIExtension
