// A character stands in the world while the chat server's every message reaches its handlers, each one sound for the
// verifier but of any content, as the chat connection's socket hands them over.

#include "net/client/network_chat.h"
#include "tests/fuzz/standing_player.h"

namespace farland {

StandingTarget MakeStandingTarget(StandingPlayer& player) {
  player.ui.WaitUntil([] { return NetworkChat::Instance()->IsConnected(); }, "the chat connection");
  return {player.HandledMessages(PacketDirection::ChatToClient), StandingPlayer::FromChat};
}

}  // namespace farland
