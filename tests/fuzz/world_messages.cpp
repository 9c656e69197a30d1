// A character stands in the world while the game server's every message reaches its handlers, each one sound for the
// verifier but of any content, as the transport hands them over.

#include "net/client/network_client.h"
#include "tests/fuzz/standing_player.h"

namespace farland {
namespace {

struct World {
  StandingPlayer player;
  std::vector<StandingPlayer::Message> messages = player.HandledMessages(PacketDirection::GameToClient);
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
                     [](const Format& packet) { NetworkClient::Instance()->OnReceivedPacket(packet); });
  return 0;
}
