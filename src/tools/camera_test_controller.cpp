/*
 * Turns the panel's sliders and toggles into changes to the main camera, its rig and the sound
 * settings. The start step records the camera, its orthographic size and the rig's "Zoom" node,
 * and the slider handlers later work from these recorded values. While the angle slider is off
 * zero, a step in each frame keeps the node facing the own character.
 */
#include "tools/camera_test_controller.h"

#include <fmt/format.h>

#include "engine/canvas/widgets.h"
#include "engine/render/camera.h"
#include "engine/scene/layout.h"
#include "world/camera/follow_camera.h"
#include "world/entities/entity_manager.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_COMPONENT(CameraTestController);

namespace {

constexpr float kZoomStep = 2;
constexpr float kRaiseStep = 5;

std::string Bracketed(float value) { return fmt::format("[{:.1f}]", value); }

}  // namespace

void CameraTestController::ConfigureExtraObservers() {
  _ZoomSlider->Changed.Subscribe(this, [this](float) { ValueChangeZoomCheck(); });
  _AngleSlider->Changed.Subscribe(this, [this](float) { ValueChangeAngleCheck(); });
  _SoundToggle->Changed.Subscribe(this, [this](bool) { ValueChangSoundCheck(); });
  _BgmToggle->Changed.Subscribe(this, [this](bool) { ValueChangBgmCheck(); });
}

void CameraTestController::OnMessageStart() {
  // Both sliders are zeroed silently, so their handlers don't run before the camera and its
  // original size are known.
  _ZoomSlider->SetValueSilently(0);
  _AngleSlider->SetValueSilently(0);
  TakeTarget();
  if (const Ref<Camera> main = Camera::Main()) {
    _Cameras = {main};
    _CameraOriginSize = main->OrthographicSize();
  }
  if (const Ref<FollowCamera> rig = FollowCamera::OfMainCamera()) {
    _CameraTrans = rig->Object().Find("Zoom");
    _FollowCameraOriginY = 0;
  }
  // The toggles show "audible" while the manager stores "muted", hence the negation here and in
  // the two handlers.
  _BgmToggle->SetOnSilently(!SoundManager::GetMusicMuted());
  _SoundToggle->SetOnSilently(!SoundManager::GetSoundMuted());
}

void CameraTestController::TakeTarget() {
  // Without an own unit the earlier target stays, and OnFrame tries again while there is none.
  if (const Ref<Unit2D> me = EntityManager::MyUnit()) _Target = &me->Object();
}

void CameraTestController::OnCameraTest(bool value) {
  if (value) {
    TakeTarget();
    Open();
  } else {
    Close();
  }
}

void CameraTestController::ValueChangeZoomCheck() {
  _ZoomText->SetText(Bracketed(_ZoomSlider->Value()));
  for (const Ref<Camera>& camera : _Cameras) {
    // The size is worked out from the recorded original, so repeated moves don't add up: an
    // original of 5 with the slider at 1.5 gives 5 + 2 × 1.5 = 8.
    if (camera) camera->SetOrthographicSize(_CameraOriginSize + kZoomStep * _ZoomSlider->Value());
  }
}

void CameraTestController::ValueChangeAngleCheck() {
  _AngleText->SetText(Bracketed(_AngleSlider->Value()));
  if (_CameraTrans) _CameraTrans->SetLocalPosition({0, _FollowCameraOriginY + kRaiseStep * _AngleSlider->Value(), 0});
}

void CameraTestController::ValueChangSoundCheck() { SoundManager::SetSoundMuted(!_SoundToggle->IsOn()); }

void CameraTestController::ValueChangBgmCheck() { SoundManager::SetMusicMuted(!_BgmToggle->IsOn()); }

void CameraTestController::OnFrame() {
  if (!_Target) {
    TakeTarget();
    if (!_Target) return;
  }
  // At zero the node's rotation is left alone, so a fixed set-up keeps its turn; at any other
  // value LookAt replaces that turn in the next frame.
  if (_AngleSlider->Value() != 0) AngleUpdate();
}

void CameraTestController::AngleUpdate() {
  if (_CameraTrans && _Target) _CameraTrans->LookAt(_Target->Position() + Vec3(0, 1, 0));
}

// The rig here stands on the player and the camera lies back along its boom, so a set-up is the rig's turn and the
// boom's length.
void CameraTestController::Apply(const CameraSetting& setting) {
  if (_CameraTrans) _CameraTrans->SetLocalRotation(FromEuler(setting.rotation));
  for (const Ref<Camera>& camera : _Cameras) {
    if (!camera) continue;
    // The boom's length is its negative local z: type A puts it at −(27.331 + 15) = −42.331.
    if (SceneObject* boom = camera->Object().Parent()) boom->SetLocalPosition({0, 0, -setting.distance});
    camera->SetOrthographic(!setting.perspective);
    // An orthographic set-up carries a field of view of 0, which must not reach the camera.
    if (setting.perspective) camera->SetFieldOfView(setting.fieldOfView);
  }
}

}  // namespace farland
