#include "tests/fuzz/standing_player.h"
#include "sandbox/messages/quests.h"

#include <cstdlib>
#include <map>

#include "engine/scene/scenes.h"
#include "net/client/network_chat.h"
#include "net/client/network_client.h"
#include "net/dispatch/register.h"
#include "net/transport/cipher.h"
#include "net/transport/service_client.h"
#include "startup/loading/loading_ui.h"
#include "startup/scene_names.h"
#include "tests/fuzz/headless.h"
#include "tests/harness/paths.h"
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

// Each connect adds a socket to the connection's object: the last one is the present one.
ServiceClient* SocketOf(const ServerConnection& connection) {
  for (auto component = connection.Object().Components().rbegin(); component != connection.Object().Components().rend();
       ++component) {
    if (auto* socket = dynamic_cast<ServiceClient*>(component->get())) return socket;
  }
  return nullptr;
}

// The socket of the present chat connection, opening one when there is none.
ServiceClient& ChatSocket() {
  const Ref<NetworkChat> chat = NetworkChat::Instance();
  if (!chat->IsConnected() && !chat->IsConnecting()) chat->Connect();
  ServiceClient* socket = SocketOf(*chat);
  if (!socket) std::abort();
  return *socket;
}

}  // namespace

StandingPlayer::StandingPlayer() : sandbox(HeadlessSandbox()), ui(sandbox), writer(FARLAND_BINARY_SCHEMAS) {
  ui.LaunchToTitle();
  const std::string player = ui.SignInAsGuest();
  sandbox::FinishMainQuests(sandbox.World(),
                            sandbox.World().CreateCharacter(sandbox.World().AccountOf(player), kFighter, "Anna"));
  ui.GoToCharacters();
  ui.EnterAs("Anna");
  writer.Favourites = {EntityManager::MyUnit()->EntityId, 1001, 1002, 10001, 20001, 30001, 11010101};
}

std::vector<StandingPlayer::Message> StandingPlayer::HandledMessages(PacketDirection direction,
                                                                     bool leadingAway) const {
  static const std::map<PacketID, std::string_view> tables{
#define PACKET_WITH_TABLE(value, name, direction, table) {PacketID::name, #table},
#define PACKET_WITHOUT_TABLE(value, name, direction)
#include "protocol/packets.inc"
#undef PACKET_WITH_TABLE
#undef PACKET_WITHOUT_TABLE
  };
  std::vector<Message> messages;
  for (const PacketKind& kind : PacketKinds()) {
    if (kind.direction != direction || LeadsAway(kind.name) != leadingAway) continue;
    const auto table = tables.find(kind.id);
    if (table == tables.end() || !writer.Knows(table->second) || !Register::GETINSTANCE().Find(kind.id)) continue;
    messages.push_back({kind.id, table->second});
  }
  return messages;
}

bool StandingPlayer::StandsInField() {
  const Ref<LoadingUI> loading = LoadingUI::Instance();
  const Ref<NetworkClient> client = NetworkClient::Instance();
  return Scenes::Active() == scene_names::kWorld && loading && !loading->IsShown() && EntityManager::MyUnit() &&
         client && client->IsConnected();
}

void StandingPlayer::Feed(FuzzedDataProvider& input, std::span<const Message> messages, const Delivery& deliver) {
  for (int count = input.ConsumeIntegralInRange(1, 4); count > 0 && input.remaining_bytes() > 0; --count) {
    const Message& message = messages[input.ConsumeIntegralInRange<size_t>(0, messages.size() - 1)];
    const int64_t tag = input.ConsumeIntegralInRange<int64_t>(0, 3);
    const std::vector<uint8_t> body = writer.Write(message.table, input);
    if (!VerifyBody(message.id, PacketSender::Server, body)) std::abort();

    Packet packet = Helper::BUILD(message.id, tag);
    packet->SetBodyBuffer(body, Cipher());
    deliver(*packet);
    ui.Step();
  }
  ui.Step(2);
}

void StandingPlayer::OpenOneOf(FuzzedDataProvider& input, std::span<const Opening> windows) {
  if (windows.empty()) return;
  const Opening& window = windows[input.ConsumeIntegralInRange<size_t>(0, windows.size() - 1)];
  if (window.isOpen()) return;
  window.open();
  // A window may wait for an answer before it shows, and asks for more once it shows.
  for (int frame = 0; frame < 50 && !window.isOpen(); ++frame) ui.Step();
  ui.Step(10);
}

void StandingPlayer::FromGame(const Format& packet) { NetworkClient::Instance()->OnReceivedPacket(packet); }

void StandingPlayer::FromChat(const Format& packet) { ChatSocket().ReceivedHandler.Emit(packet); }

void StandingPlayer::FromEither(const Format& packet) {
  const PacketKind* kind = FindPacketKind(packet.GetCode(), PacketSender::Server);
  kind && kind->direction == PacketDirection::ChatToClient ? FromChat(packet) : FromGame(packet);
}

Ref<ServiceClient> StandingPlayer::GameSocket() {
  const Ref<NetworkClient> client = NetworkClient::Instance();
  return client ? Ref<ServiceClient>(SocketOf(*client)) : Ref<ServiceClient>();
}

namespace {

// Lives as long as the process.
struct Fuzzed {
  std::optional<StandingPlayer> player;
  StandingTarget target;

  void Start() {
    player.reset();
    player.emplace();
    target = MakeStandingTarget(*player);
  }
};
Fuzzed* fuzzed = nullptr;

}  // namespace
}  // namespace farland

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  farland::fuzzed = new farland::Fuzzed;
  farland::fuzzed->Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace farland;
  if (fuzzed->target.freshAfterLeaving && !StandingPlayer::StandsInField()) fuzzed->Start();
  FuzzedDataProvider input(data, size);
  fuzzed->player->OpenOneOf(input, fuzzed->target.windows);
  if (fuzzed->target.play) {
    fuzzed->target.play(input);
  } else {
    fuzzed->player->Feed(input, fuzzed->target.messages, fuzzed->target.deliver);
  }
  return 0;
}
