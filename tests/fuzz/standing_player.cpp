#include "tests/fuzz/standing_player.h"
#include "sandbox/messages/quests.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/http/http.h"
#include "engine/scene/scenes.h"
#include "net/client/network_chat.h"
#include "net/client/network_client.h"
#include "net/client/session_screens.h"
#include "net/dispatch/register.h"
#include "net/transport/cipher.h"
#include "net/transport/service_client.h"
#include "protocol/messages/server_move.h"
#include "startup/loading/loading_ui.h"
#include "startup/scene_names.h"
#include "tests/fuzz/fuzzer_flags.h"
#include "tests/fuzz/headless.h"
#include "tests/fuzz/input_trail.h"
#include "tests/fuzz/web_in_process.h"
#include "tests/harness/paths.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/window.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr int kFighter = 10001;
// A window slides in or out in 0.18 seconds, in frames of this length, and asks for what it shows once it is in.
constexpr double kLongFrame = 0.1;
constexpr double kSettling = 0.3;
// Ten seconds.
constexpr int kFramesToTitle = 500;
constexpr int kMostQuestions = 4;
constexpr int kFramesToMoveBack = 50;
constexpr int kMostMoves = 2;
constexpr int kFramesToResume = 50;
constexpr int kFramesToSignIn = 50;
constexpr int kFramesToLetGo = 25;

bool AnyWindowOpen() {
  return std::ranges::any_of(std::initializer_list<UIType>{UIType::NONE, UIType::LEFT, UIType::RIGHT, UIType::FULL},
                             [](UIType kind) { return WindowBase::AnyOpen(kind); });
}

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
  web_in_process::Serve(&_Life, sandbox);
  ui.LaunchToTitle();
  const std::string player = ui.SignInAsGuest();
  sandbox::FinishMainQuests(sandbox.World(),
                            sandbox.World().CreateCharacter(sandbox.World().AccountOf(player), kFighter, "Anna"));
  ui.GoToCharacters();
  ui.EnterAs("Anna");
  _EntryMap = sandbox.World().FindCharacter("Anna")->mapIndex;
  writer.Favourites = {EntityManager::MyUnit()->EntityId, 1001, 1002, 10001, 20001, 30001, 11010101};
}

bool StandingPlayer::ComeBack() {
  // The requests that an input held and that never went leave orders that the way back must not meet.
  sandbox.Script().DropOrders();
  if (!(_WalkedBack ? MoveBack() : WalkBack())) return false;
  if (!std::exchange(_WalkedBack, true)) Scenes::RefuseSingleLoads(&_Life);
  return StandsInField() && EntityManager::MyUnit()->EntityId == writer.Favourites.front();
}

bool StandingPlayer::WalkBack() {
  const auto titleShown = [this] {
    return ui.IsShown("TouchToStart") && !ui.IsShown("TitleCover") && !GlobalPopup::Instance()->IsWaiting();
  };
  try {
    ReturnToLogin(true);
    ui.WaitForScene(scene_names::kLogin);
    // A popup may still tell why the player left.
    for (int frame = 0; !titleShown(); ++frame) {
      if (frame > kFramesToTitle) return false;
      if (ui.CanTap("GlobalOk")) ui.Tap("GlobalOk");
      ui.Step();
    }
    ui.GoToCharacters();
    ui.EnterAs("Anna");
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool StandingPlayer::MoveBack() {
  if (Scenes::Active() != scene_names::kWorld) return false;
  // Drawing the map again at each move would take most of its time, and shows nothing that an input made.
  ui.SetComposing(false);
  const struct Composing {
    UiDriver& ui;
    ~Composing() { ui.SetComposing(true); }
  } composing{ui};
  // What the input left under way may lead the first move astray, as a request that goes out before the new login or
  // an account's answer that changed who the player is; the second signs the account in again first, as the title's
  // start does.
  for (int attempt = 0; attempt < kMostMoves && !StandsInField(); ++attempt) {
    try {
      // The questions that the leave left up are put away unanswered, and those that an answer asks next.
      const Ref<GlobalPopup> popup = GlobalPopup::Instance();
      for (int question = 0; popup && question < kMostQuestions; ++question) popup->ClickNo();
      if (attempt == 0 && Resume()) break;
      if (attempt > 0) SignInAgain();
      MoveToTheSandbox();
    } catch (const std::exception&) {
    }
  }
  return StandsInField();
}

// As a player whose connection dropped takes the offer to sign in again: the quick login takes up the session where
// it stood, on the map that stands.
bool StandingPlayer::Resume() {
  const Ref<NetworkClient> client = NetworkClient::Instance();
  const Ref<LoadingUI> loading = LoadingUI::Instance();
  if (client->IsConnected() || !EntityManager::MyUnit() || !loading || loading->IsShown()) return false;
  client->ReqSimpleLogin();
  for (int frame = 0; frame < kFramesToResume && !StandsInField(); ++frame) ui.Step();
  ui.Step(2);
  return StandsInField();
}

void StandingPlayer::LetGo() {
  const Ref<NetworkClient> client = NetworkClient::Instance();
  const auto gone = std::make_shared<bool>(!client->IsConnected());
  if (!*gone) client->Disconnect([gone](bool) { *gone = true; });
  if (const Ref<NetworkChat> chat = NetworkChat::Instance()) chat->Disconnect();
  for (int frame = 0; frame < kFramesToLetGo && !*gone; ++frame) ui.Step();
}

void StandingPlayer::SignInAgain() {
  LetGo();
  const sandbox::Account& account = sandbox.World().FindCharacter("Anna")->account;
  NetworkClient::Instance()->ReqAccountLogin(true);
  for (int frame = 0; frame < kFramesToSignIn && !account.game; ++frame) ui.Step();
  // The account's answer and the character list follow.
  ui.Step(2);
}

// As the game server moves a player to another server, here the sandbox's own: the client lets go of its connections,
// connects and logs in anew, and enters the map again on the world that stands.
void StandingPlayer::MoveToTheSandbox() {
  LetGo();
  sandbox::Character& character = *sandbox.World().FindCharacter("Anna");
  // Onto the map that the player entered first, whichever the input moved it to.
  character.mapIndex = _EntryMap;
  if (!character.account.playing) sandbox.World().EnterWorld(character);
  character.account.moveToken = sandbox::World::NewToken();
  FromGame(*Helper::BUILD(STC_MOVE_SERVER_NTFT{
      .IsMoveServer = true,
      .MoveServerData =
          ServerInfoT{.IP = Sandbox::kHost, .Port = sandbox.GamePort(), .MoveToken = character.account.moveToken}}));
  const Ref<NetworkClient> client = NetworkClient::Instance();
  for (int frame = 0; frame < kFramesToMoveBack && !StandsInField(); ++frame) {
    ui.Run(kLongFrame, kLongFrame);
    // Refused: the client has let go of the connection, and asks whether to go to the login.
    if (!client->IsConnected() && !client->IsConnecting()) break;
  }
}

namespace {

// What the connections have carried, and whether any of them opens or closes; a frame in which neither changes left
// the client waiting.
struct Carriage {
  uint64_t bytes = 0;
  bool moving = false;
  bool operator==(const Carriage&) const = default;
};

Carriage Carried() {
  Carriage carried;
  for (const Traffic& connection : ServiceClient::AllTraffic()) {
    carried.bytes += connection.BytesSent + connection.BytesReceived;
    carried.moving =
        carried.moving || connection.State == Traffic::Stage::Connecting || connection.State == Traffic::Stage::Closing;
  }
  const Ref<LoadingUI> loading = LoadingUI::Instance();
  carried.moving =
      carried.moving || Http::InFlight() > 0 || Scenes::IsChanging() || (loading && loading->IsProgressLoading());
  return carried;
}

}  // namespace

void StandingPlayer::Await(double seconds) {
  Carriage before = Carried();
  bool waiting = false;
  for (double left = seconds; left > 1e-6;) {
    const double frame = std::min(waiting ? kLongFrame : UiDriver::kFrameSeconds, left);
    ui.Run(frame, frame);
    left -= frame;
    const Carriage after = Carried();
    waiting = !after.moving && after == before;
    before = after;
  }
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

const StandingPlayer::Opening* StandingPlayer::OpenOneOf(FuzzedDataProvider& input, std::span<const Opening> windows) {
  if (windows.empty()) return nullptr;
  const Opening& window = windows[input.ConsumeIntegralInRange<size_t>(0, windows.size() - 1)];
  if (window.isOpen()) return &window;
  window.open();
  // A window may wait for an answer before it shows, and asks for more once it shows.
  for (int frame = 0; frame < 50 && !window.isOpen(); ++frame) ui.Step();
  ui.Run(kSettling, kLongFrame);
  return &window;
}

void StandingPlayer::CloseWindows(const Opening* kept) {
  const Ref<BattleUIController> screen = BattleUIController::Instance();
  if (!screen) return;
  // Opening it again for each input would take most of the time.
  if (kept && kept->isOpen()) return;
  const bool slides = AnyWindowOpen();
  screen->CloseAllOpenMenu();
  // Popups close at once; a window slides out.
  if (slides) ui.Run(kSettling, kLongFrame);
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

// A client that lives on keeps something of each input, so that no finding needs more inputs before it than this to
// be repeated (input_trail.h).
constexpr size_t kMostInputsOfAClient = 4000;

// Lives as long as the process.
struct Fuzzed {
  std::optional<StandingPlayer> player;
  StandingTarget target;
  InputTrail trail;

  void Start() {
    player.reset();
    player.emplace();
    target = MakeStandingTarget(*player);
    trail.Restart();
  }

  // After an input that took the player out of the field; a client that cannot come back is started afresh. The target
  // stays: its player is the same.
  void ComeBack() {
    if (!player->ComeBack()) Start();
  }
};
Fuzzed* fuzzed = nullptr;

}  // namespace
}  // namespace farland

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  farland::AddFlagsUnlessGiven(argc, argv, farland::kClientFlags);
  farland::fuzzed = new farland::Fuzzed;
  farland::fuzzed->Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace farland;
  if (fuzzed->trail.Count() >= kMostInputsOfAClient) {
    fuzzed->Start();
  } else if (fuzzed->target.backAfterLeaving && !StandingPlayer::StandsInField()) {
    fuzzed->ComeBack();
  }
  fuzzed->trail.Keep(data, size);
  FuzzedDataProvider input(data, size);
  const StandingPlayer::Opening* window = fuzzed->player->OpenOneOf(input, fuzzed->target.windows);
  if (fuzzed->target.play) {
    fuzzed->target.play(input);
  } else {
    fuzzed->player->Feed(input, fuzzed->target.messages, fuzzed->target.deliver);
  }
  fuzzed->player->CloseWindows(window);
  return 0;
}
