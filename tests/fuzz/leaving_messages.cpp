// A character stands in the world while the game server's messages that may take it out reach their handlers: a
// login's answer, a character list, a new field, a cut, the end of a match. Once it has left, the player signs in
// again and stands in the world for the next input.

#include "tests/fuzz/standing_player.h"

namespace farland {
namespace {

// These name another server, and the client would look up and connect to whatever address they carry.
bool NamesAnotherServer(PacketID id) {
  return id == PacketID::STC_MOVE_SERVER_ACK || id == PacketID::STC_MOVE_SERVER_NTF ||
         id == PacketID::STC_USER_END_LOGIN_NTF;
}

}  // namespace

StandingTarget MakeStandingTarget(StandingPlayer& player) {
  std::vector<StandingPlayer::Message> messages = player.HandledMessages(PacketDirection::GameToClient, true);
  std::erase_if(messages, [](const StandingPlayer::Message& message) { return NamesAnotherServer(message.id); });
  return {std::move(messages), StandingPlayer::FromGame, true};
}

}  // namespace farland
