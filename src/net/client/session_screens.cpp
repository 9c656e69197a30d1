/*
 * Carries the session's news to popups, sound and the login screen. Popups go through
 * SessionPrompts::Shown() and are skipped when it gives none. Stopping the sound and returning to
 * the login are functions handed in from outside and kept in EngineLocal slots. DisconnectAndTell
 * joins them: close, popup, silence, login.
 */
#include "net/client/session_screens.h"

#include "engine/scene/engine.h"
#include "net/client/network_client.h"
#include "platform/screen_prompts.h"

namespace farland {

void ShowServerProgress(bool shown) {
  if (const auto popup = SessionPrompts::Shown()) popup->OnServerProgress(shown);
}

void AskAboutConnectionLost(std::function<void(bool confirmed)> answered) {
  if (const auto popup = SessionPrompts::Shown())
    popup->OnYesPopup(ToLocales("SystemMsg_Start_001"), std::move(answered));
}

void EndConnectionLostOffer() {
  // The key must stay the same as in AskAboutConnectionLost, since the text tells which popup is
  // meant.
  if (const auto popup = SessionPrompts::Shown()) popup->DropAnswer(ToLocales("SystemMsg_Start_001"));
}

void PostConnectionLost() { ShowMessage("SystemMsg_Start_001"); }

void TellServerUnreachable() {
  if (const auto popup = SessionPrompts::Shown()) popup->OnYesPopup(ToLocales("Login_ServerUnreachable"), {});
}

namespace {

using ToLogin = std::function<void(bool directly)>;
// Its own type, so that it has a slot of its own in the engine.
struct SoundStop : std::function<void()> {};

ToLogin& OfferedToLogin() { return EngineLocal<ToLogin>(); }
SoundStop& OfferedSoundStop() { return EngineLocal<SoundStop>(); }

}  // namespace

void StopAllSound() {
  if (const SoundStop& stop = OfferedSoundStop()) stop();
}

void OfferStopAllSound(std::function<void()> stopAllSound) { OfferedSoundStop() = {std::move(stopAllSound)}; }

void ReturnToLogin(bool directly) {
  // Calls a copy, so the function outlives the call even if its slot is refilled meanwhile.
  if (const ToLogin toLogin = OfferedToLogin()) toLogin(directly);
}

void OfferReturnToLogin(std::function<void(bool directly)> returnToLogin) {
  OfferedToLogin() = std::move(returnToLogin);
}

void DisconnectAndTell(std::string reason) {
  NetworkClient::Instance()->Disconnect([reason = std::move(reason)](bool) {
    if (const auto popup = SessionPrompts::Shown())
      popup->OnYesPopup(reason, [](bool) {
        // The popup's answer is ignored, so dismissing it leads to the login just as confirming
        // does.
        StopAllSound();
        ReturnToLogin(false);
      });
  });
}

}  // namespace farland
