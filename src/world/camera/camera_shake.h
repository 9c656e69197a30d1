#pragma once

#include "engine/tween/transform_tweens.h"
#include "foundation/singleton.h"

namespace farland {

// Jolts its own object, a part of the camera rig that rests at the local origin. A record overrides a preset:
//   <CameraShake><Normal seconds="0.05" strength="0.2" loops="2"/></CameraShake>
class CameraShake : public SingletonClassWithoutDontDestroy<CameraShake> {
 public:
  // These two obey the player's option.
  void Shake();
  void WeakShake();
  // The strong one, for stories.
  Routine DelayShake();

  void Configure(LayoutReader& layout) override;

 private:
  struct Preset {
    float Duration;
    int Loops;
    farland::Shake Jolt;
  };

  void OnLateFrame() override;
  Tween Play(const Preset& preset);

  Preset _Normal{0.05f, 2, {0.5f, 1, 0, false, false}};
  Preset _Weak{0.05f, 2, {0.075f, 1, 0, false, false}};
  Preset _Strong{0.2f, 5, {0.2f, 1, 0, false, false}};
};

}  // namespace farland
