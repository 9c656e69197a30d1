#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "net/transport/format.h"
#include "protocol/catalogue.h"
#include "tests/protocol/message_writer.h"
#include "tests/scenarios/game_driver.h"

namespace farland {

class ServiceClient;

// A character who stands in the world of a sandbox, for the targets that hand its handlers messages that are sound for
// the verifier but of any content.
class StandingPlayer {
 public:
  struct Message {
    PacketID id;
    std::string_view table;
  };
  using Delivery = std::function<void(const Format& packet)>;
  // A window that the player can have open while the messages arrive.
  struct Opening {
    std::function<void()> open;
    std::function<bool()> isOpen;
  };

  // Starts the client, which must run headless, and walks it into the world.
  StandingPlayer();

  // From wherever an input took it back into the field, the new map with no window open; false where it cannot. The
  // first time, it walks back through the login and the character's choice as a player who signs out and in does, so
  // that the target reaches that road; from then on the client keeps the world that it stands in (a load of another
  // scene is refused), and comes back as a dropped connection is taken up again, or else by a move to the sandbox's own
  // server, which builds the map alone again.
  bool ComeBack();

  // The messages of that direction that have a handler, and either stay in the world or may take the player out of it.
  std::vector<Message> HandledMessages(PacketDirection direction, bool leadingAway = false) const;
  // Lets `seconds` of game time pass for what an input set going, such as a move to another server or a login a
  // second after the server asked for it: in frames of the usual length while anything is under way between the client
  // and the servers (a connection that opens or closes, bytes either way, a transfer, a change of scene, a map that
  // loads), and in frames of a tenth of a second over the stretches in which the client only waits.
  void Await(double seconds);
  // In the field, with the loading screen gone and the game server's connection open.
  static bool StandsInField();
  // Writes one to four of the messages from the input and delivers each, with a frame after each.
  void Feed(FuzzedDataProvider& input, std::span<const Message> messages, const Delivery& deliver);
  // Opens the one of them that the input names, unless it is open, and lets it settle with the answers it asked for.
  const Opening* OpenOneOf(FuzzedDataProvider& input, std::span<const Opening> windows);

  // Closes the windows, the side panels and the popups that an input opened, as a new map does, so that each input
  // finds the screen as the player entered it; but the input's own window, where it is still open, stays open for the
  // next input that names it.
  void CloseWindows(const Opening* kept);

  // As the game connection's and the chat connection's sockets hand a message over; the second opens a chat
  // connection when there is none.
  static void FromGame(const Format& packet);
  static void FromChat(const Format& packet);
  // By the connection of the message's direction.
  static void FromEither(const Format& packet);
  // The present game connection's socket, if there is one.
  static Ref<ServiceClient> GameSocket();

  Sandbox sandbox;
  GameDriver ui;
  MessageWriter writer;

 private:
  bool WalkBack();
  bool MoveBack();
  bool Resume();
  void LetGo();
  void SignInAgain();
  void MoveToTheSandbox();

  Scope _Life;
  bool _WalkedBack = false;
  int32_t _EntryMap = 0;
};

// What a target whose character stands in the world sends, and how each message reaches the client. The entry points
// of such a target live in standing_player.cpp; the target itself only defines MakeStandingTarget.
struct StandingTarget {
  std::vector<StandingPlayer::Message> messages;
  StandingPlayer::Delivery deliver;
  // Once a message has taken the player out of the field, it comes back (ComeBack) before the next input.
  bool backAfterLeaving = false;
  // The input opens one of these, if it is closed, before its messages arrive.
  std::vector<StandingPlayer::Opening> windows;
  // When set, plays each input in place of the messages.
  std::function<void(FuzzedDataProvider& input)> play;
};
// Called with a player who has just come into the world.
StandingTarget MakeStandingTarget(StandingPlayer& player);

}  // namespace farland
