/*
 * Restores the developer's last choice of server, points the network client at it, and loads the
 * texts and tables. Without a dropdown only the loading is done.
 */
#include "startup/login/login_controller.h"

#include <algorithm>

#include "data/tables/localize_manager.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/text.h"
#include "engine/device/preferences.h"
#include "engine/scene/layout.h"
#include "net/client/network_client.h"

namespace farland {
namespace {

constexpr const char* kChoiceKey = "LoginController.Server";

}  // namespace

FARLAND_KEPT_COMPONENT(LoginController, "a developer's server chooser, put by hand on a scene of one's own");

void LoginController::OnStart() {
  if (_Servers) {
    _Servers->SetValueSilently(Preferences::GetInt(kChoiceKey));
    // The value was set silently, so the choice has to be applied by hand.
    Apply();
  }
  LocalizeManager::RegisterLocales();
  TableManager::LoadTable(false, false);
}

void LoginController::Apply() {
  Preferences::SetInt(kChoiceKey, _Servers->Value());
  const Ref<NetworkClient> client = NetworkClient::Instance();
  if (!client) return;

  std::string caption = _Servers->Label().GetText();
  std::ranges::replace_if(
      caption, [](char letter) { return std::string_view(",[]").find(letter) != std::string::npos; }, ' ');
  const std::vector<std::string> pieces = Split(caption, ' ');
  const std::optional<int> port = pieces.empty() ? std::nullopt : ParseNumber<int>(pieces.back());
  if (!port) return;
  client->SetPort(*port);
  if (pieces.size() >= 2) client->SetHost(pieces[pieces.size() - 2]);
}

}  // namespace farland
