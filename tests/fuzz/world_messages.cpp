// A character stands in the world while the game server's every message reaches its handlers, each one sound for the
// verifier but of any content, as the transport hands them over.

#include "tests/fuzz/standing_player.h"

namespace farland {

StandingTarget MakeStandingTarget(StandingPlayer& player) {
  return {player.HandledMessages(PacketDirection::GameToClient), StandingPlayer::FromGame};
}

}  // namespace farland
