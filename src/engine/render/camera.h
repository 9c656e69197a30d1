#pragma once

#include "engine/render/view.h"
#include "engine/scene/component.h"

namespace farland {

// Draws the renderers on the layers of its mask, looking along its object's forward axis.
//   <Camera name="Main Camera" main="true" rotation="30 45 0" size="5.625" background="#101820"/>
// Further attributes: `fieldOfView` (makes it a perspective camera), `layers="0 8"`, `order`, `viewport="x y w h"`.
class Camera : public Component {
 public:
  static constexpr uint32_t kAllLayers = ~0u;

  // The running camera that is marked as the main one.
  static Ref<Camera> Main();

  bool IsMain() const { return _Main; }
  void SetMain(bool main) { _Main = main; }
  bool IsOrthographic() const { return _Orthographic; }
  void SetOrthographic(bool orthographic) { _Orthographic = orthographic; }
  // Half the height that an orthographic camera sees, in world units.
  float OrthographicSize() const { return _Size; }
  void SetOrthographicSize(float size) { _Size = size; }
  // Vertical, in degrees.
  float FieldOfView() const { return _FieldOfView; }
  void SetFieldOfView(float degrees) { _FieldOfView = degrees; }
  // With 0 it draws nothing, not even its background.
  uint32_t CullingMask() const { return _CullingMask; }
  void SetCullingMask(uint32_t mask) { _CullingMask = mask; }
  // Higher orders draw later.
  int Order() const { return _Order; }
  void SetOrder(int order) { _Order = order; }
  // In fractions of the screen.
  const Rect& Viewport() const { return _Viewport; }
  void SetViewport(const Rect& viewport) { _Viewport = viewport; }
  const Color& Background() const { return _Background; }
  void SetBackground(const Color& color) { _Background = color; }

  // Take it once to project many points.
  View CurrentView() const;
  // The z of a screen or viewport point is its depth in front of the camera.
  Vec3 WorldToScreen(Vec3 point) const;
  Vec3 ScreenToWorld(Vec3 point) const;
  Vec3 WorldToViewport(Vec3 point) const;
  Vec3 ViewportToWorld(Vec3 point) const;
  Ray ScreenRay(Vec2 pixel) const { return CurrentView().RayThrough(pixel); }

  void Configure(LayoutReader& reader) override;

 private:
  void OnEnable() override;
  void OnDisable() override;

  Rect _Viewport{0, 0, 1, 1};
  Color _Background = kClear;
  float _Size = 5;
  float _FieldOfView = 60;
  uint32_t _CullingMask = kAllLayers;
  int _Order = 0;
  bool _Orthographic = true;
  bool _Main = false;
};

}  // namespace farland
