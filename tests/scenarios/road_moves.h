#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "sandbox/sandbox.h"
#include "tests/scenarios/game_driver.h"
#include "tests/scenarios/other_player.h"
#include "tests/scenarios/random_road.h"

namespace farland {

// Moves that the roads make beside their way, each as a player makes it.

// Two taps on the control's place, a frame apart, as an eager finger lands them.
void DoubleTap(UiDriver& ui, std::string_view name);

// A paid or once-only button tapped, or now and then double-tapped as above: the road writes down which, as
// "<what> double-tapped".
void TapOrDoubleTap(UiDriver& ui, Road& road, std::string_view what, std::string_view name);

// The paid buttons of the windows that the menus road visits, each in its own window, opened and closed again by its
// X: one request goes however the button was tapped, one charge is made, and the window shows what it bought.
// A node of the tend tree raised by its Raise: the coins of one level paid, and "Raised!" or "It failed" shown.
void RaiseATendNode(GameDriver& ui, Road& road, sandbox::Script& script, const sandbox::Character& hero);
// In the town, the first lost experience of the restoration window bought back: its cost paid, the experience back and
// its row gone from the list.
void RestoreTheFirstLoss(GameDriver& ui, Road& road, sandbox::Script& script, const sandbox::Character& hero);
// A package of the cash shop bought for diamonds: its price paid, and its items in the bag.
void BuyACashPackage(GameDriver& ui, Road& road, sandbox::Script& script, const sandbox::Character& hero);

// The first quick slot of the bar that a tap at its middle reaches, or none: a window over the bar takes the tap.
Ref<SceneObject> ReachableQuickSlot();

// A player who invites the hero to a party, whatever stands on her screen; she answers no. The invitation's popup
// comes over what stands and takes the tap of its own button.
class Inviter {
 public:
  Inviter(GameDriver& ui, Sandbox& sandbox) : _Ui(ui), _Sandbox(sandbox) {}

  // The invitation comes in, its popup shows, and its No sends the answer and closes it.
  void InviteAndBeRefused(const std::string& hero);
  // Gone, as before a restart of the client that his links run in.
  void Leave() { _Bobby.reset(); }

 private:
  GameDriver& _Ui;
  Sandbox& _Sandbox;
  std::unique_ptr<OtherPlayer> _Bobby;
  bool _Leads = false;
};

// Other players who come into the hero's map now and then, one or two at a time, and stand beside her, close enough
// that their names must make way for one another and hers; every name, mark, bar and balloon stands by its own unit,
// and then they leave.
class Passersby {
 public:
  Passersby(GameDriver& ui, Sandbox& sandbox) : _Ui(ui), _Sandbox(sandbox) {}

  void StandBy(RoadWatch& watch, int others);

 private:
  GameDriver& _Ui;
  Sandbox& _Sandbox;
  int _Came = 0;
};

// The options opened from the menu and closed by their X.
void OpenAndCloseTheOptions(GameDriver& ui);
// The power-saving screen by its button, and the game back by a swipe.
void SaveAndWakeAgain(GameDriver& ui);
// The menu's Change Hero, and the same hero chosen again.
void ChangeHeroAndBack(GameDriver& ui, const std::string& nick);
// The client killed as it stands, nothing closed or stored first, and started again on the same phone, up to the field.
void KillAndStartAgain(GameDriver& ui, Sandbox& sandbox, const std::filesystem::path& phone, const std::string& nick);

}  // namespace farland
