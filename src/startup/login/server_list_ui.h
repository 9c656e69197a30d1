#pragma once

#include "engine/canvas/widgets.h"
#include "startup/login/login_panel.h"

namespace farland {

// One server of the list. Picking it makes it the latest server.
class Login_ServerButton : public Component {
 public:
  void SettingData(Ref<ToggleGroup> group, const GameServerInfoT& info);
  // Marks it if it is the selected server, without storing that as a choice.
  void ShowSelection();

 private:
  void OnValueChanged_Toggle(bool on);

  Control<Toggle> _Toggle{this, "Server", &Login_ServerButton::OnValueChanged_Toggle};
  Control<Text> _Name{this, "Name"};
  Control<Text> _Load{this, "Load"};
  GameServerInfoT gameServerInfo;
};

// Every game server with its load, to pick one or to connect to it.
class ServerListUI : public SingletonClassWithoutDontDestroy<ServerListUI, LoginPanel> {
 public:
  bool ShowUI(LoginUI::StateChanger changer) override;
  // Leaves one entry for each server, using the present entries first.
  void MakingServerList(const std::vector<GameServerInfoT>& gameServerData);

 private:
  void OnClick_Close() { HandOver(State::ServerList, State::SelectServer); }
  void OnClick_Connect();

  Control<Button> _Close{this, "Close", &ServerListUI::OnClick_Close};
  Control<Button> _Connect{this, "Connect", &ServerListUI::OnClick_Connect};
  Control<ScrollView> _Grid{this, "Servers"};
  Control<ToggleGroup> _Group{this, "ServerChoice"};
};

}  // namespace farland
