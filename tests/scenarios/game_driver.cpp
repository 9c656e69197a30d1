/*
 * Walks a whole client run from the login scene into the field by tapping controls, with a sandbox
 * tied to it through the lockstep member. The constructor prepares the phone, a launch call starts
 * the game, and sign-in, character choice and entry follow in that order, as each taps controls on
 * the screen the step before reached. These steps end in a wait, so the next can begin at once.
 */
#include "tests/scenarios/game_driver.h"

#include "app/wiring.h"
#include "engine/canvas/widgets.h"
#include "foundation/safe_player_prefs.h"
#include "foundation/settings.h"
#include "platform/services/service_manager.h"
#include "startup/loading/loading_ui.h"
#include "startup/login/agreement_ui.h"
#include "tests/assets/sample_content.h"
#include "ui/framework/global_popup.h"

namespace farland {
namespace {

// Game time, most of which a healthy run never uses.
constexpr double kPatience = 60;

ApplicationOptions OptionsFor(const PhoneSetup& phone) {
  ApplicationOptions options = UiDriver::DefaultOptions();
  options.width = phone.width;
  options.height = phone.height;
  return options;
}

}  // namespace

GameDriver::GameDriver(Sandbox& sandbox, const PhoneSetup& phone) : UiDriver(OptionsFor(phone)), _Lockstep(sandbox) {
  // Folder, platform and settings are set here so that they stand before Launch starts the game;
  // an empty folder leaves the current one in place.
  if (!phone.dataFolder.empty()) Device::SetDataFolder(phone.dataFolder);
  Device::Facts().Platform = phone.platform;
  Settings::Overlay(sandbox.ClientSettings());
}

void GameDriver::Launch() {
  StartGame();
  WaitForScene(scene_names::kLogin);
}

void GameDriver::LaunchToTitle() {
  InstallSampleContent();
  // Stored before Launch, so the agreement already counts as given when the login scene comes up.
  SafePlayerPrefs::SetBool(AgreementUI::PREFS_AGREEMENT, true);
  Launch();
  WaitForTitle();
}

void GameDriver::WaitForTitle() {
  const auto ready = [this] {
    return IsShown("TouchToStart") && !IsShown("TitleCover") && !GlobalPopup::Instance()->IsWaiting();
  };
  WaitUntil(ready, "the title screen", kPatience);
}

std::string GameDriver::SignInAsGuest() {
  TapText("Guest");
  Tap("GlobalYes");
  const Account& account = ServiceManager::Instance()->Account();
  // The player id is read only after both hold: the account is logged in and the popup has stopped
  // waiting.
  WaitUntil([&] { return account.LoggedIn() && !GlobalPopup::Instance()->IsWaiting(); }, "the sign-in");
  return account.CurrentPID();
}

std::string GameDriver::SignInWith(std::string_view channel) {
  TapText(channel);
  const Account& account = ServiceManager::Instance()->Account();
  WaitUntil([&] { return account.LoggedIn() && !GlobalPopup::Instance()->IsWaiting(); }, "the sign-in");
  return account.CurrentPID();
}

void GameDriver::GoToCharacters() {
  TapWhenReady("Start");
  WaitForScene(scene_names::kSelectCharacter);
}

void GameDriver::EnterAs(const std::string& nick) {
  TapText(nick);
  TapWhenReady("SelectAcceptBtn");
  WaitForField();
}

void GameDriver::WaitForScene(const std::string& name) {
  WaitUntil([&] { return Scenes::Active() == name; }, "the scene " + name, kPatience);
  Step(2);
}

void GameDriver::WaitForField() {
  WaitForScene(scene_names::kWorld);
  // If the world scene is already active, this second wait is the one that holds.
  WaitUntil([] { return !LoadingUI::Instance()->IsShown(); }, "the field", kPatience);
}

void GameDriver::TapWhenReady(std::string_view name) {
  // CanTap comes first, so the widget is looked up only once the control can be tapped.
  WaitUntil([&] { return CanTap(name) && Find(name).Peek<Widget>()->AcceptsInput(); }, name);
  Tap(name);
}

}  // namespace farland
