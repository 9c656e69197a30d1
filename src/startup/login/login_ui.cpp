/*
 * Drives the login scene as a small state machine over four panels and keeps the list of game
 * servers. Each panel gets a changer when it is shown and calls it to move on, so the order of the
 * screens lies in the panels and the switching in ChangeState. Server data comes in through
 * MakeServerList, and the finders and ConnectTo work on the last list fetched. A connection first
 * secures a guest's account, then sets the address and asks for the login.
 */
#include "startup/login/login_ui.h"

#include <algorithm>

#include "assets/atlas_manager.h"
#include "data/state/option_manager.h"
#include "data/state/user_info.h"
#include "data/tables/locale_text.h"
#include "data/tables/localization.h"
#include "data/tables/localize_manager.h"
#include "data/tables/table_manager.h"
#include "engine/input/input.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "foundation/safe_player_prefs.h"
#include "net/client/network_client.h"
#include "platform/services/service_manager.h"
#include "platform/web_api/api_web_request.h"
#include "platform/web_api/vessa_sdk_manager.h"
#include "rules/server_clock.h"
#include "startup/login/agreement_ui.h"
#include "startup/login/patch_ui.h"
#include "startup/login/select_server_ui.h"
#include "startup/login/server_list_ui.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_window_view.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

struct PatchCheck {
  bool done = false;
};

// Each developer account has a latest server of its own.
std::string LatestServerKey() {
  return SafePlayerPrefs::GetString(SelectServerUI::PREFS_USERID) + LoginUI::PREFS_LATEST_SERVER_NAME;
}

// The record holds its counts in 16 bits, so values up to 32767 pass through unchanged.
GameServerInfoT ToServerInfo(const ServerListValue& entry) {
  return {.ServerName = entry.server_name,
          .ServerIP = entry.public_ip,
          .ServerPort = entry.server_port,
          .MaxUserCount = static_cast<int16_t>(entry.max_user_count),
          .CurrentUserCount = static_cast<int16_t>(entry.cur_user_count),
          .DefaultFlag = entry.defaultflag};
}

}  // namespace

FARLAND_COMPONENT(LoginUI);

bool& LoginUI::isCheckedPatch() { return EngineLocal<PatchCheck>().done; }

void LoginUI::Configure(LayoutReader& reader) { reader.Read("suggestServerName", suggestServerName); }

void LoginUI::OnCreate() {
  SoundManager::MakeInstance();
  AtlasManager::MakeInstance();
  LocalizeManager::RegisterLocales();
  // The choice to skip the patch lasts only while this process has a finished patch behind it; a
  // fresh start clears it.
  if (!isCheckedPatch()) SafePlayerPrefs::SetBool(PatchUI::PREFS_SKIP_PATCH, false);
  // The base class decides whether this object is the instance. A duplicate stops here, before it
  // registers callbacks or touches the panels.
  if (Singleton::OnCreate(); !IsInstance()) return;
  APIWebRequest::OfferServerList(this, [this] { RefreshServers(false); });
  // A question of the game's popup stands alone: the title's own wait goes with the popup's.
  Hear<GlobalPopupAsked>(this, [this] { ShowProgress(false); });

  // The map holds plain pointers to components among this object's children. All four must be in
  // the layout, as each is dereferenced at once.
  stateManager = {{State::Agreement, &*Object().GetInChildren<AgreementUI>()},
                  {State::Patch, &*Object().GetInChildren<PatchUI>()},
                  {State::SelectServer, &*Object().GetInChildren<SelectServerUI>()},
                  {State::ServerList, &*Object().GetInChildren<ServerListUI>()}};
  ShowProgress(false);
  // The built-in texts serve until the patch has brought the current ones.
  TableManager::LoadLocaleTable(false, false, true);
  Localization::OnLocalized();
  // Everything starts hidden, because the first ChangeState comes from None and so hides no panel
  // itself.
  for (const auto& [state, panel] : stateManager) panel->HideUI();
}

void LoginUI::OnStart() {
  ChangeState(State::None, State::Agreement);
  UserInfo& user = *UserInfo::Instance();
  user.Clear();
  if (const auto rankings = RankingManager::Instance()) rankings->Init();
  if (const auto quests = QuestManager::Instance()) quests->Init();
  // Set after Clear, so that it holds whatever Clear resets. The handler of the character list
  // reads it to choose its way to the next scene.
  user.IsFromLoginScene = true;
  SoundManager::Clear();
}

// A developer's key, which brings the event banner back.
void LoginUI::OnLateFrame() {
  if (!Input::WasReleased(Key::End)) return;
  OptionManager::Instance()->eventOption.eventpopup_off = false;
  OptionManager::Instance()->SaveEventOption();
}

void LoginUI::OnValueChanged_EventBanner() {
  OptionManager::Instance()->eventOption = {.eventpopup_off = true, .eventtime = Helpers::LocalNow().Date()};
  OptionManager::Instance()->SaveEventOption();
}

// Hides the panel named by the caller and shows the next. The target must be one of the four in
// the map; at() throws for None.
void LoginUI::ChangeState(State prevState, State state) {
  if (prevState != State::None) stateManager.at(prevState)->HideUI();
  // Set before ShowUI, which may change the state again before it returns. With consent already
  // stored, showing Agreement moves on to Patch inside this call, and a later assignment would put
  // Agreement back.
  _State = state;
  stateManager.at(state)->ShowUI([this](State previous, State next) { ChangeState(previous, next); });
}

void LoginUI::ShowProgress(bool show) { _Progress->SetEnabled(show); }

void LoginUI::HideSpinners() {
  GlobalPopup::Instance()->OnNativeProgress(false);
  GlobalPopup::Instance()->OnServerProgress(false);
  ShowProgress(false);
}

void LoginUI::ShowPopup(std::string msg, const std::string& ok, const std::string& cancel, Answer callback) {
  // The spinners go first, so that none is left running beside the question.
  HideSpinners();
  if (_Popup) _Popup->ShowPopupWindowView(std::move(msg), std::move(callback), ok, cancel);
}

void LoginUI::ShowOneButtonPopup(std::string msg, const std::string& ok, Answer callback) {
  HideSpinners();
  if (_Popup) _Popup->ShowOneButtonPopupWindowView(std::move(msg), std::move(callback), ok);
}

void LoginUI::MakeServerList(bool showProgress, std::function<void()> doneCallback) {
  if (showProgress) GlobalPopup::Instance()->OnServerProgress(true);
  VessaSDKManager::Instance()->ReqServerList(
      this,
      [this, doneCallback](const VessaAPIs::ServerList::Result& answer) {
        GlobalPopup::Instance()->OnServerProgress(false);
        // A failed request keeps the former list and skips the callback; only the spinner is taken
        // down.
        if (!answer.Succeeded()) return;
        gameServerData.clear();
        std::ranges::transform(answer.slist, std::back_inserter(gameServerData), ToServerInfo);
        if (doneCallback) doneCallback();
      },
      showProgress);
}

void LoginUI::RefreshServers(bool showProgress) {
  // The list is already replaced when this runs, so both screens work from the same new data.
  MakeServerList(showProgress, [this] {
    ServerListUI::Instance()->MakingServerList(gameServerData);
    SelectServerUI::Instance()->CheckLatestGameServer();
  });
}

// The result points into gameServerData and is good only until the next fetch refills it. Of two
// servers with the same name, the first is found.
Checked<const GameServerInfoT> LoginUI::FindServerInfo(std::string_view serverName) const {
  const auto server = std::ranges::find(gameServerData, serverName, &GameServerInfoT::ServerName);
  return server == gameServerData.end() ? nullptr : &*server;
}

std::string LoginUI::GetLatestGameServer() const {
  if (std::string stored = SafePlayerPrefs::GetString(LatestServerKey()); !stored.empty()) return stored;
  // One return for two cases: a suggestion if there is one, else the empty name when there is no
  // list to choose from.
  if (!suggestServerName.empty() || gameServerData.empty()) return suggestServerName;
  const auto recommended = std::ranges::find(gameServerData, 1, &GameServerInfoT::DefaultFlag);
  return (recommended == gameServerData.end() ? gameServerData.front() : *recommended).ServerName;
}

void LoginUI::SetLatestGameServer(std::string_view serverName) {
  SafePlayerPrefs::SetString(LatestServerKey(), serverName);
}

std::string LoginUI::FindValidLatestServerName(const std::string& originName) const {
  // A listed server is kept even when it is full; ConnectTo tells the player so. With A at 100 of
  // 100 and B at 40 of 100, an unlisted name gives B. If all are full, the first is taken.
  if (FindServerInfo(originName)) return originName;
  if (gameServerData.empty()) return {};
  const auto open = std::ranges::find_if(gameServerData, HasRoom);
  return (open == gameServerData.end() ? gameServerData.front() : *open).ServerName;
}

void LoginUI::ConnectTo(std::string_view serverName) {
  const auto server = FindServerInfo(serverName);
  if (!server) return;
  if (!HasRoom(*server)) {
    return GlobalPopup::Instance()->OnYesPopup(ToLocales("SystemMsg_Start_010"), [login = Ref(this)](bool ok) {
      // The answer may come after this screen is gone, hence the test of login. The refresh brings
      // new counts, on which the next attempt is judged.
      if (ok && login) login->RefreshServers(true);
    });
  }
  StartRoutine(_LogIn(server->ServerIP, server->ServerPort));
}

// The address is taken by value: the routine can pause at KeepGuest, and a refresh in that time
// would replace the server record it came from.
Routine LoginUI::_LogIn(std::string address, int32_t port) {
  // The next start knows a guest by the id on the disk alone, and what he makes from here on is his.
  if (!co_await ServiceManager::Instance()->Account().KeepGuest()) co_return;
  NetworkClient::Instance()->SetAddress(address, port, true);
  NetworkClient::Instance()->ReqAccountLogin(true);
}

std::string LoginUI::LoadText(const GameServerInfoT& server) {
  // Half is a whole-number division: with room for 101 the limit is 50, so 49 players give the
  // first text and 50 the second. A full server gets the second as well.
  if (server.CurrentUserCount < server.MaxUserCount / 2) {
    return FormatText("<color=#79d02c>{0}</color>", ToLocales("Common_14"));
  }
  return FormatText("<color=#e9ad1e>{0}</color>", ToLocales("Common_15"));
}

}  // namespace farland
