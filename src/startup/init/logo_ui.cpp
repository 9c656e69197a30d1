/*
 * Clears the skip-patch preference, then starts loading the login scene on hold and releases it
 * once the logo has been up for two seconds.
 */
#include "startup/init/logo_ui.h"

#include "assets/atlas_manager.h"
#include "engine/scene/layout.h"
#include "foundation/safe_player_prefs.h"
#include "startup/login/patch_ui.h"
#include "startup/scene_names.h"

namespace farland {

FARLAND_COMPONENT(LogoUI);

void LogoUI::OnCreate() {
  // An object that is not the instance stops here.
  if (Singleton::OnCreate(); !IsInstance()) return;
  AtlasManager::MakeInstance();
  SafePlayerPrefs::SetBool(PatchUI::PREFS_SKIP_PATCH, false);
}

Routine LogoUI::DoAnimation() {
  _loginAO = Scenes::Load(scene_names::kLogin);
  _loginAO.SetHeld(true);
  _MakerLogo->SetActive(true);
  co_await Seconds(2);
  isLogoFinished = true;
  _loginAO.SetHeld(false);
}

}  // namespace farland
