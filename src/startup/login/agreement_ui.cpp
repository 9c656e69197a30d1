/*
 * Shows the consent panel, or passes straight on to the patch when consent is already stored. Both
 * ways of agreeing end in Agree, which stores the answer and then hands over to the next panel.
 */
#include "startup/login/agreement_ui.h"

#include "data/state/option_manager.h"
#include "data/tables/locale_text.h"
#include "engine/scene/layout.h"
#include "foundation/safe_player_prefs.h"
#include "platform/web_view/web_view_manager.h"
#include "ui/framework/global_popup.h"

namespace farland {

FARLAND_COMPONENT(AgreementUI);

bool AgreementUI::ShowUI(LoginUI::StateChanger changer) {
  GlobalPopup::Instance()->OnSimpleServerProgress(false);
  stateChanger = std::move(changer);
  if (SafePlayerPrefs::GetBool(PREFS_AGREEMENT)) {
    // The changer must be stored before this call, which uses it. By the time false is returned,
    // the patch panel has already been asked to show.
    HandOver(State::Agreement, State::Patch);
    return false;
  }
  SetShown(true);
  return true;
}

void AgreementUI::OnClick_Button_ShowAgreement() {
  WebViewManager::ShowNoticeView(ToLocales("Option_Terms"), OptionManager::Instance()->url_terms);
}

void AgreementUI::OnClick_Button_ShowPrivacy() {
  WebViewManager::ShowNoticeView(ToLocales("Option_Privacy"), OptionManager::Instance()->url_privacy);
}

void AgreementUI::OnRequiredToggleChanged() {
  // The start button opens only with both required consents, and its two labels swap along with
  // it.
  const bool agreed = _Toggle_Agreement->IsOn() && _Toggle_Privacy->IsOn();
  _Start->SetInteractable(agreed);
  _StartEnabled->SetActive(agreed);
  _StartDisabled->SetActive(!agreed);
}

void AgreementUI::OnClick_Button_StartWithAllAgree() {
  _Toggle_Agreement->SetOn(true);
  _Toggle_NightPush->SetOn(true);
  _Toggle_Privacy->SetOn(true);
  Agree(true);
}

void AgreementUI::Agree(bool nightPush) {
  SafePlayerPrefs::SetBool(PREFS_AGREEMENT, true);
  SafePlayerPrefs::SetBool(PREFS_NIGHTPUSH, nightPush);
  HandOver(State::Agreement, State::Patch);
}

}  // namespace farland
