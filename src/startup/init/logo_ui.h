#pragma once

#include "engine/scene/control.h"
#include "engine/scene/scenes.h"
#include "foundation/singleton.h"

namespace farland {

// Shows the maker's logo while the login scene is read behind it.
class LogoUI : public SingletonClassWithoutDontDestroy<LogoUI> {
 public:
  bool isLogoFinished = false;

 private:
  void OnCreate() override;
  void OnStart() override { StartRoutine(DoAnimation()); }
  Routine DoAnimation();

  Control<SceneObject> _MakerLogo{this, "MakerLogo"};
  SceneChange _loginAO;
};

}  // namespace farland
