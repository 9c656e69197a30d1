/*
 * Turns a camera's settings and its object's pose into a View, which all four point conversions go
 * through. The view is built afresh on each call, so a moved object or resized screen needs no
 * notice here. Enabling enters the camera in the engine's WorldPainter, whose list Main searches.
 */
#include "engine/render/camera.h"

#include "engine/render/screen.h"
#include "engine/render/world_painter.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(Camera);

// The first marked camera in the painter's list wins; null when none is marked.
Ref<Camera> Camera::Main() {
  for (Camera* camera : EngineLocal<WorldPainter>().Cameras()) {
    if (camera->_Main) return camera;
  }
  return nullptr;
}

View Camera::CurrentView() const {
  const SceneObject& object = Object();
  const Vec2 screen = Screen::Size();
  const Rect area{_Viewport.x * screen.x, _Viewport.y * screen.y, _Viewport.width * screen.x,
                  _Viewport.height * screen.y};
  // Half the height seen, for perspective at depth 1. On a 1080 pixel high area, size 5 gives a
  // zoom of 540 / 5 = 108; the floor of 0.001 below keeps size 0 from dividing by zero.
  const float halfHeight = _Orthographic ? _Size : std::tan(glm::radians(_FieldOfView) / 2);
  return {.position = object.Position(),
          .right = object.Right(),
          .up = object.Up(),
          .forward = object.Forward(),
          .area = area,
          .center = area.Center(),
          .zoom = area.height / 2 / std::max(halfHeight, 0.001f),
          .perspective = !_Orthographic};
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
  const View view = CurrentView();
  return {view.Project(point), view.Depth(point)};
}

Vec3 Camera::ScreenToWorld(Vec3 point) const { return CurrentView().Unproject(Vec2(point), point.z); }

Vec3 Camera::WorldToViewport(Vec3 point) const {
  const View view = CurrentView();
  return {(view.Project(point) - view.area.Min()) / view.area.Size(), view.Depth(point)};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
  const View view = CurrentView();
  return view.Unproject(view.area.Min() + Vec2(point) * view.area.Size(), point.z);
}

void Camera::Configure(LayoutReader& reader) {
  reader.Read("main", _Main);
  reader.Read("size", _Size);
  reader.Read("order", _Order);
  reader.Read("background", _Background);
  // Without the attribute the camera becomes orthographic, whatever it was before.
  _Orthographic = !reader.Read("fieldOfView", _FieldOfView);
  if (const auto viewport = reader.Get<Vec4>("viewport"))
    _Viewport = {viewport->x, viewport->y, viewport->z, viewport->w};
  if (const auto layers = reader.Get<std::vector<int>>("layers")) {
    // Listed layers replace the mask: "0 8" gives 0x101.
    _CullingMask = 0;
    // Masking keeps the shift within 32 bits, so layer 33 counts as 1.
    for (const int layer : *layers) _CullingMask |= 1u << (layer & 31);
  }
}

void Camera::OnEnable() { EngineLocal<WorldPainter>().Add(*this); }
void Camera::OnDisable() { EngineLocal<WorldPainter>().Remove(*this); }

}  // namespace farland
