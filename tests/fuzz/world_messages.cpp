// A character stands in the world while the game server's every message reaches its handlers, each one sound for the
// verifier but of any content, as the transport hands them over.

#include <cstdlib>
#include <map>
#include <memory>

#include "net/client/network_client.h"
#include "net/dispatch/register.h"
#include "net/transport/cipher.h"
#include "protocol/catalogue.h"
#include "tests/fuzz/message_writer.h"
#include "tests/harness/paths.h"
#include "tests/scenarios/game_driver.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr int kFighter = 10001;

// Even an empty one of these is an order to leave the field.
bool LeadsAway(std::string_view name) {
  for (const std::string_view word : {"DISCONNECT", "LOGIN", "MOVE_SERVER", "LEAVE_PVP", "COMPLETED_PVP", "FIELD_INFO",
                                      "CHARACTER_LIST", "CHARACTERLIST"}) {
    if (name.find(word) != std::string_view::npos) return true;
  }
  return false;
}

struct Message {
  PacketID id;
  std::string_view table;
};

std::vector<Message> HandledMessages(const MessageWriter& writer) {
  static const std::map<PacketID, std::string_view> tables{
#define PACKET_WITH_TABLE(value, name, direction, table) {PacketID::name, #table},
#define PACKET_WITHOUT_TABLE(value, name, direction)
#include "protocol/packets.inc"
#undef PACKET_WITH_TABLE
#undef PACKET_WITHOUT_TABLE
  };
  std::vector<Message> messages;
  for (const PacketKind& kind : PacketKinds()) {
    if (kind.direction != PacketDirection::GameToClient || LeadsAway(kind.name)) continue;
    const auto table = tables.find(kind.id);
    if (table == tables.end() || !writer.Knows(table->second) || !Register::GETINSTANCE().Find(kind.id)) continue;
    messages.push_back({kind.id, table->second});
  }
  return messages;
}

struct World {
  Sandbox sandbox{{.content = BuildFolder() / "content"}};
  GameDriver ui{sandbox};
  MessageWriter writer{FARLAND_BINARY_SCHEMAS};
  std::vector<Message> messages = HandledMessages(writer);

  World() {
    ui.LaunchToTitle();
    const std::string player = ui.SignInAsGuest();
    sandbox.World().CreateCharacter(sandbox.World().AccountOf(player), kFighter, "Anna");
    ui.GoToCharacters();
    ui.EnterAs("Anna");
    writer.Favourites = {EntityManager::MyUnit()->EntityId, 1001, 1002, 10001, 20001, 30001, 11010101};
  }
};

World* world = nullptr;  // lives as long as the process

}  // namespace
}  // namespace farland

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  farland::world = new farland::World;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace farland;
  FuzzedDataProvider input(data, size);
  const std::vector<Message>& messages = world->messages;
  for (int count = input.ConsumeIntegralInRange(1, 4); count > 0 && input.remaining_bytes() > 0; --count) {
    const Message& message = messages[input.ConsumeIntegralInRange<size_t>(0, messages.size() - 1)];
    const int64_t tag = input.ConsumeIntegralInRange<int64_t>(0, 3);
    const std::vector<uint8_t> body = world->writer.Write(message.table, input);
    if (!VerifyBody(message.id, PacketSender::Server, body)) std::abort();

    Packet packet = Helper::BUILD(message.id, tag);
    packet->SetBodyBuffer(body, Cipher());
    NetworkClient::Instance()->OnReceivedPacket(*packet);
    world->ui.Step();
  }
  world->ui.Step(2);
  return 0;
}
