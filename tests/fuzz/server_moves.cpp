// A character stands in the world while the game server's messages that name another server reach their handlers:
// a move to another map or server, its acceptance, and the end of a login that names the chat server. The addresses
// they carry are the sandbox's own, so that each connection that they lead to is held by the target, and the
// requests sent on it may be held and answered from the input too. Once the player has left the field, it signs
// in again and stands in the world for the next input.

#include <memory>

#include "tests/fuzz/held_requests.h"

namespace farland {
namespace {

constexpr int kMostMessages = 3;
// A connection to the sandbox opens and logs in within half a second.
constexpr double kSecondsToConnect = 0.5;

constexpr PacketID kNamingAnotherServer[] = {PacketID::STC_MOVE_SERVER_ACK, PacketID::STC_MOVE_SERVER_NTF,
                                             PacketID::STC_USER_END_LOGIN_NTF};

}  // namespace

StandingTarget MakeStandingTarget(StandingPlayer& player) {
  auto held = std::make_shared<HeldRequests>(player);
  StandingTarget target;
  target.backAfterLeaving = true;
  target.play = [&player, held](FuzzedDataProvider& input) {
    held->Play(input);
    for (int count = input.ConsumeIntegralInRange(1, kMostMessages); count > 0 && input.remaining_bytes() > 0;
         --count) {
      const PacketID id =
          kNamingAnotherServer[input.ConsumeIntegralInRange<size_t>(0, std::size(kNamingAnotherServer) - 1)];
      held->Deliver(id, input.ConsumeIntegralInRange<int64_t>(0, 3));
      player.Await(kSecondsToConnect);
      held->AnswerAll();
    }
    held->Stop();
    player.ui.Step(2);
  };
  return target;
}

}  // namespace farland
