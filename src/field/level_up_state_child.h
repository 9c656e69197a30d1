#pragma once

#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"

namespace farland {

// One line of the notice of what a level has changed. It removes itself.
// Attributes: `seconds`, `upColor`, `downColor`.
class LevelUpStateChild : public Component {
 public:
  static constexpr const char* kLayout = "ui/field/level_up_line";

  LevelUpStateChild();

  void SettingView(std::string msg, bool isMinusStat);
  void Configure(LayoutReader& layout) override;

 private:
  void OnStart() override;

  Control<Text> _LevelUpStateMsg;
  float _DestroyTime = 1;
  Color _LevelUpStateUpColor;
  Color _LevelUpStateDownColor;
};

}  // namespace farland
