/*
 * Runs the title screen, where the player signs in, picks a language and starts the connection.
 * With the platform SDK the account object decides whether the sign-in popup is needed; without it
 * a stored or typed user id is used. CheckLatestGameServer puts the chosen server's name into
 * NetworkClient, and OnClick_Start connects to that name. The screen can be shown repeatedly, so
 * flags limit the server refresh in ShowUI and the unforced title animation to the first time.
 */
#include "startup/login/select_server_ui.h"

#include <algorithm>

#include "data/tables/localization.h"
#include "data/tables/localize_manager.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/scene/layout.h"
#include "engine/tween/tween_animation.h"
#include "foundation/safe_player_prefs.h"
#include "foundation/vessa_config_setting.h"
#include "net/client/network_client.h"
#include "platform/services/service_manager.h"
#include "support/text_format.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

Account& TheAccount() { return ServiceManager::Instance()->Account(); }

}  // namespace

FARLAND_COMPONENT(SelectServerUI);

void SelectServerUI::OnCreate() {
  if (Singleton::OnCreate(); !IsInstance()) return;
  // Where there is no platform login, the typed id is the only way in.
  isDebugMode = !NetworkClient::UseSDK();
  FillLanguages();
  _Version->SetText("");
  _Build->SetText(FormatText("BuildData.{0}", VessaConfigSetting::Instance().generatedDate));
  TheAccount().onRequireAccountShowUI.Subscribe(this, [this] { ShowAccountUI(true); });
}

void SelectServerUI::FillLanguages() {
  LocalizeManager::RegisterLocales();
  std::vector<std::string> names;
  LocalizeManager::AddRangeDisplayList(names);
  _Language->SetOptions(names);
  const std::vector<std::string> codes = LocalizeManager::GetSupportLocales();
  const auto current = std::ranges::find(codes, Localization::GetCurrentLocale());
  // Set silently, so that showing the current language does not count as a choice and reload the
  // tables. The index fits only while names and codes keep the same order.
  if (current != codes.end()) _Language->SetValueSilently(static_cast<int>(current - codes.begin()));
}

void SelectServerUI::OnValueChanged_Language(int index) {
  const std::vector<std::string> codes = LocalizeManager::GetSupportLocales();
  if (index < 0 || index >= std::ssize(codes)) return;
  Localization::SetCurrentLocale(codes[index], TableManager::ReloadTableForLocaleChanged);
}

bool SelectServerUI::ShowUI(LoginUI::StateChanger changer) {
  SetShown(true);
  stateChanger = std::move(changer);
  _Version->SetText(FormatText("version.{0}", VessaConfigSetting::GetCurrentGameVersion()));
  if (isDebugMode) {
    const std::string userId = SafePlayerPrefs::GetString(PREFS_USERID);
    // The popup opens here only when no id is stored; a stored one is put into the field instead.
    ShowAccountUI(userId.empty());
    if (!userId.empty()) _UserId->SetText(userId);
  } else {
    TheAccount().Init();
    if (TheAccount().IsRequireShowAccountUI()) ShowAccountUI(true);
  }
  if (!std::exchange(_serverListRefreshed, true)) LoginUI::Instance()->RefreshServers(true);
  PlayTitleAnimations(false);
  After(this, 1.5, [] { SoundManager::PlayMusic("bgm_login"); });
  return true;
}

void SelectServerUI::ShowAccountUI(bool show) {
  if (isDebugMode) {
    _DeveloperPopup->SetActive(show);
    if (show) _UserId->Focus();
    return;
  }
  // Opening the sign-in while a signer is present signs the player out first, so this call does
  // more than show a popup. Closing it leaves the signer alone.
  if (const Ref<PlatformSigner> signer = TheAccount().platformSigner; show && signer) signer->SignOut(this, {});
  _SignInPopup->SetActive(show);
}

void SelectServerUI::OnClick_DeveloperLogin() {
  // Read before it is overwritten: the animations replay only for a change from one id to another,
  // not for the first id or the same one.
  const std::string previous = SafePlayerPrefs::GetString(PREFS_USERID);
  SafePlayerPrefs::SetString(PREFS_USERID, _UserId->GetText());
  ShowAccountUI(false);
  CheckLatestGameServer();
  if (!previous.empty() && previous != _UserId->GetText()) PlayTitleAnimations(true);
}

void SelectServerUI::PlayTitleAnimations(bool force) {
  // The exchange stands first, so a forced call uses up the first showing as well.
  if (!std::exchange(firstShow, false) && !force) return;
  for (const Ref<TweenAnimation>& animation : _TitleAnimations) animation->Restart();
}

void SelectServerUI::HoldTaps(double restSeconds) { StartRoutine(_HoldTaps(restSeconds)); }

Routine SelectServerUI::_HoldTaps(double restSeconds) {
  CanvasGroup& group = Object().GetOrAdd<CanvasGroup>();
  group.SetInteractable(false);
  double rested = Clock::UnscaledNow();
  while (!Clock::Reached(rested + restSeconds, TimeKind::Unscaled)) {
    // Each touch restarts the wait: with 0.5 seconds and the last touch seen at 2.0, taps count
    // again from about 2.5.
    if (!Input::Touches().empty()) rested = Clock::UnscaledNow();
    co_await NextFrame();
  }
  group.SetInteractable(true);
}

void SelectServerUI::CheckLatestGameServer() {
  const LoginUI& login = *LoginUI::Instance();
  const std::string latest = login.GetLatestGameServer();
  const std::string name = latest.empty() ? latest : login.FindValidLatestServerName(latest);
  // Without a valid name the earlier choice and the state of the start button stay as they are.
  if (name.empty()) return;

  NetworkClient::Instance()->SelectGameServerName = name;
  _ServerName->SetText(name);
  for (const GameServerInfoT& server : login.gameServerData) {
    if (server.ServerName == name) _ServerLoad->SetText(LoginUI::LoadText(server));
  }
  _Start->SetInteractable(true);
  _TouchToStart->SetActive(true);
}

// Without a list, which a failed fetch leaves, a tap that wants a server asks for the list again.
bool SelectServerUI::FetchServersIfNone() {
  LoginUI& login = *LoginUI::Instance();
  if (!login.gameServerData.empty()) return false;
  login.RefreshServers(true);
  return true;
}

void SelectServerUI::OnClick_ChangeServer() {
  if (!FetchServersIfNone()) HandOver(State::SelectServer, State::ServerList);
}

void SelectServerUI::OnClick_Start() {
  if (FetchServersIfNone()) return;
  LoginUI& login = *LoginUI::Instance();
  const std::string& name = NetworkClient::Instance()->SelectGameServerName;
  if (name.empty() && !NetworkClient::UseSDK()) {
    CheckLatestGameServer();
    // The name is a reference to the client's own string, so it now holds what
    // CheckLatestGameServer has just selected. If that server has room and there is no game token,
    // this tap ends with the selection, and the next one connects.
    const auto server = login.FindServerInfo(name);
    if (server && LoginUI::HasRoom(*server) && TheAccount().IsGameTokenNull()) return;
  }
  if (!name.empty()) login.ConnectTo(name);
}

}  // namespace farland
