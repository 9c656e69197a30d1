#pragma once

#include "foundation/singleton.h"

namespace farland {

// Slow motion between a rush in and a rush out, and a jitter of the main camera.
class BulletTime : public MonoSingleton<BulletTime> {
 public:
  enum class BulletState { BS_None, BS_Intro, BS_Ing, BS_Outro };

  // Seconds of game time. Ignored while a sequence runs.
  void StartBulletTime(float fStartTime, float fIngTime, float fEndTime);
  BulletState State() const { return _State; }

  // Ignored while it shakes.
  void Shake(float scale);
  void ShakeWithDelay(float scale, float fTime);
  bool IsShaking() const { return shake_intensity > 0; }

 private:
  void OnFrame() override;
  void OnDestroy() override;
  void Jitter(SceneObject& camera);
  void CountDown(float& seconds, BulletState next, float timeScale);

  BulletState _State = BulletState::BS_None;
  float StartTime = 0;
  float IngTime = 0;
  float OutroTime = 0;
  Quat originRotation{1, 0, 0, 0};
  float shake_intensity = 0;
  float shakeScale = 0;
};

}  // namespace farland
