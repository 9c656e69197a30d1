#include "net/client/session_screens.h"

#include "net/client/network_client.h"
#include "startup/loading/loading_ui.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {

void ShowServerProgress(bool shown) {
  if (const auto popup = GlobalPopup::Instance()) popup->OnServerProgress(shown);
}

void AskAboutConnectionLost(std::function<void(bool confirmed)> answered) {
  if (const auto popup = GlobalPopup::Instance())
    popup->OnYesPopup(ToLocales("SystemMsg_Start_001"), std::move(answered));
}

void WithdrawConnectionLost() {
  if (const auto popup = GlobalPopup::Instance()) popup->Withdraw(ToLocales("SystemMsg_Start_001"));
}

void PostConnectionLost() { ShowMessage("SystemMsg_Start_001"); }

void TellServerUnreachable() {
  if (const auto popup = GlobalPopup::Instance()) popup->OnYesPopup(ToLocales("Login_ServerUnreachable"));
}

void StopAllSound() { SoundManager::Clear(); }

void ReturnToLogin(bool directly) { LoadingUI::ChangeToLoginScene(directly); }

void DisconnectAndTell(std::string reason) {
  NetworkClient::Instance()->Disconnect([reason = std::move(reason)](bool) {
    GlobalPopup::Instance()->OnYesPopup(reason, [](bool) {
      StopAllSound();
      ReturnToLogin(false);
    });
  });
}

}  // namespace farland
