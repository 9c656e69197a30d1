#pragma once

#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/window.h"

namespace farland {

class Camera;

// A developer's panel that zooms and tilts the game camera around the own character, switches between two fixed
// camera set-ups, and mutes sound and music. The balance panel opens it.
class CameraTestController : public Window<CameraTestController, UIType::LEFT> {
 public:
  // A fixed set-up: the rig's rotation, how far behind it the camera stands, and its projection. The distance is
  // the length of the follow offset, (-17, 13, -17) or (-17, 15, -17), and the camera's own 15 or 60 behind the rig.
  struct CameraSetting {
    Vec3 rotation;
    float distance;
    bool perspective;
    float fieldOfView;
  };
  static constexpr CameraSetting kTypeA{{27, 45, 0}, 27.331f + 15, true, 15};
  static constexpr CameraSetting kTypeB{{30, 45, 0}, 28.337f + 60, false, 0};

  void OnCameraTest(bool value);
  void ValueChangeZoomCheck();
  void ValueChangeAngleCheck();
  void ValueChangSoundCheck();
  void ValueChangBgmCheck();
  // Turns the rig to look at a point just above the target.
  void AngleUpdate();
  void CameraSetting_TypeA() { Apply(kTypeA); }
  void CameraSetting_TypeB() { Apply(kTypeB); }

 private:
  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnFrame() override;
  void Apply(const CameraSetting& setting);
  void TakeTarget();

  Control<Slider> _ZoomSlider{this, "ZoomSlider"};
  Control<Slider> _AngleSlider{this, "AngleSlider"};
  Control<Text> _ZoomText{this, "ZoomText"};
  Control<Text> _AngleText{this, "AngleText"};
  Control<Toggle> _SoundToggle{this, "SoundToggle"};
  Control<Toggle> _BgmToggle{this, "BgmToggle"};
  Control<Button> _TypeA{this, "TypeA", &CameraTestController::CameraSetting_TypeA};
  Control<Button> _TypeB{this, "TypeB", &CameraTestController::CameraSetting_TypeB};

  std::vector<Ref<Camera>> _Cameras;
  Ref<SceneObject> _CameraTrans;  // the rig's turning part
  Ref<SceneObject> _Target;
  float _CameraOriginSize = 0;
  float _FollowCameraOriginY = 0;
};

}  // namespace farland
