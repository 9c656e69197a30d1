/*
 * Runs two independent effects from one frame step: a sequence of clock speeds and a fading camera
 * shake. StartBulletTime sets the speed to 2, then OnFrame counts each phase down and CountDown
 * switches to 0.3, 1.5 and finally back to 1. Shake stores the camera's rotation and an intensity,
 * which scales Jitter's random offsets until it has run out.
 */
#include "world/camera/bullet_time.h"

#include "engine/render/camera.h"
#include "engine/scene/layout.h"
#include "engine/scene/random.h"

namespace farland {
namespace {

constexpr float kFirstIntensity = 0.3f;

Vec3 RandomInUnitSphere() {
  for (;;) {
    const Vec3 point{Random().Range(-1.f, 1.f), Random().Range(-1.f, 1.f), Random().Range(-1.f, 1.f)};
    if (glm::length(point) <= 1) return point;
  }
}

}  // namespace

FARLAND_KEPT_COMPONENT(BulletTime,
                       "a building block that a scene or a template may carry; none of the sample game's does");

void BulletTime::StartBulletTime(float fStartTime, float fIngTime, float fEndTime) {
  if (_State != BulletState::BS_None) return;
  StartTime = fStartTime;
  IngTime = fIngTime;
  OutroTime = fEndTime;
  _State = BulletState::BS_Intro;
  Clock::SetScale(2);
}

void BulletTime::Shake(float scale) {
  const Ref<Camera> camera = Camera::Main();
  if (IsShaking() || !camera) return;
  originRotation = camera->Object().Rotation();
  shake_intensity = kFirstIntensity;
  shakeScale = scale;
}

void BulletTime::ShakeWithDelay(float scale, float fTime) {
  // Whether a shake is already running is checked when the delay ends, not now.
  After(this, fTime, [this, scale] { Shake(scale); });
}

void BulletTime::OnFrame() {
  if (IsShaking()) {
    if (const Ref<Camera> camera = Camera::Main()) Jitter(camera->Object());
    // The intensity falls by one per second, so a shake that starts at 0.3 lasts about 0.3 seconds
    // of game time.
    shake_intensity -= Clock::Delta();
  }
  switch (_State) {
    case BulletState::BS_Intro: return CountDown(StartTime, BulletState::BS_Ing, 0.3f);
    case BulletState::BS_Ing: return CountDown(IngTime, BulletState::BS_Outro, 1.5f);
    case BulletState::BS_Outro: return CountDown(OutroTime, BulletState::BS_None, 1);
    case BulletState::BS_None: return;
  }
}

// A change of scene must not leave the game in slow motion.
void BulletTime::OnDestroy() {
  if (_State != BulletState::BS_None) Clock::SetScale(1);
}

void BulletTime::Jitter(SceneObject& camera) {
  camera.SetPosition(camera.Position() + RandomInUnitSphere() * shake_intensity);
  Quat rotation = originRotation;
  // A camera that has been aimed keeps its aim.
  if (rotation == Quat(1, 0, 0, 0)) {
    for (int i = 0; i < Quat::length(); ++i) rotation[i] += Random().Range(-1.f, 1.f) * shake_intensity * shakeScale;
  }
  camera.SetRotation(glm::normalize(rotation));
}

// Uses up the caller's field itself. `timeScale` is the speed of the phase that begins, not of the
// one that ends, and a duration of 0 ends its phase on the next frame.
void BulletTime::CountDown(float& seconds, BulletState next, float timeScale) {
  seconds -= Clock::Delta();
  if (seconds > 0) return;
  _State = next;
  Clock::SetScale(timeScale);
}

}  // namespace farland
