/*
 * Zooms an orthographic camera by the player's input and keeps a rig at a fixed offset from a
 * target. Each late frame zooms first, then checks whether the size must spring back, then moves
 * the rig. While the spring-back tween runs, m_isBounceBack shuts out both input and a second
 * tween, as they would write the same size.
 */
#include "world/camera/camera_controller.h"

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/layout.h"
#include "engine/tween/tween.h"

namespace farland {
namespace {

bool ZoomsByPinch() {
  const PlatformKind platform = Device::Platform();
  return platform == PlatformKind::Android || platform == PlatformKind::iOS || platform == PlatformKind::Windows;
}

// Positive as the fingers close.
float PinchChange() {
  if (Input::Touches().size() < 2) return 0;
  const Touch &a = Input::Touches()[0], &b = Input::Touches()[1];
  // Subtracting each delta gives the previous positions: fingers that were 100 apart and are now
  // 80 give 20, which enlarges the view.
  return glm::distance(a.position - a.delta, b.position - b.delta) - glm::distance(a.position, b.position);
}

}  // namespace

FARLAND_KEPT_COMPONENT(CameraController, "a camera that a scene may carry; the world's is the follow camera");
FARLAND_KEPT_COMPONENT(FreeCamera, "a camera that a scene may carry; the world's is the follow camera");

void CameraController::Configure(LayoutReader& layout) {
  zoomData.Read(layout);
  layout.Read("rig", parent);
  layout.Read("target", m_lookTarget);
  layout.Read("offset", m_offset);
  layout.Read("bounce", UseBounceBack);
  layout.Read("pinchSpeed", MobileZoomSpeed);
  layout.Read("wheelSpeed", StandAloneZoomSpeed);
}

void CameraController::OnStart() { m_targetCamera = Object().Get<Camera>(); }

void CameraController::SetLookTarget(SceneObject& target) {
  // Replaces the offset read from the layout, and needs the rig to be set already.
  m_offset = parent->Position() - target.Position();
  m_lookTarget = target;
}

void CameraController::OnLateFrame() {
  if (!m_isBounceBack) Zoom();
  if (UseBounceBack && !m_isBounceBack) BounceBack();
  if (parent && m_lookTarget) parent->SetPosition(m_lookTarget->Position() + m_offset);
}

void CameraController::Zoom() {
  const float change = ZoomsByPinch() ? MobileZoomSpeed * PinchChange() : StandAloneZoomSpeed * Input::Wheel();
  if (change == 0) return;
  // At the default pinch speed, a change of 20 in a frame of 0.02 seconds adds 0.1 * 20 * 0.02 =
  // 0.04.
  const float size = m_targetCamera->OrthographicSize() + change * Clock::Delta();
  m_targetCamera->SetOrthographicSize(zoomData.Clamp(size, UseBounceBack));
}

void CameraController::BounceBack() {
  const float size = m_targetCamera->OrthographicSize();
  if (!zoomData.NeedsBounce(size)) return;
  m_isBounceBack = true;
  const auto setSize = [this](float value) { m_targetCamera->SetOrthographicSize(value); };
  // Completion must clear the flag, or zooming would stay blocked after the first bounce.
  TweenValue(this, size, zoomData.MaxZoomIn, zoomData.BounceBackTime, setSize).SetUnscaled().OnComplete(this, [this] {
    m_isBounceBack = false;
  });
}

}  // namespace farland
