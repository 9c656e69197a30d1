/*
 * Switches the dialog's object on and off and keeps its back-key entry in step, so the key can
 * close it while shown.
 */
#include "ui/features/guild/view/guild_popup.h"

#include "engine/scene/scene_object.h"
#include "platform/back_button_manager.h"

namespace farland {

void GuildPopup::Show() {
  Object().SetActive(true);
  if (const auto back = BackButtonManager::Instance()) back->Add(this, &GuildPopup::Hide);
}

void GuildPopup::Hide() {
  Object().SetActive(false);
  if (const auto back = BackButtonManager::Instance()) back->Remove(this);
}

}  // namespace farland
