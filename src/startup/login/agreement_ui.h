#pragma once

#include "engine/canvas/widgets.h"
#include "startup/login/login_panel.h"

namespace farland {

// Asks once for the player's consent to the terms and the privacy policy.
class AgreementUI : public LoginPanel {
 public:
  static constexpr const char* PREFS_AGREEMENT = "AgreementUI.Processed";
  static constexpr const char* PREFS_NIGHTPUSH = "AgreementUI.NightPush";

  bool ShowUI(LoginUI::StateChanger changer) override;

 private:
  void OnClick_Button_ShowAgreement();
  void OnClick_Button_ShowPrivacy();
  void OnClick_Button_StartWithAllAgree();
  void OnClick_Button_Start() { Agree(false); }
  void OnRequiredToggleChanged();
  void Agree(bool nightPush);

  Control<Button> _ShowAgreement{this, "Button_ShowAgreement", &AgreementUI::OnClick_Button_ShowAgreement};
  Control<Button> _ShowPrivacy{this, "Button_ShowPrivacy", &AgreementUI::OnClick_Button_ShowPrivacy};
  Control<Button> _StartWithAllAgree{this, "Button_StartWithAllAgree", &AgreementUI::OnClick_Button_StartWithAllAgree};
  Control<Button> _Start{this, "Button_Start", &AgreementUI::OnClick_Button_Start};
  Control<Toggle> _Toggle_Agreement{this, "Toggle_Agreement", &AgreementUI::OnRequiredToggleChanged};
  Control<Toggle> _Toggle_Privacy{this, "Toggle_Privacy", &AgreementUI::OnRequiredToggleChanged};
  Control<Toggle> _Toggle_NightPush{this, "Toggle_NightPush"};
  // The start button's two labels: one for the look it has while it can be pressed, one while it cannot.
  Control<Text> _StartEnabled{this, "StartEnabled"};
  Control<Text> _StartDisabled{this, "StartDisabled"};
};

}  // namespace farland
