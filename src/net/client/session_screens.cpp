#include "net/client/session_screens.h"

#include "engine/scene/scenes.h"

namespace farland {

void ShowServerProgress(bool /*shown*/) {
  // TODO(framework): when GlobalPopup exists, OnServerProgress(shown).
}

void AskAboutConnectionLost(std::function<void(bool confirmed)> /*answered*/) {
  // TODO(framework): when GlobalPopup exists, OnYesPopup(ToLocales("SystemMsg_Start_001"), answered).
}

void PostConnectionLost() {
  // TODO(framework): when PopupController exists, AddMsg("SystemMsg_Start_001", its text).
}

void StopAllSound() {
  // TODO(world): SoundManager::StopMusic and StopSound.
}

void ReturnToLogin(bool /*directly*/) {
  // TODO(startup): LoadingUI::ChangeToLoginScene(directly) in place of this load.
  Scenes::Load(std::string(kLoginScene));
}

}  // namespace farland
