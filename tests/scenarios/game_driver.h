#pragma once

#include <filesystem>
#include <string>

#include "engine/device/device.h"
#include "tests/driver/ui_driver.h"
#include "tests/sandbox/lockstep.h"

namespace farland {

struct PhoneSetup {
  // Empty: a scratch folder. Two launches with one folder are two runs on one phone.
  std::filesystem::path dataFolder;
  PlatformKind platform = PlatformKind::Android;
  int width = Screen::kReferenceWidth;
  int height = Screen::kReferenceHeight;
};

// One run of the whole client against a sandbox, which moves in step with it. It knows the road from the first scene
// into the world, and walks it by tapping.
class GameDriver : public UiDriver {
 public:
  explicit GameDriver(Sandbox& sandbox, const PhoneSetup& phone = {});

  // Starts the game on the phone as it is, and waits for the login scene.
  void Launch();
  // The same on a phone that has agreed and is patched, on to the title screen.
  void LaunchToTitle();
  void WaitForTitle();
  // From the title screen's choice of channels. Gives the player id, which names the sandbox's account.
  std::string SignInAsGuest();
  // The same through a channel of the phone, by the label of its button ("Google").
  std::string SignInWith(std::string_view channel);
  // From the title screen.
  void GoToCharacters();
  // From the character screen, until the character stands in the field and the loading screen is gone.
  void EnterAs(const std::string& nick);

  void WaitForScene(const std::string& name);
  // Also for the end of a change of map.
  void WaitForField();
  // Waits until the control is uncovered and takes input, then taps it.
  void TapWhenReady(std::string_view name);
  // For a benchmark that times the client's frames alone: Lockstep::Ahead.
  void SandboxAhead(double seconds) { _Lockstep.Ahead(seconds); }

 private:
  Lockstep _Lockstep;
};

}  // namespace farland
