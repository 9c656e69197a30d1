// A character stands in the world while the chat server's every message reaches its handlers, each one sound for the
// verifier but of any content, as the chat connection's socket hands them over.

#include "net/client/network_chat.h"
#include "net/transport/service_client.h"
#include "tests/fuzz/standing_player.h"

namespace farland {
namespace {

struct World {
  StandingPlayer player;
  std::vector<StandingPlayer::Message> messages = player.HandledMessages(PacketDirection::ChatToClient);

  World() {
    player.ui.WaitUntil([] { return NetworkChat::Instance()->IsConnected(); }, "the chat connection");
  }

  // The socket of the present connection, opening one when there is none.
  static ServiceClient& Socket() {
    const Ref<NetworkChat> chat = NetworkChat::Instance();
    if (!chat->IsConnected() && !chat->IsConnecting()) chat->Connect();
    for (auto component = chat->Object().Components().rbegin(); component != chat->Object().Components().rend();
         ++component) {
      if (auto* socket = dynamic_cast<ServiceClient*>(component->get())) return *socket;
    }
    std::abort();
  }
};

World* world = nullptr;  // lives as long as the process

}  // namespace
}  // namespace farland

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  farland::world = new farland::World;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace farland;
  FuzzedDataProvider input(data, size);
  world->player.Feed(input, world->messages,
                     [](const Format& packet) { World::Socket().ReceivedHandler.Emit(packet); });
  return 0;
}
