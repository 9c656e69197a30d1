#pragma once

#include <string>

#include "engine/scene/component.h"

namespace farland {

// The start-up work of the first scene. A restart loads that scene again, so all of it may run more than once.
class InitScene : public Component {
 public:
  // From 0 to 2.
  static int QualityLevelFor(int memoryMegabytes);

 private:
  void OnCreate() override;

  static void CBTGuestIDClear();
  static void InitThaiCalendarCrashFix();
  Routine WaitInit();
};

// Lets a layout change the scene, by the message "OnEventUI_ChangeScene" with the scene's name.
class SceneChanger : public Component {
 public:
  static void OnEventUI_ChangeScene(const std::string& sceneName);

 private:
  void OnCreate() override;
};

}  // namespace farland
