#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/packet_id.h"
#include "sandbox/sandbox.h"
#include "tests/scenarios/game_driver.h"
#include "tests/scenarios/other_player.h"
#include "tests/scenarios/random_road.h"

namespace farland {

// Moves that the roads make beside their way, each as a player makes it.

// Two taps on the control's place, a frame apart, as an eager finger lands them.
void DoubleTap(UiDriver& ui, std::string_view name);

// A paid button's requests and what it charged (or paid out), against one of each: checks of the watch of their own
// where it was double-tapped and where it was tapped once. A request that asks for other than the player chose is
// not the one.
void ExpectOneRequest(RoadWatch& watch, bool doubled, int sent, std::string_view what, bool asChosen = true);
void ExpectOneCharge(RoadWatch& watch, bool doubled, int64_t paid, int64_t price);

// The paid buttons of the windows that the menus road visits, each in its own window, opened and closed again: one
// request goes however the button was tapped, one charge is made, and the window shows what it bought, each a check of
// the watch (above).
class PaidButtons {
 public:
  PaidButtons(GameDriver& ui, Road& road, RoadWatch& watch, sandbox::Script& script, sandbox::Character& hero)
      : _Ui(ui), _Road(road), _Watch(watch), _Script(script), _Hero(hero) {}

  // A node of the tend tree raised by its Raise: the coins of one level paid, and "Raised!" or "It failed" shown.
  void RaiseATendNode();
  // In the town, the first lost experience of the restoration window bought back: its cost paid, the experience back
  // and its row gone from the list.
  void RestoreTheFirstLoss();
  // A package of the cash shop bought for diamonds: its price paid, and its items shown and in the bag.
  void BuyACashPackage();
  // The tower's highest cleared floor swept: one of the day's sweeps spent, its rewards paid once and shown.
  void SweepTheTower();
  // One more entry of the tower bought for diamonds: its price paid, and the entries shown one more than the server
  // held. The tower is the server's in `world`.
  void BuyATowerEntry(sandbox::World& world);
  // The tower's next floor entered by its Enter: one move asked, the floor after the highest that the server holds
  // cleared started on its map, and, once it is cleared or lost, the hero back in town by its result's own buttons
  // with one of the server's entries spent.
  void EnterTheNextFloor(sandbox::World& world);
  // Revenge on the killer of the hero's last death: its price paid, one use gone, and the hero beside the killer.
  void TakeRevenge(const OtherPlayer& killer);
  // Another player's listing of iron ingots bought on the market: its price paid, the listing gone from the list and
  // the goods waiting on the settling tab. The listings are the server's in `world`.
  void BuyFromTheMarket(sandbox::World& world);
  // Why the last of them bought nothing (nothing left to raise, no sweep left, ...); none where it did.
  const std::optional<std::string>& Undone() const { return _Undone; }
  // How many of its requests the server was told to refuse, as the road does now and then.
  int Refused() const { return _Refused; }

 private:
  // The button tapped or double-tapped, with the answer to its request held back a moment; whether it was doubled.
  bool Press(std::string_view what, std::string_view button, PacketID request);
  // What it sent since `asked` were, and what it paid (or paid out, as a sweep), against one request and `price`.
  void ExpectOnce(bool doubled, PacketID request, int asked, int64_t paid, int64_t price);
  void ExpectShown(bool doubled, bool shown, const std::string& detail);
  void OpenFromTheMenu(std::string_view entry);
  // Now and then, in the tree, the keep-tend switch turned and its change refused: the refusal's words show, the
  // switch stays where the player put it, and the flag stays the server's.
  void TurnTheKeepTendSwitchRefused();
  // Now and then, in the ingots' listings, the list dragged to its end: the server's next page comes in where the
  // player is, and the empty page after it ends the paging with the rows kept.
  void DragTheListingsToTheirEnd(sandbox::World& world);
  // Now and then, in the PvP window, the settlements that the server holds claimed by the reward tab's one button:
  // each is taken into the bag, one claim after another, and none is told in the chat.
  void ClaimThePvpSettlements();

  GameDriver& _Ui;
  Road& _Road;
  RoadWatch& _Watch;
  sandbox::Script& _Script;
  sandbox::Character& _Hero;
  std::optional<std::string> _Undone;
  int _Refused = 0;
};

// The first quick slot of the bar that a tap at its middle reaches, or none: a window over the bar takes the tap.
Ref<SceneObject> ReachableQuickSlot();

// A player who invites the hero to a party, whatever stands on her screen; she answers no. The invitation's popup
// comes over what stands and takes the tap of its own button.
class Inviter {
 public:
  Inviter(GameDriver& ui, Sandbox& sandbox) : _Ui(ui), _Sandbox(sandbox) {}

  // The invitation comes in, its popup shows, and its No sends the answer and closes it.
  void InviteAndBeRefused(const std::string& hero);
  // Gone, as before a restart of the client that his links run in; he comes back as the same player, still at the
  // head of his party.
  void Leave() { _Bobby.reset(); }

 private:
  GameDriver& _Ui;
  Sandbox& _Sandbox;
  std::unique_ptr<OtherPlayer> _Bobby;
  sandbox::Character* _Played = nullptr;
  bool _Leads = false;
};

// Other players who come into the hero's map now and then, one or two at a time, and stand beside her, close enough
// that their names must make way for one another and hers; each says a line in Nearby, and for its whole time every
// name, mark, bar and balloon stands by its own unit (TitleBarWatch); then they leave.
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
