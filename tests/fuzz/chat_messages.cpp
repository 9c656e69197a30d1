// A character stands in the world while the chat server's every message reaches its handlers, each one sound for the
// verifier but of any content, as the chat connection's socket hands them over.

#include "net/client/network_chat.h"
#include "net/transport/service_client.h"
#include "tests/fuzz/standing_player.h"

namespace farland {
namespace {

// The socket of the present connection, opening one when there is none.
ServiceClient& Socket() {
  const Ref<NetworkChat> chat = NetworkChat::Instance();
  if (!chat->IsConnected() && !chat->IsConnecting()) chat->Connect();
  for (auto component = chat->Object().Components().rbegin(); component != chat->Object().Components().rend();
       ++component) {
    if (auto* socket = dynamic_cast<ServiceClient*>(component->get())) return *socket;
  }
  std::abort();
}

}  // namespace

StandingTarget MakeStandingTarget(StandingPlayer& player) {
  player.ui.WaitUntil([] { return NetworkChat::Instance()->IsConnected(); }, "the chat connection");
  return {player.HandledMessages(PacketDirection::ChatToClient),
          [](const Format& packet) { Socket().ReceivedHandler.Emit(packet); }};
}

}  // namespace farland
