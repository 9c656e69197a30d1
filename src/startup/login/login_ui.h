#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"
#include "protocol/messages/server_records.h"
#include "support/checked_ptr.h"

namespace farland {

class Canvas;
class PopupWindowView;

// Runs the login scene: its four panels, one at a time, and the list of game servers.
class LoginUI : public SingletonClassWithoutDontDestroy<LoginUI> {
 public:
  enum class State { None, Agreement, Patch, SelectServer, ServerList };
  using StateChanger = std::function<void(State previous, State next)>;
  using Answer = std::function<void(bool ok)>;

  class ILoginState {
   public:
    // A panel with nothing to do calls the changer before it returns, and gives false.
    virtual bool ShowUI(StateChanger stateChanger) = 0;
    virtual void HideUI() = 0;

   protected:
    ~ILoginState() = default;
  };

  static constexpr const char* PREFS_LATEST_SERVER_NAME = "LoginUI.PREFS_LATEST_SERVER_NAME";

  // Whether this process has finished a patch.
  static bool& isCheckedPatch();

  void ChangeState(State prevState, State state);
  State CurrentState() const { return _State; }

  void ShowProgress(bool show);
  // `ok` and `cancel` are the text keys of the buttons.
  void ShowPopup(std::string msg, const std::string& ok, const std::string& cancel, Answer callback);
  void ShowOneButtonPopup(std::string msg, const std::string& ok, Answer callback);

  // Fetches the servers. The callback runs only when they have come.
  void MakeServerList(bool showProgress, std::function<void()> doneCallback);
  // The same, and then shows them in the list and on the title screen.
  void RefreshServers(bool showProgress);
  // Null when there is none of that name.
  Checked<const GameServerInfoT> FindServerInfo(std::string_view serverName) const;
  // The server chosen last, else the suggested one, else the default. It may have left the list.
  std::string GetLatestGameServer() const;
  static void SetLatestGameServer(std::string_view serverName);
  // That name while it is listed, else a server with room. Empty only for an empty list.
  std::string FindValidLatestServerName(const std::string& originName) const;
  // Logs in there, or says that it is full. Does nothing for an unknown name.
  void ConnectTo(std::string_view serverName);

  static bool HasRoom(const GameServerInfoT& server) { return server.CurrentUserCount < server.MaxUserCount; }
  // How busy it is, in a word and a colour.
  static std::string LoadText(const GameServerInfoT& server);

  void Configure(LayoutReader& reader) override;

  std::vector<GameServerInfoT> gameServerData;
  std::string suggestServerName;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnLateFrame() override;

  void HideSpinners();
  Routine _LogIn(std::string address, int32_t port);
  void OnValueChanged_EventBanner();

  Control<PopupWindowView> _Popup{this, "LoginPopup", kOptional};
  Control<Canvas> _Progress{this, "LoginProgress"};
  Control<Toggle> _EventBanner{this, "EventBannerOff", &LoginUI::OnValueChanged_EventBanner, kOptional};

  std::map<State, ILoginState*> stateManager;
  State _State = State::None;
};

}  // namespace farland
