#pragma once

#include "engine/canvas/canvas.h"
#include "startup/login/login_ui.h"

namespace farland {

// What the login scene's panels share. Each lies on a canvas of its own, and stays active while it is hidden.
class LoginPanel : public Component, public LoginUI::ILoginState {
 public:
  using State = LoginUI::State;

  void HideUI() override { SetShown(false); }

 protected:
  void SetShown(bool shown) { Object().Get<Canvas>()->SetEnabled(shown); }
  // The next panel may hand back at once and replace the changer, so a copy is called.
  void HandOver(State from, State to) const {
    if (const LoginUI::StateChanger changer = stateChanger) changer(from, to);
  }

  LoginUI::StateChanger stateChanger;
};

}  // namespace farland
