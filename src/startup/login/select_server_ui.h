#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/routine.h"
#include "startup/login/login_panel.h"

namespace farland {

// The title screen: the sign-in, the language, the chosen server and the start of the login.
class SelectServerUI : public SingletonClassWithoutDontDestroy<SelectServerUI, LoginPanel> {
 public:
  static constexpr const char* PREFS_USERID = "SelectServerUI.UserID";

  bool ShowUI(LoginUI::StateChanger changer) override;
  // Selects the server to connect to, and shows it.
  void CheckLatestGameServer();
  // The choice of channels, or in developer mode the field for a user id.
  void ShowAccountUI(bool show);
  bool IsDebugMode() const { return isDebugMode; }
  // Takes no tap until the player's finger has rested for that long: a run of taps aimed at what stood here before
  // goes on for a while after it has gone.
  void HoldTaps(double restSeconds);

 private:
  void OnCreate() override;

  void FillLanguages();
  void OnValueChanged_Language(int index);
  void PlayTitleAnimations(bool force);
  Routine _HoldTaps(double restSeconds);
  void OnClick_ChangeAccount() { ShowAccountUI(true); }
  bool FetchServersIfNone();
  void OnClick_ChangeServer();
  void OnClick_Start();
  void OnClick_DeveloperLogin();

  Control<Button> _ChangeAccount{this, "ChangeAccount", &SelectServerUI::OnClick_ChangeAccount};
  Control<Button> _ChangeServer{this, "ChangeServer", &SelectServerUI::OnClick_ChangeServer};
  Control<Button> _Start{this, "Start", &SelectServerUI::OnClick_Start};
  Control<Button> _DeveloperLogin{this, "DeveloperLogin", &SelectServerUI::OnClick_DeveloperLogin};
  Control<Dropdown> _Language{this, "Language", &SelectServerUI::OnValueChanged_Language};
  Control<SceneObject> _DeveloperPopup{this, "DeveloperPopup"};
  Control<TextInput> _UserId{this, "UserId"};
  Control<SceneObject> _SignInPopup{this, "SignInPopup"};
  Control<SceneObject> _TouchToStart{this, "TouchToStart"};
  Control<Text> _ServerName{this, "ServerName"};
  Control<Text> _ServerLoad{this, "ServerLoad"};
  Control<Text> _Version{this, "Version"};
  Control<Text> _Build{this, "Build"};
  Controls<TweenAnimation> _TitleAnimations{this, "TitleArt"};

  // The player types a user id instead of signing in to the platform.
  bool isDebugMode = true;
  bool firstShow = true;
  bool _serverListRefreshed = false;
};

}  // namespace farland
