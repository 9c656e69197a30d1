// A character stands in the world while the servers' messages that have a handler reach the client in every form of
// BodyMaker: written sound, as the sandbox sent them, with a field taken out, with bytes changed and of any bytes, so
// that the verifier and the drop path see arbitrary bodies and the handlers see real ones that lack a field. The
// requests that the handlers send may be held and answered too. Once the player has left the field, it signs in
// again and stands in the world for the next input.

#include <memory>

#include "tests/fuzz/held_requests.h"

namespace farland {
namespace {

constexpr int kMostMessages = 4;

}  // namespace

StandingTarget MakeStandingTarget(StandingPlayer& player) {
  std::vector<StandingPlayer::Message> messages;
  for (const PacketDirection direction : {PacketDirection::GameToClient, PacketDirection::ChatToClient}) {
    for (const bool leadingAway : {false, true}) {
      std::ranges::copy(player.HandledMessages(direction, leadingAway), std::back_inserter(messages));
    }
  }
  auto held = std::make_shared<HeldRequests>(player);
  StandingTarget target;
  target.backAfterLeaving = true;
  target.play = [&player, held, messages = std::move(messages)](FuzzedDataProvider& input) {
    held->Play(input);
    for (int count = input.ConsumeIntegralInRange(1, kMostMessages); count > 0 && input.remaining_bytes() > 0;
         --count) {
      const StandingPlayer::Message& message = messages[input.ConsumeIntegralInRange<size_t>(0, messages.size() - 1)];
      held->Deliver(message.id, input.ConsumeIntegralInRange<int64_t>(0, 3));
      held->AnswerAll();
    }
    held->Stop();
    player.ui.Step(2);
  };
  return target;
}

}  // namespace farland
