#pragma once

#include "engine/canvas/dropdown.h"
#include "engine/scene/control.h"

namespace farland {

// For development scenes: points the game client at the server that a dropdown names, as in "[Test] 10.0.0.2,7000".
class LoginController : public Component {
 private:
  void OnStart() override;
  void Apply();

  Control<Dropdown> _Servers{this, "Servers", &LoginController::Apply, kOptional};
};

}  // namespace farland
