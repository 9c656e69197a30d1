/*
 * Fills the list of servers and connects to the one that was picked. The choice is not held here
 * but in NetworkClient's SelectGameServerName: a button that is switched on writes it,
 * ShowSelection reads it to mark the matching button, and OnClick_Connect hands it to LoginUI.
 */
#include "startup/login/server_list_ui.h"

#include "engine/scene/layout.h"
#include "net/client/network_client.h"
#include "startup/login/select_server_ui.h"

namespace farland {

FARLAND_COMPONENT(Login_ServerButton);
FARLAND_COMPONENT(ServerListUI);

void Login_ServerButton::SettingData(Ref<ToggleGroup> group, const GameServerInfoT& info) {
  gameServerInfo = info;
  _Toggle->SetGroup(std::move(group));
  _Toggle->SetInteractable(true);
  _Name->SetText(info.ServerName);
  _Load->SetText(LoginUI::LoadText(info));
  // Comes after gameServerInfo is set, because it compares that name with the selected one.
  ShowSelection();
}

void Login_ServerButton::ShowSelection() {
  if (gameServerInfo.ServerName == NetworkClient::Instance()->SelectGameServerName) _Toggle->SetOnSilently(true);
}

void Login_ServerButton::OnValueChanged_Toggle(bool on) {
  // A toggle reports being switched off as well, and only the one that goes on may write the name.
  if (!on) return;
  NetworkClient::Instance()->SelectGameServerName = gameServerInfo.ServerName;
  LoginUI::SetLatestGameServer(gameServerInfo.ServerName);
  SelectServerUI::Instance()->CheckLatestGameServer();
}

bool ServerListUI::ShowUI(LoginUI::StateChanger changer) {
  SetShown(true);
  stateChanger = std::move(changer);
  for (const auto& entry : _Grid->Content().GetAllInChildren<Login_ServerButton>()) entry->ShowSelection();
  return true;
}

void ServerListUI::MakingServerList(const std::vector<GameServerInfoT>& gameServerData) {
  SceneObject& grid = _Grid->Content();
  // Five entries for three servers lose Child(3) twice. The removal has to take effect at once,
  // since the loop counts the children again.
  const int count = static_cast<int>(gameServerData.size());
  while (grid.ChildCount() > count) grid.Child(count).DestroyNow();
  while (grid.ChildCount() < count) Instantiate("ui/startup/server_button", &grid);
  for (int index = 0; index < count; ++index) {
    grid.Child(index).Get<Login_ServerButton>()->SettingData(_Group, gameServerData[index]);
  }
}

void ServerListUI::OnClick_Connect() {
  const std::string& name = NetworkClient::Instance()->SelectGameServerName;
  if (!name.empty()) LoginUI::Instance()->ConnectTo(name);
}

}  // namespace farland
